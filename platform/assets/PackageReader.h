#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/assets/Package.h"

namespace platform {

// Reads a package file (PackageFile) and checks all of it: the container, the manifest's JSON and
// every field of it, every reference (symbols, pictures, sounds, masks), that no symbol contains
// itself, and that every picture and sound is what it claims to be. Either the whole package is read
// or nothing is. docs/PACKAGE_FORMAT.md describes the manifest.
class PackageReader {
public:
    static constexpr int kMaxFrames = 10000;
    // The most display objects one instance of a symbol may make, nested symbols and button states
    // included.
    static constexpr int kMaxObjects = 100000;

    // The package, or null with error set to "package \"<origin>\": <what is wrong and where>".
    static std::shared_ptr<const Package> read(std::string_view bytes, const std::string& origin,
                                               std::string& error);
};

}  // namespace platform
