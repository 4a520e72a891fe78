/*
 * Indexes the exports of the added packages by name, so a lookup reads one map and need not search
 * the packages. Adding offers each export to the map, and symbol and sound then read the same
 * entries.
 */
#include "platform/assets/ClassSpace.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace platform {

ClassSpace& ClassSpace::current() {
    return Runtime::current().service<ClassSpace>();
}

void ClassSpace::add(const std::shared_ptr<const Package>& package) {
    if (!package || std::find(packages_.begin(), packages_.end(), package) != packages_.end()) return;
    packages_.push_back(package);
    for (const std::string& name : package->exports()) {
        Entry entry;
        entry.from = package.get();
        // The aliasing pointers share ownership of the whole package, which holds what they point to.
        if (const SymbolDefinition* s = package->symbol(name))
            entry.symbol = std::shared_ptr<const SymbolDefinition>(package, s);
        else
            entry.sound = package->sound(name);
        define(package->qualify(name), entry, *package);
        // In the top level qualify already gave the bare name, so a second define would only log a
        // clash of the package with itself.
        if (!package->name().empty()) define(name, entry, *package);
    }
}

void ClassSpace::define(const std::string& name, const Entry& entry, const Package& package) {
    auto [it, added] = names_.emplace(name, entry);
    if (!added)
        log.debug("\"{0}\" of package \"{1}\" keeps the definition of \"{2}\"", name, package.origin(),
                  it->second.from->origin());
}

std::shared_ptr<const SymbolDefinition> ClassSpace::symbol(const std::string& name) const {
    auto it = names_.find(name);
    // Null also for a name first defined as a sound, because a name has a single entry for both
    // kinds.
    return it == names_.end() ? nullptr : it->second.symbol;
}

std::shared_ptr<const PcmSound> ClassSpace::sound(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second.sound;
}

}  // namespace platform
