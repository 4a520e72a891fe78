/*
 * Starts a login with the name and password in the notification: it announces the attempt unless
 * told to be silent, puts both into the server model and then calls its logout. The outcome is not
 * handled here.
 */
#include "games/controller/appCommands/LoginCommand.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "coreLib/utils/JsonValues.h"
#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void LoginCommand::execute(const platform::Notification& note) {
    const auto* body = note.bodyAs(AppConsts::LOGIN, log);
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!body || !body->is_object() || !server) {
        log.error("{0} without credentials or without the server model", note.name());
        return;
    }
    const std::string username = corelib::JsonValues::textOf(*body, "username");
    const std::string password = corelib::JsonValues::textOf(*body, "password");
    const auto silent = body->find("silent");
    // Only a boolean true suppresses the message; a missing "silent", the text "true" or the
    // number 1 still shows it.
    if (silent == body->end() || !silent->is_boolean() || !silent->get<bool>())
        sendNotification(
            AppConsts::SHOW_INFO_MESSEAGE,
            std::make_shared<InfoMessageVO>(T::fill(T::AUTO_LOGIN_MESSAGE, {{"%USERNAME%", username}})));
    // Both are set before the logout, because the call below passes no credentials along.
    server->setUsername(username);
    server->setPassword(password);
    // Every login starts with a logout; the login request follows its answer.
    server->logout(true, false);
}

}  // namespace games
