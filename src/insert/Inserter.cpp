#include "insert/Inserter.h"

#include "core/TovraLog.h"
#include "insert/PrefsInsertMode.h"
#include "platform/Clipboard.h"
#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "platform/SyntheticInput.h"
#include "text/Graphemes.h"

#include <string>

namespace talqo::Inserter {
namespace {

using namespace std::chrono_literals;

constexpr auto kRestoreDelay = 600ms;
constexpr auto kTypingPause = 1500us;
// The hotkey's own Control/Alt are usually still down when a short take ends;
// sent with them, the paste or the letters would become other shortcuts.
constexpr auto kModifierReleaseLimit = 2s;

std::string_view boolText(bool value)
{
    return value ? "true" : "false";
}

void waitForModifiers()
{
    if (!installed<SyntheticInput>().waitForModifiersReleased(kModifierReleaseLimit))
        TovraLog::write("insert: modifier keys still held after 2 s, sending anyway");
}

bool typeText(std::string_view text, std::size_t characterCount)
{
    std::unique_ptr<TypingSession> typing = installed<SyntheticInput>().beginTyping();
    if (!typing) {
        TovraLog::write("insert(sekin): CGEventSource yaratilmadi");
        return false;
    }
    bool typedAll = true;
    for (const std::string& cluster : Graphemes::split(text)) {
        if (!typing->typeCharacter(cluster, kTypingPause)) {
            typedAll = false;
            break;
        }
    }
    // Ending the session sends what it still holds, so the log line follows the keys.
    typing.reset();
    if (!typedAll) {
        TovraLog::write("insert(sekin): hodisa yaratilmadi");
        return false;
    }
    TovraLog::write("insert(sekin): " + std::to_string(characterCount) + " belgi yuborildi");
    return true;
}

} // namespace

bool insert(std::string_view text)
{
    const std::size_t characterCount = Graphemes::count(text);
    TovraLog::write("insert: len=" + std::to_string(characterCount)
        + " mode=" + std::string(InsertModes::caseName(Prefs::insertMode()))
        + " AXTrusted=" + std::string(boolText(installed<InputTrust>().isTrusted())));
    if (text.empty()) {
        TovraLog::write("insert: matn bo'sh");
        return false;
    }
    if (!installed<InputTrust>().isTrusted()) {
        TovraLog::write("insert: Accessibility yo'q");
        return false;
    }
    if (Prefs::insertMode() != InsertMode::slow) {
        pasteViaClipboard(text);
        return true;
    }
    waitForModifiers();
    return typeText(text, characterCount);
}

void pasteViaClipboard(std::string_view text)
{
    Clipboard& clipboard = installed<Clipboard>();
    std::optional<std::string> previous = clipboard.text();
    clipboard.clear();
    clipboard.setText(text);

    waitForModifiers();
    const PasteChord chord = installed<SyntheticInput>().paste();
    TovraLog::write(
        "⌘V yuborildi (down=" + std::string(boolText(chord.down)) + " up=" + std::string(boolText(chord.up)) + ")");

    if (previous) {
        installed<MainLoop>().postAfter(kRestoreDelay, [previous = std::move(*previous)] {
            Clipboard& clipboard = installed<Clipboard>();
            clipboard.clear();
            clipboard.setText(previous);
        });
    }
}

} // namespace talqo::Inserter
