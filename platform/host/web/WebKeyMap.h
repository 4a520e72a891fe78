#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// Our key codes (Keyboard.h) for the browser's keyboard events. Letters follow the keyboard layout
// (the event's key); on a layout without Latin letters the key's place on a US keyboard (the event's
// code) decides, so letter shortcuts still work. The web edition has no phone keys.
class WebKeyMap {
public:
    // None for a key the game has no code for. key and code are the DOM event's fields.
    static std::optional<std::uint32_t> codeOf(const std::string& key, const std::string& code);
    // The text a key-down types, or empty: one printable character, pressed without Control or Meta.
    static std::string typedText(const std::string& key, bool ctrl, bool meta);
};

}  // namespace platform
