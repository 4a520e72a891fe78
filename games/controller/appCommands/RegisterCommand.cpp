/*
 * Unpacks the registration form, a JSON object, into the server model's registration call; the
 * password and its confirmation are passed on side by side, not compared here.
 */
#include "games/controller/appCommands/RegisterCommand.h"

#include <nlohmann/json.hpp>

#include "coreLib/utils/JsonValues.h"
#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void RegisterCommand::execute(const platform::Notification& note) {
    const auto* body = note.bodyAs(AppConsts::REGISTER, log);
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    if (!body || !body->is_object() || !server) {
        // Logs the notification's name and not the body, which holds the passwords.
        log.error("{0} without the form or without the server model", note.name());
        return;
    }
    using corelib::JsonValues;
    server->registerUser(JsonValues::textOf(*body, "username"), JsonValues::textOf(*body, "email"),
                         JsonValues::textOf(*body, "password"),
                         JsonValues::textOf(*body, "passwordConfirmation"));
}

}  // namespace games
