#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/system/Edition.h"

namespace platform {

// How this run was started: the address the program was loaded from, the start parameters of the
// embedding page or launcher (a parameter that is absent differs from one that is empty) and the
// edition.
class StartInfo {
public:
    StartInfo() = default;
    StartInfo(std::string loadAddress, std::map<std::string, std::string> parameters, Edition edition)
        : loadAddress_(std::move(loadAddress)), parameters_(std::move(parameters)), edition_(edition) {}

    const std::string& loadAddress() const { return loadAddress_; }
    const std::map<std::string, std::string>& parameters() const { return parameters_; }
    std::optional<std::string> parameter(const std::string& key) const;
    bool hasParameter(const std::string& key) const { return parameters_.count(key) != 0; }
    Edition edition() const { return edition_; }

private:
    std::string loadAddress_;
    std::map<std::string, std::string> parameters_;
    Edition edition_ = Edition::Web;
};

}  // namespace platform
