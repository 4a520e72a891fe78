#pragma once

#include <memory>

#include "platform/text/FontRegistry.h"

namespace testsupport {

// DejaVu Sans and DejaVu Sans Bold from the built content, loaded once for all tests; shared, so a
// test can provide it as its runtime's fonts (text fields find them there).
const std::shared_ptr<platform::FontRegistry>& sharedTestFonts();
const platform::FontRegistry& testFonts();

}  // namespace testsupport
