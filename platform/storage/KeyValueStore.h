#pragma once

#include <memory>
#include <string>

#include "platform/log/Logger.h"
#include "platform/storage/StoreBackend.h"
#include "platform/storage/StoreLocation.h"
#include "platform/storage/StoreValue.h"

namespace platform {

// One named local store: values by key, kept in memory and written out as a whole by flush(). Changes
// stay in memory until the next flush; a failed flush keeps them for a later one.
class KeyValueStore {
public:
    using Values = StoreValue::Record;

    // A store without a backend is kept in memory only: every flush fails.
    KeyValueStore(StoreLocation location, std::shared_ptr<StoreBackend> backend, Values values = {});

    const StoreLocation& location() const { return location_; }

    // The stored value, absent when the key holds none.
    const StoreValue& get(const std::string& key) const { return values_.get(key); }
    bool has(const std::string& key) const { return !get(key).isAbsent(); }
    // Setting absent removes the key.
    void set(const std::string& key, StoreValue value);
    void remove(const std::string& key) { values().erase(key); }
    // The held value for changes in place (a list that grows), or null when the key holds none. The
    // pointer stays valid until the key is removed.
    StoreValue* find(const std::string& key);
    // All values, for changes in place; absent ones count as not stored.
    Values& values() { return *values_.record(); }
    const Values& values() const { return *values_.record(); }

    // Writes every value, replacing what was stored. False when they could not be written for good
    // (the reason is logged); what is stored is never left half written.
    bool flush();

private:
    Logger log{"platform.storage::KeyValueStore"};
    StoreLocation location_;
    std::shared_ptr<StoreBackend> backend_;
    StoreValue values_;  // always a record
};

}  // namespace platform
