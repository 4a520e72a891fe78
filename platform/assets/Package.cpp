/*
 * Answers name lookups within one package, where symbols and sounds go by their bare names;
 * qualify builds the longer form used outside it.
 */
#include "platform/assets/Package.h"

namespace platform {

std::string Package::qualify(const std::string& linkedName) const {
    return name_.empty() ? linkedName : name_ + "::" + linkedName;
}

std::vector<std::string> Package::exportNames() const {
    std::vector<std::string> names;
    names.reserve(exports_.size());
    for (const auto& e : exports_)
        names.push_back(qualify(e));
    return names;
}

const SymbolDefinition* Package::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    // Points into the map, so it is valid only as long as the package lives.
    return it == symbols_.end() ? nullptr : &it->second;
}

std::shared_ptr<const PcmSound> Package::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

}  // namespace platform
