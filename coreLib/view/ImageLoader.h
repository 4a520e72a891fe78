#pragma once

#include <memory>
#include <optional>
#include <string>

#include "coreLib/baseClasses/View.h"
#include "platform/assets/LoaderContext.h"
#include "platform/assets/PictureLoader.h"
#include "platform/geom/Rectangle.h"

namespace corelib {

// One picture from an address (a content path or an http(s) address), smoothed and, with a target
// rectangle, fitted to it: the loader itself moves to the rectangle's corner and scales so that its
// width and height are the rectangle's. Its only child is the picture loader that holds the picture.
//
// Events, from the ImageLoader itself and on a later turn than load(): "complete" once the picture is
// shown (read it with getContent), or the picture loader's "ioError" (platform::IOErrorEvent) passed
// on. A failure is logged at trace level and not retried; the loader then stays empty.
class ImageLoader : public View {
public:
    explicit ImageLoader(std::string address = "",
                         std::optional<platform::LoaderContext> context = std::nullopt,
                         std::optional<platform::Rectangle> size = std::nullopt);

    // Starts loading, replacing the picture shown and any load still running, whose picture never
    // comes. Without a context a fresh one is used; either way the load asks to read the pixels
    // (LoaderContext::checkPolicyFile), so the picture can be drawn into off-screen bitmaps.
    void load(std::string address, std::optional<platform::LoaderContext> context = std::nullopt);
    // The picture shown, or null until a load has completed.
    std::shared_ptr<platform::DisplayObject> getContent() const;
    // Removes the picture shown; a load still running is dropped as well.
    void unload();

    // The rectangle applied when a load completes; none leaves the place and scale alone. A change
    // takes effect at the next completed load.
    const std::optional<platform::Rectangle>& size() const { return size_; }
    void setSize(std::optional<platform::Rectangle> size) { size_ = std::move(size); }

private:
    void completed();

    std::optional<platform::Rectangle> size_;
    std::shared_ptr<platform::PictureLoader> loader_ = std::make_shared<platform::PictureLoader>();
    platform::Logger log{"coreLib.view::ImageLoader"};
};

}  // namespace corelib
