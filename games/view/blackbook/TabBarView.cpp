/*
 * Turns the drawn tab clips into a group with one highlight: initialize() pairs each clip it finds
 * with its gallery type, a click goes through tabClicked() to a notification, and setTab() moves
 * the highlight. Marking a tab and asking for its gallery are separate, as setTab() itself sends
 * nothing. initialize() has to come before setTab(), which knows no types until then.
 */
#include "games/view/blackbook/TabBarView.h"

#include "coreLib/events/ViewToMediatorNotificationEvent.h"
#include "games/consts/AppConsts.h"
#include "platform/display/MouseEvent.h"

namespace games {

namespace {
constexpr int kNormalFrame = 1;
constexpr int kSelectedFrame = 2;
}  // namespace

TabBarView::TabBarView() {
    log = platform::Logger("games.view.blackbook::TabBarView");
}

void TabBarView::initialize() {
    const std::pair<const char*, const char*> drawn[] = {{"btnBest", AppConsts::GALLERY_BEST},
                                                         {"btnLatest", AppConsts::GALLERY_LATEST},
                                                         {"btnRandom", AppConsts::GALLERY_RANDOM},
                                                         {"btnBotd", AppConsts::GALLERY_BOTD},
                                                         {"btnBotw", AppConsts::GALLERY_BOTW}};
    for (const auto& [name, type] : drawn) {
        auto tab = getChild<platform::MovieClip>(name);
        if (!tab) {
            log.error("the tab bar's art lacks {0}: the gallery \"{1}\" has no tab", name, type);
            continue;
        }
        tab->setButtonMode(true);
        tab->setUseHandCursor(true);
        tab->setMouseChildren(false);
        tab->gotoAndStop(kNormalFrame);
        tab->addEventListener(platform::MouseEvent::CLICK,
                              [this, id = std::string(type)](platform::Event&) { tabClicked(id); });
        tabs_.emplace_back(type, std::move(tab));
    }
    // Dropping the subscription makes this run once, so a bar that returns to the stage keeps its
    // tab. Just the highlight is set here; no gallery is requested.
    stageListener_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) {
        stageListener_.reset();
        setTab(AppConsts::GALLERY_LATEST);
    });
}

void TabBarView::setTab(const std::string& type) {
    // A type counts as known if its clip was found: without btnBotw in the art, GALLERY_BOTW
    // leaves selected_ and the frames as they were.
    bool known = false;
    for (const auto& tab : tabs_)
        known = known || tab.first == type;
    if (!known) return;
    selected_ = type;
    for (const auto& [id, tab] : tabs_)
        tab->gotoAndStop(id == type ? kSelectedFrame : kNormalFrame);
}

void TabBarView::tabClicked(const std::string& type) {
    dispatchEvent(corelib::ViewToMediatorNotificationEvent(AppConsts::OPEN_HALL_OF_FAME, {}, type));
    setTab(type);
}

}  // namespace games
