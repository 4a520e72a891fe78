/*
 * Runs one picture load at a time and reports its end as an event. load() clears the old state and
 * stores the fetch's hold. arrived() then decodes the bytes, adds the bitmap as child and
 * dispatches, or falls through to the error event with the fetch's or the decoder's reason.
 */
#include "platform/assets/PictureLoader.h"

#include <cstdint>

#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/render/ImageDecoder.h"

namespace platform {

void PictureLoader::load(std::string address, LoaderContext context) {
    unload();
    address_ = std::move(address);
    context_ = context;
    // The hold is ours, so a replaced load or a gone loader is never called back.
    hold_ = AssetSources::fetch(address_, AssetLimits::kPictureBytes,
                                [this](AssetSource::Result result) { arrived(std::move(result)); });
}

void PictureLoader::unload() {
    hold_.reset();
    if (content_) removeChild(content_);
    content_.reset();
}

void PictureLoader::arrived(AssetSource::Result result) {
    hold_.reset();
    std::string why = result.error;
    if (result.ok) {
        ImageDecoder::Result decoded =
            ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(result.bytes.data()),
                                 result.bytes.size(), AssetLimits::pixelsFor(address_));
        if (decoded.bitmap) {
            // content_ and the child are in place before the event, so a listener of "complete"
            // already finds the picture.
            content_ = std::make_shared<Bitmap>(std::move(decoded.bitmap));
            addChild(content_);
            dispatchEvent(Event(Event::COMPLETE));
            return;
        }
        why = decoded.error;
    }
    dispatchEvent(IOErrorEvent("\"" + address_ + "\": " + why));
}

}  // namespace platform
