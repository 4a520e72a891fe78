#pragma once

#include <string>

#include "platform/log/Logger.h"
#include "platform/mvc/Proxy.h"
#include "games/consts/AppConsts.h"

namespace games {

// Registered as "ASSET_PROXY": loads the configuration file and the asset packages in one weighted batch.
class AssetsProxy : public platform::Proxy {
public:
    explicit AssetsProxy(std::string name = AppConsts::ASSET_PROXY) : Proxy(std::move(name)) {}

protected:
    platform::Logger log{"games.model::AssetsProxy"};
};

}  // namespace games
