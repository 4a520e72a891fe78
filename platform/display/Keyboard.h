#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Key codes. Letters and digits are their upper-case ASCII codes. The phone editions' hardware keys
// have codes of their own, which desktop hosts give stand-ins (see the host).
struct Keyboard {
    static constexpr std::uint32_t BACKSPACE = 8;
    static constexpr std::uint32_t TAB = 9;
    static constexpr std::uint32_t ENTER = 13;
    static constexpr std::uint32_t SHIFT = 16;
    static constexpr std::uint32_t CONTROL = 17;
    static constexpr std::uint32_t ALTERNATE = 18;
    static constexpr std::uint32_t ESCAPE = 27;
    static constexpr std::uint32_t SPACE = 32;
    static constexpr std::uint32_t END = 35;
    static constexpr std::uint32_t HOME = 36;
    static constexpr std::uint32_t LEFT = 37;
    static constexpr std::uint32_t UP = 38;
    static constexpr std::uint32_t RIGHT = 39;
    static constexpr std::uint32_t DOWN = 40;
    static constexpr std::uint32_t DELETE = 46;
    static constexpr std::uint32_t B = 66;
    static constexpr std::uint32_t M = 77;
    static constexpr std::uint32_t U = 85;
    static constexpr std::uint32_t Z = 90;
    static constexpr std::uint32_t F11 = 122;
    // The phone editions' hardware keys.
    static constexpr std::uint32_t BACK = 0x01000016;
    static constexpr std::uint32_t MENU = 0x01000012;
    static constexpr std::uint32_t SEARCH = 0x0100001F;

    // The code of a key by its name, in any letter case: a letter or digit, or "Space", "Enter",
    // "Escape", "Backspace", "Delete", "Tab", "Shift", "Control", "Alt", "Left", "Right", "Up",
    // "Down", "Home", "End", "F11", "Back", "Menu", "Search". None for another name.
    static std::optional<std::uint32_t> codeOf(std::string_view name);
};

}  // namespace platform
