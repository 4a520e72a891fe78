#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/render/BitmapData.h"

namespace testsupport {

// Compares a bitmap with the golden picture tests/<folder>/golden/<name>.png: sizes must match and
// every channel of every premultiplied pixel may differ by at most tolerance. On a mismatch the
// bitmap is written to the system's temporary folder to look at. Run the tests with
// MUROVANT_UPDATE_GOLDEN=1 to write the goldens instead (then look at them before committing).
::testing::AssertionResult matchesGolden(const platform::BitmapData& actual, const std::string& folder,
                                         const std::string& name, int tolerance = 2);

// The largest difference of any channel of any pixel; -1 when the sizes differ.
int maxDifference(const platform::BitmapData& a, const platform::BitmapData& b);

}  // namespace testsupport
