/*
 * Gives the word for an item's kind as used in the batch loader's log messages, or "?" for a value
 * outside the enum.
 */
#include "platform/assets/BatchItem.h"

namespace platform {

const char* BatchItem::kindName(Kind kind) {
    switch (kind) {
        case Kind::Xml:
            return "XML";
        case Kind::Package:
            return "package";
        case Kind::Picture:
            return "picture";
        case Kind::Sound:
            return "sound";
        case Kind::Text:
            return "text";
    }
    return "?";
}

}  // namespace platform
