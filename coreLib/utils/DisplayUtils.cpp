/*
 * Empties a display container by removing index 0 repeatedly, reading the count again before each
 * removal.
 */
#include "coreLib/utils/DisplayUtils.h"

namespace corelib {

void DisplayUtils::removeAllDisplayObjects(platform::DisplayObjectContainer& container) {
    while (container.numChildren() > 0)
        container.removeChildAt(0);
}

}  // namespace corelib
