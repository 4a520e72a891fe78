#include "platform/system/Settings.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<std::string> Settings::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::mergeJson(std::string_view json, std::string* error) {
    const auto doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = "settings must be a JSON object";
        return false;
    }
    std::map<std::string, std::string> parsed;
    for (const auto& [key, value] : doc.items()) {
        if (value.is_string())
            parsed[key] = value.get<std::string>();
        else if (value.is_number() || value.is_boolean())
            parsed[key] = value.dump();
        else {
            if (error) *error = "setting \"" + key + "\" must be a text, number or flag";
            return false;
        }
    }
    for (auto& [key, value] : parsed)
        values_[key] = std::move(value);
    return true;
}

}  // namespace platform
