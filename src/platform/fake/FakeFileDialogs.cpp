#include "platform/fake/FakeFileDialogs.h"

#include <utility>

namespace talqo {
namespace {

std::optional<std::filesystem::path> next(std::deque<std::optional<std::filesystem::path>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    auto answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

std::optional<std::filesystem::path> FakeFileDialogs::chooseMediaFile(const std::string& message)
{
    m_calls.push_back("open(" + message + ")");
    return next(m_opens);
}

std::optional<std::filesystem::path> FakeFileDialogs::chooseSaveFile(
    const std::string& title, const std::string& message, const std::string& suggestedName)
{
    m_calls.push_back("save(" + title + " | " + message + " | " + suggestedName + ")");
    if (const std::function<void()> action = std::exchange(m_whileSaving, nullptr))
        action();
    return next(m_saves);
}

} // namespace talqo
