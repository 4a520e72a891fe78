#pragma once

#include "platform/text/FontRegistry.h"

namespace testsupport {

// DejaVu Sans and DejaVu Sans Bold from the built content, loaded once for all tests.
const platform::FontRegistry& testFonts();

}  // namespace testsupport
