/*
 * Builds a share address from a setting, a fixed path and a link, and opens it. The link is a
 * bombing's own address when one is given or the replay is on screen, otherwise the image server's
 * base address.
 */
#include "games/controller/appCommands/ShareCommand.h"

#include <memory>

#include "coreLib/utils/Nets.h"
#include "games/consts/AppConsts.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingVO.h"
#include "platform/core/Runtime.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Settings.h"

namespace games {

void ShareCommand::execute(const platform::Notification& note) {
    const auto* settings = platform::Runtime::current().find<platform::Settings>();
    const std::optional<std::string> sharePage = settings ? settings->get(SHARE_PAGE_SETTING) : std::nullopt;
    // A missing setting and an empty one end alike, before any model is asked.
    if (!sharePage || sharePage->empty()) {
        log.warn("the setting \"{0}\" is missing: nothing is shared", SHARE_PAGE_SETTING);
        return;
    }
    const auto* given = note.bodyAs(AppConsts::SHARE, log);
    auto config = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    std::string link = AppConsts::IMAGE_SERVER_BASE_PATH();
    if ((given && *given) || (config && config->viewId() == AppConsts::VIEW_MOVIE)) {
        // An empty pointer in the body counts as none: on the replay screen the gallery's current
        // bombing steps in, and without one nothing is opened rather than the general link.
        std::shared_ptr<BombingVO> bombing = given ? *given : nullptr;
        if (!bombing)
            if (auto bombings = facade()->retrieveProxy<BombingsProxy>(AppConsts::BOMBINGS_PROXY))
                bombing = bombings->getCurrentBombing();
        if (!bombing) {
            log.warn("no bombing to share");
            return;
        }
        link = bombing->getBombingUrl();
    }
    corelib::Nets::getURL(*sharePage + SHARER_PATH + link);
}

}  // namespace games
