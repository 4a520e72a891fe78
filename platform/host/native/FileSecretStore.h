#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/log/Logger.h"
#include "platform/storage/SecretStore.h"

namespace platform {

// Secrets in one file readable by the user alone (mode 0600, in a folder of mode 0700), as JSON
// {name: secret}, replaced as a whole by every change. It stands in for the desktop's keyring: the
// Secret Service needs a session bus and a running keyring daemon, which headless hosts lack. Made,
// it removes the temporary file of a write cut short.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(std::filesystem::path file);

    std::optional<std::string> load(const std::string& name) override;
    bool save(const std::string& name, const std::string& secret, std::string& error) override;
    bool remove(const std::string& name, std::string& error) override;

    const std::filesystem::path& file() const { return file_; }

private:
    // The secrets stored now; none (error says why) when the file can't be read or decoded.
    std::optional<std::map<std::string, std::string>> read(std::string& error) const;
    bool write(const std::map<std::string, std::string>& secrets, std::string& error) const;

    Logger log{"platform.host.native::FileSecretStore"};
    std::filesystem::path file_;
};

}  // namespace platform
