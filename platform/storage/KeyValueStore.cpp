/*
 * Keeps a store's values in one record and hands its encoded form to the backend on flush.
 */
#include "platform/storage/KeyValueStore.h"

#include "platform/storage/StoreFormat.h"

namespace platform {

KeyValueStore::KeyValueStore(StoreLocation location, std::shared_ptr<StoreBackend> backend, Values values)
    : location_(std::move(location)), backend_(std::move(backend)), values_(std::move(values)) {}

void KeyValueStore::set(const std::string& key, StoreValue value) {
    if (value.isAbsent())
        remove(key);
    else
        values()[key] = std::move(value);
}

StoreValue* KeyValueStore::find(const std::string& key) {
    auto it = values().find(key);
    // Callers of values() can leave absent entries in the record, so finding the key isn't enough.
    return it == values().end() || it->second.isAbsent() ? nullptr : &it->second;
}

bool KeyValueStore::flush() {
    if (!backend_) {
        log.warn("store {0} is kept in memory only: not written", location_.key());
        return false;
    }
    std::string error;
    // The values are only read here, so a failed save loses nothing and flush can be called again.
    if (!backend_->save(location_, StoreFormat::encode(values()), error)) {
        log.warn("store {0} not written: {1}", location_.key(), error);
        return false;
    }
    return true;
}

}  // namespace platform
