/*
 * Picks the byte limit from the kind of batch item and the pixel limit from the form of the
 * address.
 */
#include "platform/assets/AssetLimits.h"

#include "platform/assets/AssetAddress.h"

namespace platform {

std::size_t AssetLimits::bytesFor(BatchItem::Kind kind) {
    switch (kind) {
        case BatchItem::Kind::Picture:
            return kPictureBytes;
        case BatchItem::Kind::Sound:
            return kTrackBytes;
        case BatchItem::Kind::Xml:
        case BatchItem::Kind::Package:
        case BatchItem::Kind::Text:
            break;
    }
    return kContentBytes;
}

long long AssetLimits::pixelsFor(const std::string& address) {
    // A server path such as "/pictures/1.png" is tested separately, because parse() refuses it as
    // an absolute path and it would otherwise get the larger content limit.
    const bool serverPath = !address.empty() && address[0] == '/';
    return serverPath || AssetAddress::parse(address).kind() == AssetAddress::Kind::Remote ? kRemotePixels
                                                                                           : kContentPixels;
}

}  // namespace platform
