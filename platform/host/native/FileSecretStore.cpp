/*
 * Keeps named secrets in one JSON file. Nothing is cached between calls: save and remove change
 * the map just read from the file and write it back whole through AtomicFile, so a failed read
 * stops them before the file is touched.
 */
#include "platform/host/native/FileSecretStore.h"

#include <nlohmann/json.hpp>

#include "platform/host/native/AtomicFile.h"

namespace platform {

FileSecretStore::FileSecretStore(std::filesystem::path file) : file_(std::move(file)) {
    // A write cut short leaves a temporary file that may hold a password.
    AtomicFile::removeLeftovers(file_.parent_path(), file_.filename().string());
}

std::optional<std::map<std::string, std::string>> FileSecretStore::read(std::string& error) const {
    std::string bytes;
    switch (AtomicFile::read(file_, bytes, error)) {
        // No file yet means an empty store, not an error, so the first save can make it.
        case AtomicFile::ReadResult::Missing:
            return std::map<std::string, std::string>{};
        case AtomicFile::ReadResult::Failed:
            return std::nullopt;
        case AtomicFile::ReadResult::Read:
            break;
    }
    // With exceptions off, a parse error gives a discarded value, which the next test catches.
    const auto json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "the secrets file " + file_.string() + " is no JSON object";
        return std::nullopt;
    }
    std::map<std::string, std::string> secrets;
    // Only strings count as secrets; a number under some name is passed over and so is gone after
    // the next write.
    for (const auto& [name, value] : json.items())
        if (value.is_string()) secrets[name] = value.get<std::string>();
    return secrets;
}

bool FileSecretStore::write(const std::map<std::string, std::string>& secrets, std::string& error) const {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, secret] : secrets)
        json[name] = secret;
    // Bytes that aren't UTF-8 become the replacement character; by default dump would throw on
    // them.
    return AtomicFile::write(file_, json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                             error);
}

std::optional<std::string> FileSecretStore::load(const std::string& name) {
    std::string error;
    const auto secrets = read(error);
    // An unreadable file and an unknown name both give none, but only the first is logged.
    if (!secrets) {
        log.error("can't read the secrets: {0}", error);
        return std::nullopt;
    }
    const auto it = secrets->find(name);
    if (it == secrets->end()) return std::nullopt;
    return it->second;
}

bool FileSecretStore::save(const std::string& name, const std::string& secret, std::string& error) {
    if (!isValidName(name)) {
        error = "a secret's name may hold only letters, digits, '.', '_' and '-'";
        return false;
    }
    // A damaged file is not overwritten: other secrets may still be rescued from it.
    auto secrets = read(error);
    if (!secrets) return false;
    (*secrets)[name] = secret;
    return write(*secrets, error);
}

bool FileSecretStore::remove(const std::string& name, std::string& error) {
    auto secrets = read(error);
    if (!secrets) return false;
    // A name that isn't stored counts as removed, and the file isn't rewritten.
    if (secrets->erase(name) == 0) return true;
    return write(*secrets, error);
}

}  // namespace platform
