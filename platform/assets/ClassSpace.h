#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Package.h"
#include "platform/log/Logger.h"

namespace platform {

// The one class space of a run: every package loaded in the run makes its exported names known here,
// by the linked name alone and as "package::name". A name that is already known keeps the definition
// loaded first, for symbols and sounds alike, so every later package that defines it again is served
// by that first definition. There is one per Runtime, made on first use.
class ClassSpace {
public:
    // The class space of the current Runtime.
    static ClassSpace& current();

    // Makes the package's exported names known, except those known already. A package added before
    // adds nothing. The package stays loaded as long as one of its definitions is held.
    void add(const std::shared_ptr<const Package>& package);

    // A symbol by linked name or "package::name"; null when no package defined it as a symbol.
    std::shared_ptr<const SymbolDefinition> symbol(const std::string& name) const;
    // A sound in the same way.
    std::shared_ptr<const PcmSound> sound(const std::string& name) const;
    bool has(const std::string& name) const { return names_.count(name) != 0; }
    // The packages in the order they were added.
    const std::vector<std::shared_ptr<const Package>>& packages() const { return packages_; }

private:
    struct Entry {
        std::shared_ptr<const SymbolDefinition> symbol;
        std::shared_ptr<const PcmSound> sound;
        const Package* from = nullptr;
    };

    void define(const std::string& name, const Entry& entry, const Package& package);

    std::unordered_map<std::string, Entry> names_;
    std::vector<std::shared_ptr<const Package>> packages_;
    Logger log{"platform.assets::ClassSpace"};
};

}  // namespace platform
