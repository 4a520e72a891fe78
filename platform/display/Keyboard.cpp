/*
 * Turns a key's name into its code: a single letter or digit is its own code, and a longer name is
 * lower-cased and looked up in a fixed table.
 */
#include "platform/display/Keyboard.h"

#include <cctype>
#include <string>

namespace platform {

std::optional<std::uint32_t> Keyboard::codeOf(std::string_view name) {
    // "b" gives 66, the same as Keyboard::B. The unsigned casts are needed because the cctype
    // functions are undefined for negative char values.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<std::uint32_t>(std::toupper(static_cast<unsigned char>(name[0])));
    std::string lower;
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Entries must be lower case, since they are compared with the lowered name.
    static const struct {
        const char* name;
        std::uint32_t code;
    } named[] = {{"space", SPACE},   {"enter", ENTER}, {"escape", ESCAPE}, {"backspace", BACKSPACE},
                 {"delete", DELETE}, {"tab", TAB},     {"shift", SHIFT},   {"control", CONTROL},
                 {"alt", ALTERNATE}, {"left", LEFT},   {"right", RIGHT},   {"up", UP},
                 {"down", DOWN},     {"home", HOME},   {"end", END},       {"f11", F11},
                 {"back", BACK},     {"menu", MENU},   {"search", SEARCH}};
    for (const auto& n : named)
        if (lower == n.name) return n.code;
    return std::nullopt;
}

}  // namespace platform
