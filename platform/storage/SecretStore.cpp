#include "platform/storage/SecretStore.h"

#include "platform/storage/StoreLocation.h"

namespace platform {

// The rule of store names: a name that can never become another path.
bool SecretStore::isValidName(const std::string& name) {
    return StoreLocation::of(name, "").has_value();
}

}  // namespace platform
