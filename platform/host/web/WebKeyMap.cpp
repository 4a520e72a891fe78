/*
 * Translates the browser's key events into the game's key codes and into typed text. For codes,
 * the character the key produces is tried first, then a table of named keys, then the key's place;
 * text is worked out separately from the character alone.
 */
#include "platform/host/web/WebKeyMap.h"

#include <utility>

#include "platform/display/Keyboard.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {

// Both cases give the upper-case code, so 'a' and 'A' are both 65, and digits give their ASCII
// value.
std::optional<std::uint32_t> letterOrDigit(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint32_t>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<std::uint32_t>(c);
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> WebKeyMap::codeOf(const std::string& key, const std::string& code) {
    // On a French layout the key at "KeyQ" types "a" and gives 'A'. A Cyrillic letter takes two
    // bytes in UTF-8, so it skips this step and is decided by its place below.
    if (key.size() == 1)
        if (const auto c = letterOrDigit(key[0])) return c;
    static const std::pair<const char*, std::uint32_t> kNamed[] = {
        {"Space", Keyboard::SPACE},
        {"Enter", Keyboard::ENTER},
        {"NumpadEnter", Keyboard::ENTER},
        {"Escape", Keyboard::ESCAPE},
        {"Backspace", Keyboard::BACKSPACE},
        {"Delete", Keyboard::DELETE},
        {"Tab", Keyboard::TAB},
        {"ArrowLeft", Keyboard::LEFT},
        {"ArrowRight", Keyboard::RIGHT},
        {"ArrowUp", Keyboard::UP},
        {"ArrowDown", Keyboard::DOWN},
        {"Home", Keyboard::HOME},
        {"End", Keyboard::END},
        {"ShiftLeft", Keyboard::SHIFT},
        {"ShiftRight", Keyboard::SHIFT},
        {"ControlLeft", Keyboard::CONTROL},
        {"ControlRight", Keyboard::CONTROL},
        {"AltLeft", Keyboard::ALTERNATE},
        {"AltRight", Keyboard::ALTERNATE},
        {"F11", Keyboard::F11},
    };
    for (const auto& [name, value] : kNamed)
        if (code == name) return value;
    // "KeyA".."KeyZ", "Digit0".."Digit9": the place on a US keyboard.
    if (code.size() == 4 && code.compare(0, 3, "Key") == 0) return letterOrDigit(code[3]);
    // Reached when the character is no digit: Shift+1 on a US keyboard has the key "!" but the
    // code "Digit1", and still gives '1'.
    if (code.size() == 6 && code.compare(0, 5, "Digit") == 0) return letterOrDigit(code[5]);
    return std::nullopt;
}

std::string WebKeyMap::typedText(const std::string& key, bool ctrl, bool meta) {
    if (ctrl || meta || key.empty()) return {};
    // Named keys ("Enter", "Shift") are longer than one character; a single character is the text.
    const std::u32string points = Utf8::decode(key);
    // Counted in code points, not bytes, so "é" passes; control characters and DEL are not text.
    if (points.size() != 1 || points[0] < 0x20 || points[0] == 0x7f) return {};
    return key;
}

}  // namespace platform
