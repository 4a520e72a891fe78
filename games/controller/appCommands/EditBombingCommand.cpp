#include "games/controller/appCommands/EditBombingCommand.h"

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void EditBombingCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!config) {
        log.error("no configuration model: nothing to edit");
        return;
    }
    std::shared_ptr<SpotVO> spot;
    if (const auto* given = note.bodyAs<std::shared_ptr<SpotVO>>(AppConsts::EDIT_BOMBING); given && *given) {
        // A copy of the configured spot carrying a supplied bombing, or the configured spot itself.
        spot = config->getSpotBySpotId((*given)->id);
        if (spot) {
            spot->bombingVO = (*given)->bombingVO;
            spot->bitmap = (*given)->bitmap;
        }
    } else if (const auto* bombing = note.bodyAs<std::shared_ptr<BombingVO>>(AppConsts::EDIT_BOMBING);
               bombing && *bombing) {
        spot = config->getSpotBySpotId((*bombing)->spotId);
        if (spot) {
            spot->bombingVO = *bombing;
            // A picture an earlier edit left on the spot is another bombing's: this one's is loaded.
            spot->bitmap = nullptr;
            spot->bitmapData = nullptr;
        }
    } else {
        log.warn("EDIT_BOMBING without a spot or a bombing: nothing to edit");
        return;
    }
    if (!spot) {
        log.error("EDIT_BOMBING for a spot the configuration does not know: nothing to edit");
        return;
    }
    config->setSpot(spot);
    sendNotification(AppConsts::PREPARE_PAINT);
}

}  // namespace games
