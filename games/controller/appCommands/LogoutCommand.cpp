#include "games/controller/appCommands/LogoutCommand.h"

#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "platform/mvc/Facade.h"

namespace games {

void LogoutCommand::execute(const platform::Notification& note) {
    if (auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY))
        server->logout(false, true);
    else
        log.error("{0} without the server model", note.name());
    // The welcome screen does not wait for the server.
    sendNotification(AppConsts::OPEN_WELCOME);
}

}  // namespace games
