#pragma once

#include <string>
#include <vector>

#include "platform/system/UrlOpener.h"

namespace testsupport {

// Keeps every address it is asked to open; answers with `result`.
class RecordingUrlOpener : public platform::UrlOpener {
public:
    struct Call {
        std::string address;
        std::string target;
    };

    bool open(const std::string& address, const std::string& target) override;

    std::vector<Call> calls;
    bool result = true;
};

}  // namespace testsupport
