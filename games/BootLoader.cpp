/*
 * Loads one package through a one-item batch and turns the batch's completion into a yes or no for
 * the caller.
 */
#include "games/BootLoader.h"

namespace games {

void BootLoader::load(std::function<void(bool loaded)> done) {
    batch_.add(ADDRESS, "boot", 1, platform::BatchItem::Kind::Package);
    batch_.addEventListener(platform::Event::COMPLETE, [this, done = std::move(done)](platform::Event&) {
        // Completion also comes when the item failed, so success means an empty failure list.
        const bool loaded = batch_.failedItems().empty();
        if (!loaded)
            log.error("the boot package \"{0}\" did not load: the program starts without its art", ADDRESS);
        if (done) done(loaded);
    });
    batch_.start();
}

}  // namespace games
