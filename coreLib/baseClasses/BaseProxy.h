#pragma once

#include <any>
#include <string>

#include "platform/log/Logger.h"
#include "platform/mvc/Proxy.h"

namespace corelib {

// Base of the game's models. Without data it hands the framework a fresh empty record (a JSON object),
// which reaches setData once during creation; a model that overrides setData ignores that first call.
class BaseProxy : public platform::Proxy {
public:
    explicit BaseProxy(std::string name = "", std::any data = {});

protected:
    platform::Logger log{"coreLib.baseClasses::BaseProxy"};
};

}  // namespace corelib
