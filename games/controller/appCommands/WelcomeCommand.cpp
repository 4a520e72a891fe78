/*
 * Chooses between the career screen, the name entry and the main menu with a login, based on the
 * configured mode and the login data held by the server model.
 */
#include "games/controller/appCommands/WelcomeCommand.h"

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void WelcomeCommand::execute(const platform::Notification& note) {
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!server || !config) {
        log.error("{0} without the server or the configuration model", note.name());
        return;
    }
    const auto login = server->getLoginData();
    // The mode is tested before the login, so stored credentials change nothing in these two
    // modes.
    if (config->isModeNoLogin() || config->isModeVideo()) {
        sendNotification(AppConsts::OPEN_CAREER);
        return;
    }
    // Without login data the name comes from the server model itself; a login that lacks a
    // password supplies its own name below.
    if (!login) {
        sendNotification(AppConsts::ENTER_USERNAME, nlohmann::json{{"username", server->username()}});
        return;
    }
    if (login->password.empty()) {
        sendNotification(AppConsts::ENTER_USERNAME, nlohmann::json{{"username", login->username}});
        return;
    }
    // The menu is requested before the login, so opening it does not wait for the login's result.
    sendNotification(AppConsts::OPEN_MAIN_MENU);
    sendNotification(AppConsts::LOGIN,
                     nlohmann::json{{"username", login->username}, {"password", login->password}});
}

}  // namespace games
