#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/log/Logger.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StoreBackend.h"

namespace platform {

// The local key-value stores of the program (a Runtime service). A store is loaded from the backend
// when it is first opened and is the same object for the rest of the run, so every part that opens
// it sees the others' changes.
class LocalStorage {
public:
    explicit LocalStorage(std::shared_ptr<StoreBackend> backend);

    // The store of the name at the path ("/" and "" are the same), or null (logged) for a name or
    // path that StoreLocation refuses. Stored bytes that cannot be read or decoded are logged, set
    // aside by the backend, and the store starts empty; when they cannot be set aside, the store is
    // kept in memory only, so that no flush replaces them.
    std::shared_ptr<KeyValueStore> open(const std::string& name, const std::string& path = "/");

private:
    std::shared_ptr<KeyValueStore> load(const StoreLocation& location);

    Logger log{"platform.storage::LocalStorage"};
    std::shared_ptr<StoreBackend> backend_;
    std::map<std::string, std::shared_ptr<KeyValueStore>> open_;  // by location key
};

}  // namespace platform
