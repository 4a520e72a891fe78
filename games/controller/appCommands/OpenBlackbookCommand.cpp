/*
 * Splits on the page number: none, zero or a negative one reloads the writer's bombings from page
 * 1 under the wait box, while a positive one moves the model to that page and announces it if the
 * model already holds it.
 */
#include "games/controller/appCommands/OpenBlackbookCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingsProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void OpenBlackbookCommand::execute(const platform::Notification& note) {
    auto bombings = facade()->retrieveProxy<BombingsProxy>(AppConsts::BOMBINGS_PROXY);
    if (!bombings) return log.error("no gallery model");
    const int* body = note.bodyAs(AppConsts::OPEN_BLACKBOOK, log);
    const int page = body ? *body : 0;
    if (page <= 0) {
        bombings->bombingPage = 1;
        sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                         std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGES));
        bombings->loadMyBombings();
        return;
    }
    // Set before the lookup, because the getter takes no page and answers from the model's state.
    bombings->bombingPage = page;
    if (bombings->getCurrentMyBombingPage()) sendNotification(AppConsts::BLACKBOOK_LOADED);
}

}  // namespace games
