#pragma once

#include <cstddef>
#include <string>

#include "platform/assets/BatchItem.h"

namespace platform {

// How large a loaded file may be, by what it is, so no server and no file can make us hold more than
// its kind needs: a longer answer fails its load ("the answer is larger than the limit of N bytes").
// Pictures from a server have a pixel limit of their own, below that of the content's pictures, as a
// page of them is decoded at once.
class AssetLimits {
public:
    static constexpr std::size_t kPictureBytes = 16u << 20;
    static constexpr std::size_t kTrackBytes = 32u << 20;    // a music track or a sound
    static constexpr std::size_t kContentBytes = 64u << 20;  // a package, the configuration, a text
    static constexpr long long kRemotePixels = 2048LL * 2048LL;
    static constexpr long long kContentPixels = 4096LL * 4096LL;

    AssetLimits() = delete;

    static std::size_t bytesFor(BatchItem::Kind kind);
    // kRemotePixels for what comes from a server (an http(s) address or a server path), else
    // kContentPixels.
    static long long pixelsFor(const std::string& address);
};

}  // namespace platform
