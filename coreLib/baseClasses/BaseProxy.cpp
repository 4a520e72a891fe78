/*
 * Hands the model's data to the framework, or an empty JSON object without any.
 */
#include "coreLib/baseClasses/BaseProxy.h"

#include <nlohmann/json.hpp>

namespace corelib {

BaseProxy::BaseProxy(std::string name, std::any data)
    : Proxy(std::move(name), data.has_value() ? std::move(data) : std::any(nlohmann::json::object())) {}

}  // namespace corelib
