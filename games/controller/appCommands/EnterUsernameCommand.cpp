/*
 * Takes the name in the notification into the server model, both as the current writer and as the
 * stored login, then swaps the welcome screen for the main menu.
 */
#include "games/controller/appCommands/EnterUsernameCommand.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/JsonValues.h"
#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void EnterUsernameCommand::execute(const platform::Notification& note) {
    const auto* body = note.bodyAs(AppConsts::ENTER_USERNAME, log);
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!body || !body->is_object() || !body->contains("username") || !server) {
        log.error("{0} without a name or without the server model", note.name());
        return;
    }
    const std::string username = corelib::JsonValues::textOf(*body, "username");
    // The stored password belongs to the stored name only, letter for letter.
    const auto login = server->getLoginData();
    // With "Bob" stored, entering "bob" gives an empty password, and that is what gets saved
    // below. The stored login has to be read before that save.
    const std::string password = login && login->username == username ? login->password : "";
    server->setUsername(username);
    server->saveLoginData(username, password);
    server->setLoggedIn(true);
    sendNotification(AppConsts::CLOSE_WELCOME);
    sendNotification(AppConsts::OPEN_MAIN_MENU);
}

}  // namespace games
