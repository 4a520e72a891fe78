#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace corelib {

class DisplayUtils {
public:
    DisplayUtils() = delete;

    // Removes the bottom child until none is left, so removal events come bottom first.
    static void removeAllDisplayObjects(platform::DisplayObjectContainer& container);
};

}  // namespace corelib
