#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PcmSound.h"
#include "platform/assets/SymbolDefinition.h"

namespace platform {

// A read symbol package: its class package name, its symbols (exported or only used inside it), its
// sounds, and the names it exports in its own order. Only PackageReader makes packages, and only whole
// ones; they never change afterwards.
class Package {
public:
    Package(std::string name, std::string origin) : name_(std::move(name)), origin_(std::move(origin)) {}
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The class package of its linked names ("assets"); empty for the top level.
    const std::string& name() const { return name_; }
    // Where it was read from, for messages.
    const std::string& origin() const { return origin_; }
    // "package::linkedName", or linkedName alone in the top level.
    std::string qualify(const std::string& linkedName) const;

    // The exported names in the package's own order.
    const std::vector<std::string>& exports() const { return exports_; }
    // The same, each in the form of qualify().
    std::vector<std::string> exportNames() const;

    // A symbol by its name in the package, or null.
    const SymbolDefinition* symbol(const std::string& name) const;
    // A sound by its name in the package, or null.
    std::shared_ptr<const PcmSound> sound(const std::string& name) const;

private:
    friend class PackageReader;

    std::string name_;
    std::string origin_;
    std::vector<std::string> exports_;
    // Maps keep their nodes in place, so children can point at the symbols they use.
    std::map<std::string, SymbolDefinition> symbols_;
    std::map<std::string, std::shared_ptr<const PcmSound>> sounds_;
};

}  // namespace platform
