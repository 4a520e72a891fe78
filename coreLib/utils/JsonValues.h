#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace corelib {

// Reads of the community server's answers, where numbers and texts stand for each other.
class JsonValues {
public:
    JsonValues() = delete;

    // The member in text form (the number 42 is "42", a flag "true"); "" when the object lacks it,
    // for null and for anything that is no plain value, and when object is no object.
    static std::string textOf(const nlohmann::json& object, const char* key);
    // Whether the member counts as true: present and neither null, false, 0 nor empty text.
    static bool isTrue(const nlohmann::json& object, const char* key);
};

}  // namespace corelib
