/*
 * Finds a built package by name, so that "boot" means boot.mvp in the content folder, and adds it
 * to the current class space.
 */
#include "tests/support/ContentPackages.h"

#include <gtest/gtest.h>

#include "platform/assets/ClassSpace.h"
#include "platform/assets/PackageReader.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

bool loadContentPackage(const std::string& name) {
    const auto file = contentDir() / (name + ".mvp");
    std::string error;
    const auto package = platform::PackageReader::read(readFile(file), file.string(), error);
    if (!package) {
        // This records the failure without leaving the test, so the caller still has to check the
        // result.
        ADD_FAILURE() << file << ": " << error;
        return false;
    }
    platform::ClassSpace::current().add(package);
    return true;
}

}  // namespace testsupport
