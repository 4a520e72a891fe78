#include "platform/system/Edition.h"

namespace platform {

const char* editionName(Edition edition) {
    switch (edition) {
        case Edition::Android:
            return "android";
        case Edition::IOS:
            return "ios";
        case Edition::Web:
            break;
    }
    return "web";
}

std::optional<Edition> parseEdition(std::string_view name) {
    if (name == "web") return Edition::Web;
    if (name == "android") return Edition::Android;
    if (name == "ios") return Edition::IOS;
    return std::nullopt;
}

}  // namespace platform
