/*
 * Passes the bombing in the notification on to the server model, without asking the writer to
 * confirm.
 */
#include "games/controller/appCommands/DeleteBombingCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void DeleteBombingCommand::execute(const platform::Notification& note) {
    const auto* bombing = note.bodyAs(AppConsts::DELETE_BOMBING, log);
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    // The body itself holds a pointer, so both levels are checked before the double dereference
    // below.
    if (!bombing || !*bombing || !server) {
        log.error("{0} without a bombing or without the server model", note.name());
        return;
    }
    server->deleteBombing(**bombing);
}

}  // namespace games
