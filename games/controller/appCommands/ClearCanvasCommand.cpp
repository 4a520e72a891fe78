#include "games/controller/appCommands/ClearCanvasCommand.h"

#include "games/consts/AppConsts.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/SpotVO.h"
#include "platform/mvc/Facade.h"

namespace games {

void ClearCanvasCommand::execute(const platform::Notification& note) {
    log.trace("execute {0}", note.name());
    const auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    const auto spot = config ? config->getSpot() : nullptr;
    if (!spot) return;
    // The cleared canvas is a new drawing: its next save makes a new bombing.
    spot->bombingVO = nullptr;
    spot->bitmap = nullptr;
    spot->bitmapData = nullptr;
}

}  // namespace games
