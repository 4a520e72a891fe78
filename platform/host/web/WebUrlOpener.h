#pragma once

#include "platform/system/UrlOpener.h"

namespace platform {

// Opens addresses in the browser: in the named window ("_blank" a new one, without a link back to the
// game's page).
class WebUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& address, const std::string& target) override;
};

}  // namespace platform
