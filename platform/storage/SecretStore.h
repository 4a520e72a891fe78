#pragma once

#include <optional>
#include <string>

namespace platform {

// The platform's protected storage for secrets (a Runtime service): a stored login's password. A
// secret is kept under a name of letters, digits, '.', '_' and '-'; it is never logged. Every call
// finishes before it returns.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret stored under the name (empty text counts as stored), or none.
    virtual std::optional<std::string> load(const std::string& name) = 0;
    // Replaces the secret; false (error says why, without the secret) when it was not stored.
    virtual bool save(const std::string& name, const std::string& secret, std::string& error) = 0;
    virtual bool remove(const std::string& name, std::string& error) = 0;

    // Names that a store may keep.
    static bool isValidName(const std::string& name);
};

}  // namespace platform
