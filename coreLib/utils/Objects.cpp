/*
 * Renders a JSON value as text by recursion, with a branch for each kind of value. The result
 * resembles JSON without being it, since numbers and flags stand in quotes and texts are copied as
 * they are.
 */
#include "coreLib/utils/Objects.h"

#include <nlohmann/json.hpp>

#include "platform/core/Numbers.h"

namespace corelib {

std::string Objects::toString(const nlohmann::json& value, bool oneLine) {
    const char* lineBreak = oneLine ? "" : "\n";
    switch (value.type()) {
        case nlohmann::json::value_t::string:
            return "\"" + value.get_ref<const std::string&>() + "\"";
        case nlohmann::json::value_t::number_integer:
            return "\"" + std::to_string(value.get<std::int64_t>()) + "\"";
        case nlohmann::json::value_t::number_unsigned:
            return "\"" + std::to_string(value.get<std::uint64_t>()) + "\"";
        case nlohmann::json::value_t::number_float:
            return "\"" + platform::formatNumber(value.get<double>()) + "\"";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "\"true\"" : "\"false\"";
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::array: {
            std::string out = "[ ";
            const std::string separator = std::string(", ") + lineBreak;
            for (std::size_t i = 0; i < value.size(); ++i) {
                // Placed before each element but the first, so no comma trails.
                if (i) out += separator;
                // Elements take the one-line form whatever the caller asked for, so a list breaks
                // between its elements but not inside them: [1, 2] becomes [ "1", then a line
                // break, then "2" ].
                out += toString(value[i], true);
            }
            return out + " ]" + lineBreak;
        }
        // Binary values also land here and print as empty braces.
        default: {
            // Records, and anything else as a record without keys.
            std::string out = "{ ";
            const std::string separator = std::string(", ") + lineBreak;
            bool first = true;
            // nlohmann::json keeps its keys sorted by default, so the order of entries does not
            // depend on the order of insertion.
            if (value.is_object())
                for (const auto& [key, item] : value.items()) {
                    if (!first) out += separator;
                    first = false;
                    // Unlike list elements, members inherit the form. In the multi-line form a
                    // nested record therefore ends with its own line break, and the comma before
                    // the next key starts a new line.
                    out += "\"" + key + "\" : " + toString(item, oneLine);
                }
            return out + " }" + lineBreak;
        }
    }
}

}  // namespace corelib
