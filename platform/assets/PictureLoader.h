#pragma once

#include <memory>
#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/assets/LoaderContext.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// Loads one picture (PNG or JPEG) from a content path or an http(s) address, through the run's
// AssetSources as the batch loader does, and shows it as its only child, a Bitmap. A picture file
// beyond AssetLimits::kPictureBytes fails, and so does one of more pixels than its limit (a server's
// pictures have a lower one, AssetLimits::pixelsFor), from its header.
//
// Events, on a later turn than load(): "complete" once the picture is shown, or "ioError"
// (IOErrorEvent: the address and why) when it could not be fetched or decoded; then it stays empty.
// One load at a time: load() and unload() drop the picture shown and the load still running, which
// reports nothing any more.
class PictureLoader : public DisplayObjectContainer {
public:
    void load(std::string address, LoaderContext context = {});
    void unload();

    // The picture shown; null until a load has completed.
    const std::shared_ptr<Bitmap>& content() const { return content_; }
    // The address and context of the last load.
    const std::string& address() const { return address_; }
    const LoaderContext& context() const { return context_; }

private:
    void arrived(AssetSource::Result result);

    std::string address_;
    LoaderContext context_;
    AssetSource::Hold hold_;
    std::shared_ptr<Bitmap> content_;
};

}  // namespace platform
