/*
 * Keeps secrets in a plain map, so they last no longer than the store object.
 */
#include "tests/support/MemorySecretStore.h"

namespace testsupport {

std::optional<std::string> MemorySecretStore::load(const std::string& name) {
    const auto it = secrets.find(name);
    if (it == secrets.end()) return std::nullopt;
    return it->second;
}

bool MemorySecretStore::save(const std::string& name, const std::string& secret, std::string& error) {
    // Refused before the map is touched, so an earlier secret of that name survives.
    if (failSaves) {
        error = "saves fail";
        return false;
    }
    secrets[name] = secret;
    return true;
}

// Removing an unknown name succeeds too, and failSaves has no effect here.
bool MemorySecretStore::remove(const std::string& name, std::string& error) {
    secrets.erase(name);
    return true;
}

}  // namespace testsupport
