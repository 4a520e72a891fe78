/*
 * Hands the notification's type to the server model as the save type, so that the choice outlives
 * this command; without the model an error is logged.
 */
#include "games/controller/appCommands/SaveCurrentImagePrepareCommand.h"

#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void SaveCurrentImagePrepareCommand::execute(const platform::Notification& note) {
    log.trace("execute {0} {1}", note.name(), note.type());
    if (const auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY))
        server->setSaveType(note.type());
    else
        log.error("no server model: the save type is not kept");
}

}  // namespace games
