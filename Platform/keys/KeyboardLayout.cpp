// SPDX-License-Identifier: MIT
// KeyboardLayout: key names of a keyboard layout through libxkbcommon.
#include "Platform/keys/KeyboardLayout.h"

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <array>

namespace {

// X11 and Wayland keycodes (what libxkbcommon indexes) are Linux codes + 8.
constexpr xkb_keycode_t kKeycodeOffset = 8;

// These deleters let unique_ptr drop libxkbcommon's reference with the matching unref call, since
// these opaque types cannot be freed with delete.
struct ContextDeleter {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using ContextPtr = std::unique_ptr<xkb_context, ContextDeleter>;
using KeymapPtr = std::unique_ptr<xkb_keymap, KeymapDeleter>;

// Wraps a new libxkbcommon context; a null context becomes a failed Result, so callers only have
// to check the Result.
sc::Result<ContextPtr> newContext() {
    ContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (!context) {
        return sc::Result<ContextPtr>::fail("keyboard layout: no libxkbcommon context");
    }
    return context;
}

// A keysym typed as text: printable characters only.
std::string textOf(xkb_keysym_t keysym) {
    const std::uint32_t codePoint = xkb_keysym_to_utf32(keysym);
    // xkb_keysym_to_utf32 gives 0 for a keysym without a character (Insert, F1). This range
    // rejects that 0 along with the C0 controls (Tab is U+0009), DEL and the C1 controls (U+007F
    // to U+009F).
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0)) {
        return {};
    }
    std::array<char, 16> utf8{};
    // 16 bytes is ample for one code point's UTF-8 (at most 4 bytes) plus its terminating zero.
    const int written = xkb_keysym_to_utf8(keysym, utf8.data(), utf8.size());
    // The count includes the terminating zero.
    return written > 1 ? std::string(utf8.data()) : std::string();
}

} // namespace

// The keymap is declared after the context, so it is released first when a KeyboardLayout is
// destroyed.
struct KeyboardLayout::Keymap {
    ContextPtr context;
    KeymapPtr keymap;
};

KeyboardLayout::KeyboardLayout(std::unique_ptr<Keymap> keymap) : fKeymap(std::move(keymap)) {}
KeyboardLayout::~KeyboardLayout() = default;

sc::Result<std::unique_ptr<KeyboardLayout>> KeyboardLayout::fromNames(const std::string& layout,
                                                                      const std::string& variant) {
    using R = sc::Result<std::unique_ptr<KeyboardLayout>>;
    auto context = newContext();
    if (!context) {
        return R::fail(context.message());
    }
    xkb_rule_names names{};
    // Empty names are passed as null, which is what lets libxkbcommon fall back to the environment
    // and its defaults.
    names.layout = layout.empty() ? nullptr : layout.c_str();
    names.variant = variant.empty() ? nullptr : variant.c_str();
    KeymapPtr keymap(
        xkb_keymap_new_from_names(context->get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return R::fail("keyboard layout: cannot compile the layout \"" + layout + "\" (variant \"" +
                       variant + "\")");
    }
    return std::unique_ptr<KeyboardLayout>(new KeyboardLayout(
        std::make_unique<Keymap>(Keymap{std::move(*context), std::move(keymap)})));
}

sc::Result<std::unique_ptr<KeyboardLayout>> KeyboardLayout::fromX11(xcb_connection_t* connection) {
    using R = sc::Result<std::unique_ptr<KeyboardLayout>>;
    if (connection == nullptr) {
        return R::fail("keyboard layout: no X server connection");
    }
    // The XKB extension must be set up on the connection before the core device id or its keymap
    // can be queried. A result of 0 means the server lacks the extension or its version is too
    // old.
    if (xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
        return R::fail("keyboard layout: the X server has no XKB extension");
    }
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    // A negative id is libxkbcommon-x11's failure value.
    if (device < 0) {
        return R::fail("keyboard layout: the X server has no core keyboard");
    }
    auto context = newContext();
    if (!context) {
        return R::fail(context.message());
    }
    KeymapPtr keymap(xkb_x11_keymap_new_from_device(context->get(), connection, device,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return R::fail("keyboard layout: cannot read the X server's keymap");
    }
    return std::unique_ptr<KeyboardLayout>(new KeyboardLayout(
        std::make_unique<Keymap>(Keymap{std::move(*context), std::move(keymap)})));
}

std::string KeyboardLayout::layoutName() const {
    // Group index 0 is the first group; a keymap with no name for it gives an empty string.
    const char* name = xkb_keymap_layout_get_name(fKeymap->keymap.get(), 0);
    return name != nullptr ? std::string(name) : std::string();
}

std::string KeyboardLayout::keyName(std::uint16_t linuxKey) const {
    xkb_keymap* keymap = fKeymap->keymap.get();
    // Example: KEY_A (30) becomes keycode 38 and is looked up in group 0, level 0; on a US layout
    // that holds the keysym a and yields "a". A keycode outside the keymap's range gives empty
    // text.
    const xkb_keycode_t keycode = linuxKey + kKeycodeOffset;
    if (keycode < xkb_keymap_min_keycode(keymap) || keycode > xkb_keymap_max_keycode(keymap)) {
        return {};
    }
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, 0, &syms);
    if (count <= 0 || syms == nullptr || syms[0] == XKB_KEY_NoSymbol) {
        return {};
    }
    // Printable text wins; otherwise the keysym's name is returned, so Insert, which has no
    // character, gives "Insert".
    std::string text = textOf(syms[0]);
    if (!text.empty()) {
        return text;
    }
    std::array<char, 64> name{};
    return xkb_keysym_get_name(syms[0], name.data(), name.size()) > 0 ? std::string(name.data())
                                                                      : std::string();
}

std::optional<KeyboardLayout::KeyForKeysym>
KeyboardLayout::keyForKeysym(std::uint32_t keysym) const {
    if (keysym == XKB_KEY_NoSymbol) {
        return std::nullopt;
    }
    xkb_keymap* keymap = fKeymap->keymap.get();
    const xkb_keycode_t last = xkb_keymap_max_keycode(keymap);
    // The first level everywhere before the second: a keysym on both (the
    // keypad's "plus" and Shift+equal) is typed without Shift.
    for (xkb_level_index_t level = 0; level < 2; ++level) {
        for (xkb_keycode_t keycode = xkb_keymap_min_keycode(keymap); keycode <= last; ++keycode) {
            // Keycodes 8 and below would turn into Linux key 0 or an underflowed value once the
            // offset is removed, so they are skipped rather than returned.
            if (keycode <= kKeycodeOffset) {
                continue;
            }
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level, &syms);
            // Every keysym on the level is compared, not only the first; a match found on level 1
            // reports shift, since the second level is the one reached with Shift.
            for (int i = 0; i < count && syms != nullptr; ++i) {
                if (syms[i] == keysym) {
                    return KeyForKeysym{static_cast<std::uint16_t>(keycode - kKeycodeOffset),
                                        level == 1};
                }
            }
        }
    }
    return std::nullopt;
}
