/*
 * Declares a secret store for tests that stands in for a lasting one.
 */
#pragma once

#include <map>
#include <string>

#include "platform/storage/SecretStore.h"

namespace testsupport {

// Secrets in memory; `failSaves` makes every save fail.
class MemorySecretStore : public platform::SecretStore {
public:
    std::optional<std::string> load(const std::string& name) override;
    bool save(const std::string& name, const std::string& secret, std::string& error) override;
    bool remove(const std::string& name, std::string& error) override;

    // Open to tests, which can put secrets in beforehand or look at what was saved.
    std::map<std::string, std::string> secrets;
    // Read at every save, so a test can change it midway.
    bool failSaves = false;
};

}  // namespace testsupport
