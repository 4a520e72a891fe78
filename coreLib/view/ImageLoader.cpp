/*
 * Shows one picture through a child loader and reports the outcome as its own events. A load ends
 * either in completed(), which smooths the picture, applies the target rectangle and announces
 * completion, or in the error listener, which passes the failure on.
 */
#include "coreLib/view/ImageLoader.h"

#include "platform/assets/IOErrorEvent.h"

namespace corelib {

ImageLoader::ImageLoader(std::string address, std::optional<platform::LoaderContext> context,
                         std::optional<platform::Rectangle> size)
    : size_(std::move(size)) {
    addChild(loader_);
    // The child is ours alone, so its listeners never outlive this.
    loader_->addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { completed(); });
    loader_->addEventListener<platform::IOErrorEvent>(platform::IOErrorEvent::IO_ERROR,
                                                      [this](platform::IOErrorEvent& e) {
                                                          log.trace("ioErrorHandler: {0}", e);
                                                          dispatchEvent(e);
                                                      });
    // Comes last, so both listeners are in place before a load starts; an empty address leaves the
    // loader idle until load().
    if (!address.empty()) load(std::move(address), context);
}

void ImageLoader::load(std::string address, std::optional<platform::LoaderContext> context) {
    platform::LoaderContext used = context.value_or(platform::LoaderContext{});
    // Set on a copy, so a caller's false is overridden while their own context stays unchanged.
    used.checkPolicyFile = true;
    loader_->load(std::move(address), used);
}

std::shared_ptr<platform::DisplayObject> ImageLoader::getContent() const {
    return loader_->content();
}

void ImageLoader::unload() {
    loader_->unload();
}

void ImageLoader::completed() {
    loader_->content()->setSmoothing(true);
    // Applied before the event goes out, so that listeners see the final place and size.
    if (size_) {
        setX(size_->x);
        setY(size_->y);
        setWidth(size_->width);
        setHeight(size_->height);
    }
    dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

}  // namespace corelib
