/*
 * Finds a start parameter by its exact key and returns a copy of its text.
 */
#include "platform/system/StartInfo.h"

namespace platform {

std::optional<std::string> StartInfo::parameter(const std::string& key) const {
    auto it = parameters_.find(key);
    if (it == parameters_.end()) return std::nullopt;
    return it->second;
}

}  // namespace platform
