#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/assets/ChildDefinition.h"

namespace platform {

class Package;

// A drawn symbol: a clip of numbered frames (from 1) with frame labels, frames on which the playhead
// stops, named values and its children, bottom first. It belongs to its package and lives as long as
// the package does.
struct SymbolDefinition {
    using Property = std::variant<double, std::string>;

    // "package::name", or the name alone in a package without a name.
    std::string qualifiedName() const;
    bool stopsAt(int frame) const;
    // The first child of that name, or null.
    const ChildDefinition* child(const std::string& childName) const;
    // A named value of the symbol; none when it is absent or of the other type.
    std::optional<double> number(const std::string& property) const;
    std::optional<std::string> text(const std::string& property) const;

    std::string name;
    const Package* package = nullptr;
    int frames = 1;
    std::vector<std::pair<std::string, int>> labels;  // by frame, then by name
    std::vector<int> stops;                           // ascending
    std::map<std::string, Property> properties;
    std::vector<ChildDefinition> children;
};

}  // namespace platform
