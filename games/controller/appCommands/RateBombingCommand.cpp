/*
 * Passes a bombing on to the server model for rating, but only for a logged-in writer; anyone else
 * gets a message box and nothing is sent.
 */
#include "games/controller/appCommands/RateBombingCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void RateBombingCommand::execute(const platform::Notification& note) {
    const auto* bombing = note.bodyAs(AppConsts::RATE_BOMBING, log);
    auto server = facade()->retrieveProxy<ServerProxy>(AppConsts::SERVER_PROXY);
    // The body is a pointer to a shared pointer, so both levels are tested; the double dereference
    // at the end relies on it.
    if (!bombing || !*bombing || !server) {
        log.error("{0} without a bombing or without the server model", note.name());
        return;
    }
    if (!server->isLoggedIn()) {
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(T::RATE_NOT_POSSIBLE, false, true, true));
        return;
    }
    server->rateBombing(**bombing);
}

}  // namespace games
