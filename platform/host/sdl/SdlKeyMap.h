#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace platform {

// Our key codes (Keyboard.h) for SDL's keys. Letters follow the keyboard layout; on a layout without
// Latin letters the key's place on a US keyboard decides, so letter shortcuts still work. The phone
// keys have desktop stand-ins: Escape is Back while no object has focus (with focus it is Escape,
// which a text field may use), F1 is Menu and F3 is Search.
class SdlKeyMap {
public:
    // None for a key the game has no code for.
    static std::optional<std::uint32_t> codeOf(const SDL_Keysym& key, bool somethingHasFocus);
};

}  // namespace platform
