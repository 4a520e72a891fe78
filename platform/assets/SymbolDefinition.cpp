/*
 * Lookups on a symbol's stored data, which report a missing entry as null or no value.
 */
#include "platform/assets/SymbolDefinition.h"

#include <algorithm>

#include "platform/assets/Package.h"

namespace platform {

std::string SymbolDefinition::qualifiedName() const {
    return package ? package->qualify(name) : name;
}

bool SymbolDefinition::stopsAt(int frame) const {
    // A binary search, so stops must stay ascending; in an unsorted list a frame could be missed.
    return std::binary_search(stops.begin(), stops.end(), frame);
}

const ChildDefinition* SymbolDefinition::child(const std::string& childName) const {
    // An empty childName matches the first child without a name.
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::optional<double> SymbolDefinition::number(const std::string& property) const {
    auto it = properties.find(property);
    // The type is tested first because std::get throws on the wrong alternative. Nothing is
    // converted: a property stored as the text "12" has no number.
    if (it == properties.end() || !std::holds_alternative<double>(it->second)) return std::nullopt;
    return std::get<double>(it->second);
}

std::optional<std::string> SymbolDefinition::text(const std::string& property) const {
    auto it = properties.find(property);
    if (it == properties.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
    return std::get<std::string>(it->second);
}

}  // namespace platform
