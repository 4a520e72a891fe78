/*
 * Opens stores so that one location is loaded once and shared. A request passes through
 * StoreLocation, whose key indexes open_; only an empty slot there leads to load, which turns the
 * backend's bytes into values through StoreFormat. A store is handed the backend it came from,
 * unless unreadable bytes are still in place.
 */
#include "platform/storage/LocalStorage.h"

#include "platform/storage/StoreFormat.h"

namespace platform {

LocalStorage::LocalStorage(std::shared_ptr<StoreBackend> backend) : backend_(std::move(backend)) {}

std::shared_ptr<KeyValueStore> LocalStorage::open(const std::string& name, const std::string& path) {
    std::string error;
    const auto location = StoreLocation::of(name, path, &error);
    if (!location) {
        log.error("can't open store: {0}", error);
        return nullptr;
    }
    // The key joins the kept folders, so "/a/b" and "a//b/" share a slot. A new slot starts null
    // and is filled at once, since load never returns null.
    auto& store = open_[location->key()];
    if (!store) store = load(*location);
    return store;
}

std::shared_ptr<KeyValueStore> LocalStorage::load(const StoreLocation& location) {
    std::string bytes, error;
    switch (backend_->load(location, bytes, error)) {
        case StoreBackend::LoadResult::Missing:
            return std::make_shared<KeyValueStore>(location, backend_);
        case StoreBackend::LoadResult::Loaded:
            if (auto values = StoreFormat::decode(bytes, error))
                return std::make_shared<KeyValueStore>(location, backend_, std::move(*values));
            break;
        case StoreBackend::LoadResult::Failed:
            break;
    }
    // Reached when reading failed or decoding gave none; error then holds the cause.
    std::string where, moveError;
    if (backend_->setAside(location, where, moveError)) {
        log.error("store {0} can't be read ({1}); it was moved to {2} and starts empty", location.key(),
                  error, where);
        return std::make_shared<KeyValueStore>(location, backend_);
    }
    log.error("store {0} can't be read ({1}) nor moved aside ({2}); it starts empty and is not written",
              location.key(), error, moveError);
    return std::make_shared<KeyValueStore>(location, nullptr);
}

}  // namespace platform
