#include "tests/support/TestFonts.h"

#include <cstdio>
#include <cstdlib>

#include "tests/support/TestRuntime.h"

namespace testsupport {

const platform::FontRegistry& testFonts() {
    static const platform::FontRegistry fonts = [] {
        platform::FontRegistry registry(platform::FontRegistry::folderSource(contentDir().string()));
        std::string error;
        if (!registry.loadDefaults(&error)) {
            std::fprintf(stderr, "test fonts: %s\n", error.c_str());
            std::abort();
        }
        return registry;
    }();
    return fonts;
}

}  // namespace testsupport
