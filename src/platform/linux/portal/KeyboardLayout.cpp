/*
 * Finds which keysyms every layout of the compositor's keymap can produce, and checks text against
 * that set. Reading is a chain of Wayland callbacks that share one Reading: the registry announces
 * a seat, the seat's capabilities lead to a keyboard, and the keyboard delivers the keymap. read()
 * handles events until a keymap or a failure is recorded or the wait ends, closes what it opened
 * and passes the text on to be compiled. Text is handled one UTF-8 sequence at a time, with each
 * code point turned into a keysym.
 */
#include "platform/linux/portal/KeyboardLayout.h"

#include "platform/linux/wayland/WaylandRead.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstring>
#include <map>

namespace talqo {
namespace {

// What the listeners leave for read(). Its loop ends once keymap or failed is set; while neither
// is, the answer is still on its way.
struct Reading {
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    std::optional<std::string> keymap;
    bool failed = false;
};

// The descriptor belongs to the receiver of this event, so it is closed whatever the format and
// whether or not the mapping worked.
void keymapReceived(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size)
{
    auto* reading = static_cast<Reading*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            // The text ends with a NUL within size.
            reading->keymap
                = std::string(static_cast<const char*>(mapped), ::strnlen(static_cast<const char*>(mapped), size));
            ::munmap(mapped, size);
        }
    }
    // Looks at the stored text and not at this event alone: a keymap read earlier stays good if a
    // later one cannot be read.
    if (!reading->keymap)
        reading->failed = true;
    ::close(fd);
}

// libwayland aborts when an event arrives for a null listener entry, so the events of no interest
// get empty functions.
void entered(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) { }
void left(void*, wl_keyboard*, uint32_t, wl_surface*) { }
void key(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t) { }
void modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { }
void repeatInfo(void*, wl_keyboard*, int32_t, int32_t) { }

const wl_keyboard_listener kKeyboardListener { keymapReceived, entered, left, key, modifiers, repeatInfo };

void capabilities(void* data, wl_seat* seat, uint32_t caps)
{
    auto* reading = static_cast<Reading*>(data);
    // Without a keyboard no keymap would come, so this ends the wait at once instead of letting it
    // run to the limit.
    if ((caps & WL_SEAT_CAPABILITY_KEYBOARD) == 0) {
        reading->failed = true;
        return;
    }
    // The compositor may send capabilities again, and a second keyboard would leave the first
    // without an owner.
    if (!reading->keyboard) {
        reading->keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(reading->keyboard, &kKeyboardListener, reading);
    }
}

void seatName(void*, wl_seat*, const char*) { }

const wl_seat_listener kSeatListener { capabilities, seatName };

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto* reading = static_cast<Reading*>(data);
    // Only the first seat announced is used.
    if (!reading->seat && std::string_view(interface) == wl_seat_interface.name) {
        // Version 1 is enough, since the keymap event has been there from the start.
        reading->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        wl_seat_add_listener(reading->seat, &kSeatListener, reading);
    }
}

void removed(void*, wl_registry*, uint32_t) { }

const wl_registry_listener kRegistryListener { announced, removed };

unsigned byte(std::string_view text, std::size_t at)
{
    return static_cast<unsigned char>(text[at]);
}

