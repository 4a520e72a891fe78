/*
 * Tests a prefix and cuts text at a separator, with std::nullopt standing for a missing text. The
 * cuts return copies, so they outlive the viewed text.
 */
#include "coreLib/utils/StringUtils.h"

#include "coreLib/utils/Strings.h"

namespace corelib {

bool StringUtils::beginsWith(std::optional<std::string_view> text, std::string_view prefix) {
    return text && Strings::startsWith(*text, prefix);
}

std::string StringUtils::afterFirst(std::optional<std::string_view> text, std::string_view separator) {
    if (!text) return {};
    const std::size_t at = text->find(separator);
    // Skips the whole separator and stops at its first occurrence: "a=b=c" cut at "=" gives "b=c".
    return at == std::string_view::npos ? std::string() : std::string(text->substr(at + separator.size()));
}

std::string StringUtils::beforeFirst(std::optional<std::string_view> text, std::string_view separator) {
    if (!text) return {};
    // Without a separator find() gives npos, and substr() with that length takes the whole text.
    return std::string(text->substr(0, text->find(separator)));
}

}  // namespace corelib
