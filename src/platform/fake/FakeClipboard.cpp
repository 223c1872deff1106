#include "platform/fake/FakeClipboard.h"

namespace talqo {

void FakeClipboard::readText(TextRead read)
{
    read(m_text);
}

std::optional<std::string> FakeClipboard::text() const
{
    return m_text;
}

void FakeClipboard::clear()
{
    m_text.reset();
    m_image = false;
}

void FakeClipboard::setText(std::string_view text)
{
    if (!refusesText)
        m_text = std::string(text);
}

void FakeClipboard::putImage()
{
    m_text.reset();
    m_image = true;
}

bool FakeClipboard::holdsImage() const
{
    return m_image;
}

std::optional<std::size_t> FakeClipboard::timesTaken() const
{
    if (!countsTakes)
        return std::nullopt;
    return m_taken;
}

void FakeClipboard::take()
{
    if (m_text)
        ++m_taken;
}

} // namespace talqo
