/*
 * Reads one member of a JSON object leniently, as text or as a flag. Both readers look the key up
 * with find(), because operator[] on a const object requires the key to exist, and both test
 * is_object() first, so a list or a null answer reads like a missing member.
 */
#include "coreLib/utils/JsonValues.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "platform/core/Numbers.h"

namespace corelib {

using nlohmann::json;

std::string JsonValues::textOf(const json& object, const char* key) {
    if (!object.is_object()) return "";
    const auto it = object.find(key);
    if (it == object.end()) return "";
    switch (it->type()) {
        case json::value_t::string:
            return it->get<std::string>();
        case json::value_t::number_integer:
            return std::to_string(it->get<std::int64_t>());
        // Read apart from the signed case so that values above the signed 64-bit range, such as
        // 18446744073709551615, keep their digits.
        case json::value_t::number_unsigned:
            return std::to_string(it->get<std::uint64_t>());
        case json::value_t::number_float:
            return platform::formatNumber(it->get<double>());
        case json::value_t::boolean:
            return it->get<bool>() ? "true" : "false";
        default:
            return "";
    }
}

bool JsonValues::isTrue(const json& object, const char* key) {
    if (!object.is_object()) return false;
    const auto it = object.find(key);
    if (it == object.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    // Text is tested for emptiness alone, so "0" and "false" count as true here.
    if (it->is_string()) return !it->get_ref<const std::string&>().empty();
    // Lists and objects count as true even when they are empty.
    return !it->is_null();
}

}  // namespace corelib