// The length of the UTF-8 sequence at start; 0 where it is not one.
std::size_t codePointLength(std::string_view text, std::size_t start)
{
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A stray
    // continuation byte such as 0xA9 matches no case and gives 0.
    const unsigned lead = byte(text, start);
    const std::size_t length = lead < 0x80 ? 1
        : (lead >> 5) == 0x6               ? 2
        : (lead >> 4) == 0xE               ? 3
        : (lead >> 3) == 0x1E              ? 4
                                           : 0;
    // Tested before the loop, so a sequence cut off by the end of text is refused without reading
    // past it.
    if (length == 0 || start + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(text, start + i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

struct ContextFree {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapFree {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

} // namespace

std::optional<KeyboardLayout> KeyboardLayout::read(std::chrono::milliseconds limit)
{
    const WaylandRead::Display display(wl_display_connect(nullptr));
    if (!display)
        return std::nullopt;
    Reading reading;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &kRegistryListener, &reading);
    // One deadline for the whole chain of events, so several short waits cannot add up to more
    // than limit.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = true;
    while (!reading.keymap && !reading.failed && answered)
        answered = WaylandRead::events(display.get(), deadline);
    // The proxies go while the connection is still open: display was declared first and
    // disconnects only on return.
    if (reading.keyboard)
        wl_keyboard_destroy(reading.keyboard);
    if (reading.seat)
        wl_seat_destroy(reading.seat);
    wl_registry_destroy(registry);
    if (!reading.keymap)
        return std::nullopt;
    return fromKeymap(*reading.keymap);
}

std::optional<KeyboardLayout> KeyboardLayout::fromKeymap(std::string_view text)
{
    const std::unique_ptr<xkb_context, ContextFree> context(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context)
        return std::nullopt;
    // xkbcommon wants a NUL-terminated string, which a string_view does not promise.
    const std::string keymapText(text);
    const std::unique_ptr<xkb_keymap, KeymapFree> keymap(xkb_keymap_new_from_string(
        context.get(), keymapText.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap)
        return std::nullopt;
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap.get());
    // How many layouts have each keysym somewhere.
    std::map<unsigned, std::set<xkb_layout_index_t>> found;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap.get()); code <= xkb_keymap_max_keycode(keymap.get());
         ++code) {
        const xkb_layout_index_t own = xkb_keymap_num_layouts_for_key(keymap.get(), code);
        // Also keeps the modulo below from dividing by zero.
        if (own == 0)
            continue;
        // A key with fewer layouts than the keymap serves the others from
        // its own, wrapped round (space, digits in most keymaps).
        for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
            // With three layouts and a key that has two, layout 2 uses 2 % 2 = 0, the key's first.
            const xkb_layout_index_t used = layout % own;
            for (xkb_level_index_t level = 0; level < xkb_keymap_num_levels_for_key(keymap.get(), code, used);
                 ++level) {
                const xkb_keysym_t* syms = nullptr;
                const int count = xkb_keymap_key_get_syms_by_level(keymap.get(), code, used, level, &syms);
                for (int i = 0; i < count; ++i)
                    found[syms[i]].insert(layout);
            }
        }
    }
    KeyboardLayout layout;
    for (const auto& [keysym, in] : found) {
        // The sets count layouts and not keys, so a keysym on two keys of one layout counts once.
        // With a Latin and a Cyrillic layout, a digit found in both stays and a letter found in
        // one is left out.
        if (in.size() == layouts)
            layout.m_everywhere.insert(keysym);
    }
    return layout;
}

std::optional<std::vector<unsigned>> KeyboardLayout::keysymsOf(std::string_view text)
{
    std::vector<unsigned> keysyms;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = codePointLength(text, start);
        if (length == 0)
            return std::nullopt;
        // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For 0xC3 0xA9 that leaves 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t code = length == 1 ? byte(text, start) : byte(text, start) & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i)
            code = (code << 6) | (byte(text, start + i) & 0x3F);
        // A code point without a keysym gives 0. It is kept, so the list stays in step with the
        // text, and canType() refuses it.
        keysyms.push_back(xkb_utf32_to_keysym(code));
        start += length;
    }
    return keysyms;
}

std::string KeyboardLayout::firstMissing(std::string_view text) const
{
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t length = codePointLength(text, start);
        // Where the text is not UTF-8 the offending byte is returned by itself, so the result is
        // not empty and still means failure.
        if (length == 0)
            return std::string(text.substr(start, 1));
        const std::string_view character = text.substr(start, length);
        const auto keysyms = keysymsOf(character);
        // The character is one whole sequence, so a list that is present has exactly one entry and
        // front() is valid.
        if (!keysyms || !canType(keysyms->front()))
            return std::string(character);
        start += length;
    }
    return {};
}

} // namespace talqo
