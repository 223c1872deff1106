#include "insert/Insertion.h"

#include "core/TovraLog.h"
#include "insert/PrefsInsertMode.h"
#include "insert/PrefsTerminalClasses.h"
#include "insert/PrefsUnknownWindowPaste.h"
#include "platform/Clipboard.h"
#include "platform/InputTrust.h"
#include "platform/Installed.h"
#include "platform/MainLoop.h"
#include "text/Graphemes.h"

namespace talqo {
namespace {

using namespace std::chrono_literals;

// A clipboard that cannot tell when it was read gets the previous string
// back after this pause; one that can, once the window has taken the text,
// or after the limit when the window never asks for it.
constexpr auto kRestoreDelay = 600ms;
constexpr auto kTakenLimit = 10s;
constexpr auto kTakenPoll = 10ms;
constexpr auto kTypingPause = 1500us;
// The hotkey's own Control/Alt are usually still down when a short take ends;
// sent with them, the paste or the letters would become other shortcuts.
constexpr auto kModifierReleaseLimit = 2s;
constexpr auto kModifierPoll = 10ms;

std::string boolText(bool value)
{
    return value ? "true" : "false";
}

// Puts previous back unless something newer than text is on the clipboard:
// anything put there since (a later take being pasted, a file's text) is
// newer than what the paste replaced. Changed from the answer, nothing comes
// between the look and the change.
void restore(const std::string& previous, const std::string& text)
{
    installed<Clipboard>().readText([previous, text](std::optional<std::string> held) {
        if (held != text)
            return;
        Clipboard& clipboard = installed<Clipboard>();
        clipboard.clear();
        clipboard.setText(previous);
    });
}

// A window may read the clipboard well after it has handled the paste keys
// (GTK and terminals ask for it from their loop): only its read proves the
// text can go.
void restoreOnceTaken(std::size_t before, MainLoop::Clock::time_point until, std::string previous, std::string text)
{
    MainLoop& loop = installed<MainLoop>();
    const std::optional<std::size_t> taken = installed<Clipboard>().timesTaken();
    if (!taken || *taken > before || loop.now() >= until)
        return restore(previous, text);
    loop.postAfter(kTakenPoll, [before, until, previous = std::move(previous), text = std::move(text)]() mutable {
        restoreOnceTaken(before, until, std::move(previous), std::move(text));
    });
}

} // namespace

Insertion::Insertion(std::string text, std::function<void(bool inserted)> finished)
    : m_text(std::move(text))
    , m_finished(std::move(finished))
{
}

void Insertion::start()
{
    m_characterCount = Graphemes::count(m_text);
    m_mode = Prefs::insertMode();
    TovraLog::write("insert: len=" + std::to_string(m_characterCount)
        + " mode=" + std::string(InsertModes::caseName(m_mode))
        + " inputTrusted=" + boolText(installed<InputTrust>().isTrusted()));
    if (m_text.empty()) {
        TovraLog::write("insert: matn bo'sh");
        return finish(false);
    }
    // Where the system can still ask, the keys themselves ask.
    const InputTrust& trust = installed<InputTrust>();
    if (!trust.isTrusted() && !trust.canPrompt()) {
        TovraLog::write("insert: boshqa oynalarga yozib bo'lmaydi");
        return finish(false);
    }
    if (m_mode == InsertMode::slow)
        return choose(std::nullopt);
    installed<SyntheticInput>().focusedWindowClass(
        [self = shared_from_this()](std::optional<WindowClass> window) { self->choose(window); });
}

void Insertion::choose(const std::optional<WindowClass>& window)
{
    m_delivery = Deliveries::choose(m_mode, window, Prefs::userTerminalClasses(), Prefs::unknownWindowPaste());
    if (m_delivery.method == DeliveryMethod::typed) {
        // A letter dropped on the way is lost text; pasted, none is.
        const std::string gap = installed<SyntheticInput>().typingGap(m_text);
        if (!gap.empty())
            m_delivery = Delivery { Prefs::unknownWindowPaste(), "not typed: " + gap };
    }
    TovraLog::write(m_delivery.logLine());
    if (m_delivery.method == DeliveryMethod::typed)
        return waitForModifiersFromNow();
    Clipboard& clipboard = installed<Clipboard>();
    clipboard.readText(
        [self = shared_from_this()](std::optional<std::string> text) { self->m_previousClipboard = std::move(text); });
    clipboard.clear();
    clipboard.setText(m_text);
    // The chord pastes whatever the clipboard holds when the window reads it,
    // so the text must be there first; where setting it takes a helper
    // program, that can fail or lag behind on a busy machine.
    clipboard.readText([self = shared_from_this()](std::optional<std::string> text) {
        if (text != self->m_text) {
            TovraLog::write("insert: the clipboard does not hold the text, nothing pasted");
            return self->finish(false);
        }
        self->waitForModifiersFromNow();
    });
}

void Insertion::waitForModifiersFromNow()
{
    m_waitStart = installed<MainLoop>().now();
    waitForModifiers();
}

void Insertion::waitForModifiers()
{
    if (installed<SyntheticInput>().modifiersHeld()) {
        if (installed<MainLoop>().now() - m_waitStart < kModifierReleaseLimit) {
            installed<MainLoop>().postAfter(kModifierPoll, [self = shared_from_this()] { self->waitForModifiers(); });
            return;
        }
        TovraLog::write("insert: modifier keys still held after 2 s, sending anyway");
    }
    deliver();
}

void Insertion::deliver()
{
    switch (m_delivery.method) {
    case DeliveryMethod::pasteControlV:
        return paste(PasteKeys::controlV);
    case DeliveryMethod::pasteControlShiftV:
        return paste(PasteKeys::controlShiftV);
    case DeliveryMethod::pasteShiftInsert:
        return paste(PasteKeys::shiftInsert);
    case DeliveryMethod::typed:
        return type();
    }
}

void Insertion::paste(PasteKeys keys)
{
    m_takenBeforePaste = installed<Clipboard>().timesTaken();
    installed<SyntheticInput>().paste(keys, [self = shared_from_this()](PasteChord chord) { self->pasted(chord); });
}

void Insertion::pasted(PasteChord chord)
{
    if (!chord.failure.empty())
        TovraLog::write("insert: " + chord.failure);
    TovraLog::write(std::string(m_delivery.methodName()) + " yuborildi (down=" + boolText(chord.down)
        + " up=" + boolText(chord.up) + ")");
    // The dictation cycle has usually put the text there itself already.
    if (m_previousClipboard && *m_previousClipboard != m_text) {
        MainLoop& loop = installed<MainLoop>();
        if (m_takenBeforePaste && chord.down) {
            restoreOnceTaken(*m_takenBeforePaste, loop.now() + kTakenLimit, std::move(*m_previousClipboard), m_text);
        } else {
            loop.postAfter(kRestoreDelay,
                [previous = std::move(*m_previousClipboard), text = m_text] { restore(previous, text); });
        }
    }
    // The key-down is what pastes; without it nothing reached the window.
    finish(chord.down);
}

void Insertion::type()
{
    m_typing = installed<SyntheticInput>().beginTyping();
    if (!m_typing) {
        TovraLog::write("insert(sekin): CGEventSource yaratilmadi");
        return finish(false);
    }
    // Characters queued before one that cannot be made are still sent.
    for (const std::string& cluster : Graphemes::split(m_text)) {
        if (!m_typing->typeCharacter(cluster, kTypingPause)) {
            m_allQueued = false;
            break;
        }
    }
    sendStep();
}

void Insertion::sendStep()
{
    const TypingStep step = m_typing->sendSome();
    if (step.outcome == TypingStep::Outcome::more) {
        installed<MainLoop>().postAfter(step.wait, [self = shared_from_this()] { self->sendStep(); });
        return;
    }
    // Ending the session restores the keyboard before the outcome is told.
    m_typing.reset();
    if (!step.failure.empty())
        TovraLog::write("insert: " + step.failure);
    if (step.outcome == TypingStep::Outcome::refused || !m_allQueued) {
        TovraLog::write("insert(sekin): hodisa yaratilmadi");
        return finish(false);
    }
    TovraLog::write("insert(sekin): " + std::to_string(m_characterCount) + " belgi yuborildi");
    finish(true);
}

void Insertion::finish(bool inserted)
{
    m_isFinished = true;
    installed<MainLoop>().post([finished = std::move(m_finished), inserted] { finished(inserted); });
}

} // namespace talqo
