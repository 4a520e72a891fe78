#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Named settings of the installation (addresses, the log viewer's host, keys), so that none is built
// into the code. The program reads them from "settings.json" in the content folder and from the
// command line; a missing setting means the feature stays off or uses its documented default.
class Settings {
public:
    std::optional<std::string> get(const std::string& key) const;
    std::string get(const std::string& key, const std::string& fallback) const;
    void set(const std::string& key, std::string value) { values_[key] = std::move(value); }
    // Merges a flat JSON object of texts (numbers and flags are taken as their text). Returns false,
    // and changes nothing, for text that is not such an object; error then says why.
    bool mergeJson(std::string_view json, std::string* error = nullptr);
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace platform
