#pragma once

#include <string>

#include "platform/system/Edition.h"

namespace platform {

// What the runtime reports about itself: the operating system's name and the version text, a platform
// code followed by version numbers ("AND 0,1,0,0"). The code tells the editions apart: "AND" and
// "IOS" for the phone editions, and for the web edition the host's own code, which holds neither.
class SystemInfo {
public:
    SystemInfo(std::string osName, std::string versionText)
        : osName_(std::move(osName)), versionText_(std::move(versionText)) {}

    // The version text of an edition running on a host whose own platform code is hostCode.
    static std::string versionTextFor(Edition edition, const std::string& hostCode);

    const std::string& osName() const { return osName_; }
    const std::string& versionText() const { return versionText_; }

private:
    std::string osName_;
    std::string versionText_;
};

}  // namespace platform
