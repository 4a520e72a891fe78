/*
 * Decodes a JPEG in memory to RGBA through one decoder handle: the header gives the dimensions,
 * these are checked against maxPixels, and only then is the pixel buffer allocated and filled.
 */
#include "platform/host/native/TurboJpegDecoding.h"

#include <turbojpeg.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// Lets unique_ptr free the handle on every return path; it is not called when the handle is null.
struct HandleCloser {
    void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

ImageDecoder::Result TurboJpegDecoding::decode(const std::uint8_t* data, std::size_t size,
                                               long long maxPixels) {
    const std::unique_ptr<void, HandleCloser> handle(tjInitDecompress());
    if (!handle) return {nullptr, std::string("can't decode the picture (") + tjGetErrorStr2(nullptr) + ")"};
    // Copies the message while the handle is still open, since the error text belongs to the
    // handle.
    const auto failure = [&](const char* what) {
        return ImageDecoder::Result{nullptr, std::string(what) + " (" + tjGetErrorStr2(handle.get()) + ")"};
    };
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colourspace) != 0)
        return failure("not a JPEG picture");
    if (width <= 0 || height <= 0) return {nullptr, "not a JPEG picture (no pixels)"};
    if (std::string why = ImageDecoder::sizeRefusal(width, height, maxPixels); !why.empty())
        return {nullptr, why};
    // Four bytes per pixel, so 640 x 480 takes 1,228,800 bytes; widening before multiplying keeps
    // a large picture's product from overflowing int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // A warning (data cut short, say) still gives the picture, as far as it goes.
    if (tjDecompress2(handle.get(), data, static_cast<unsigned long>(size), rgba.data(), width, 0, height,
                      TJPF_RGBA, TJFLAG_LIMITSCANS) != 0 &&
        tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return failure("can't decode the picture");
    return {ImageDecoder::fromRgba(width, height, rgba.data()), {}};
}

}  // namespace platform
