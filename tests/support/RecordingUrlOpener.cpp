/*
 * Notes the calls in order and opens nothing itself.
 */
#include "tests/support/RecordingUrlOpener.h"

namespace testsupport {

bool RecordingUrlOpener::open(const std::string& address, const std::string& target) {
    calls.push_back({address, target});
    return result;
}

}  // namespace testsupport
