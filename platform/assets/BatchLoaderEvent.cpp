/*
 * Formats the event as one line for reading, leaving out the item and the message when they are
 * empty, as for "complete".
 */
#include "platform/assets/BatchLoaderEvent.h"

#include "platform/core/Numbers.h"

namespace platform {

std::string BatchLoaderEvent::toString() const {
    std::string text = "[BatchLoaderEvent type=\"" + type() + "\" progress=" + formatNumber(progress_);
    if (!itemId_.empty()) text += " id=\"" + itemId_ + "\" address=\"" + address_ + "\"";
    if (!message_.empty()) text += " message=\"" + message_ + "\"";
    return text + "]";
}

}  // namespace platform
