#include "platform/system/SystemInfo.h"

namespace platform {

namespace {
constexpr const char* kVersionNumbers = "0,1,0,0";
}

std::string SystemInfo::versionTextFor(Edition edition, const std::string& hostCode) {
    switch (edition) {
        case Edition::Android:
            return std::string("AND ") + kVersionNumbers;
        case Edition::IOS:
            return std::string("IOS ") + kVersionNumbers;
        case Edition::Web:
            break;
    }
    return hostCode + " " + kVersionNumbers;
}

}  // namespace platform
