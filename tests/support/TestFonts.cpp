/*
 * Loads the default fonts on first use and hands the same registry to every later caller.
 */
#include "tests/support/TestFonts.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/TestRuntime.h"

namespace testsupport {

const std::shared_ptr<platform::FontRegistry>& sharedTestFonts() {
    // A function-local static is initialised once, even when threads race to it.
    static const std::shared_ptr<platform::FontRegistry> fonts = [] {
        auto registry = std::make_shared<platform::FontRegistry>(
            platform::FontRegistry::folderSource(contentDir().string()));
        std::string error;
        if (!registry->loadDefaults(&error)) {
            std::fprintf(stderr, "test fonts: %s\n", error.c_str());
            // Ends the whole test program, not just the test that asked first.
            std::abort();
        }
        return registry;
    }();
    return fonts;
}

const platform::FontRegistry& testFonts() {
    return *sharedTestFonts();
}

}  // namespace testsupport
