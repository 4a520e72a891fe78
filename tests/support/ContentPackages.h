#pragma once

#include <string>

namespace testsupport {

// Reads a package the build wrote into the content folder ("boot", "assets/menu") into the current
// runtime's class space, as the game's loaders would; false (with a test failure) when it can't.
bool loadContentPackage(const std::string& name);

}  // namespace testsupport
