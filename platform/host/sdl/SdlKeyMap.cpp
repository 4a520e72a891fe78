/*
 * Turns one SDL key into the game's key code in three steps: letters and digits by arithmetic on
 * the keycode, named keys by a switch, then the key's physical place for a character from a
 * non-Latin layout. The place comes last, so a Latin layout such as AZERTY keeps its own letters.
 * It holds no state: the caller says whether something has focus, which matters only for Escape.
 */
#include "platform/host/sdl/SdlKeyMap.h"

#include "platform/display/Keyboard.h"

namespace platform {

std::optional<std::uint32_t> SdlKeyMap::codeOf(const SDL_Keysym& key, bool somethingHasFocus) {
    const SDL_Keycode sym = key.sym;
    // SDL's letter keycodes are the lower-case characters, with or without Shift: SDLK_c gives 'A'
    // + 2, which is 'C'.
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<std::uint32_t>('A' + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<std::uint32_t>('0' + (sym - SDLK_0));
    switch (sym) {
        case SDLK_SPACE:
            return Keyboard::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Keyboard::ENTER;
        case SDLK_ESCAPE:
            return somethingHasFocus ? Keyboard::ESCAPE : Keyboard::BACK;
        case SDLK_BACKSPACE:
            return Keyboard::BACKSPACE;
        case SDLK_DELETE:
            return Keyboard::DELETE;
        case SDLK_TAB:
            return Keyboard::TAB;
        case SDLK_LEFT:
            return Keyboard::LEFT;
        case SDLK_RIGHT:
            return Keyboard::RIGHT;
        case SDLK_UP:
            return Keyboard::UP;
        case SDLK_DOWN:
            return Keyboard::DOWN;
        case SDLK_HOME:
            return Keyboard::HOME;
        case SDLK_END:
            return Keyboard::END;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT:
            return Keyboard::ALTERNATE;
        case SDLK_F1:
            return Keyboard::MENU;
        case SDLK_F3:
            return Keyboard::SEARCH;
        case SDLK_F11:
            return Keyboard::F11;
        default:
            break;
    }
    // A layout without Latin letters (Cyrillic, Greek) gives its own characters for the letter keys.
    const SDL_Scancode place = key.scancode;
    // Keycodes that SDL derives from a scancode carry the mask bit and are kept out, as is ASCII
    // punctuation, which lies below 0x80. The Russian letter at U+0444 sits on the key
    // SDL_SCANCODE_A, so it gives 'A'.
    if (sym >= 0x80 && !(sym & SDLK_SCANCODE_MASK) && place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z)
        return static_cast<std::uint32_t>('A' + (place - SDL_SCANCODE_A));
    return std::nullopt;
}

}  // namespace platform
