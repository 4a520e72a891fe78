/*
 * Points the gallery model at a type and a page, then either announces the page from the model's
 * cache or starts a load under the wait box.
 */
#include "games/controller/appCommands/OpenHallOfFameCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingsProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void OpenHallOfFameCommand::execute(const platform::Notification& note) {
    auto bombings = facade()->retrieveProxy<BombingsProxy>(AppConsts::BOMBINGS_PROXY);
    if (!bombings) return log.error("no gallery model");
    // The type goes in before the page and the lookup, so both apply to the new gallery; an empty
    // type keeps the present one.
    if (!note.type().empty()) bombings->setGalleryType(note.type());
    const int* page = note.bodyAs(AppConsts::OPEN_HALL_OF_FAME, log);
    // No page, 0 or -3 all give page 1; 4 stays 4.
    bombings->bombingPage = page && *page > 1 ? *page : 1;
    if (bombings->getCurrentBombingPage()) {
        sendNotification(AppConsts::HALL_OF_FAME_LOADED);
        return;
    }
    sendNotification(AppConsts::SHOW_INFO_MESSEAGE, std::make_shared<InfoMessageVO>(T::LOAD_BOMBING_IMAGES));
    bombings->loadBombings();
}

}  // namespace games
