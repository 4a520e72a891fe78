/*
 * Links the gallery screen with the models. Opening notifications set the view id and the mode,
 * loaded notifications pass the gallery model's current page to the view, and the cells' events go
 * out as notifications. The view's arrows use the same opening names as the menu, so a page number
 * in the body tells them apart. bombings_ and config_ are null until onRegister, hence the checks
 * before they are used.
 */
#include "games/view/blackbook/BlackbookMediator.h"

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/model/BombingsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/BombingPageVO.h"
#include "games/model/vo/InfoMessageVO.h"
#include "games/view/blackbook/BlackbookEvent.h"
#include "platform/mvc/Facade.h"

namespace games {

namespace {
constexpr std::int32_t kEmptyNoticeMs = 3000;

// The main menu and the tabs send no page number; the arrows send one.
bool hasPageNumber(const platform::Notification& note, const platform::NotificationName<int>& gallery) {
    // No body and page 0 mean the same here, so a page numbered 0 would count as a fresh opening.
    const int* page = note.bodyAs(gallery);
    return page && *page != 0;
}
}  // namespace

BlackbookMediator::BlackbookMediator(std::shared_ptr<BlackbookView> view)
    : BaseMediator(AppConsts::BLACKBOOK_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.blackbook::BlackbookMediator");
    listeners_.push_back(view_->listen<BlackbookEvent>(
        BlackbookEvent::SHOW, [this](BlackbookEvent& event) { showBombing(event.bombing); }));
    listeners_.push_back(view_->listen<BlackbookEvent>(BlackbookEvent::EDIT, [this](BlackbookEvent& event) {
        sendNotification(AppConsts::EDIT_BOMBING, event.bombing);
        // Keeps the cells and the page, because CLOSE_PAINT_VIEW_AFTER_EDIT shows this same screen
        // again.
        view_->hideWithoutDestroy();
    }));
    listeners_.push_back(view_->listen<BlackbookEvent>(BlackbookEvent::DELETE, [this](BlackbookEvent& event) {
        sendNotification(AppConsts::DELETE_BOMBING, event.bombing);
        // Asked for after the delete notification; a load started before it could still bring the
        // deleted bombing.
        if (bombings_) bombings_->loadMyBombings();
    }));
}

void BlackbookMediator::onRegister() {
    bombings_ = facade()->retrieveProxy<BombingsProxy>(AppConsts::BOMBINGS_PROXY);
    config_ = facade()->retrieveProxy<ConfigProxy>(AppConsts::CONFIG_PROXY);
    if (!bombings_ || !config_) log.error("the galleries need the gallery and the configuration model");
}

std::vector<std::string> BlackbookMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::OPEN_BLACKBOOK, AppConsts::OPEN_MAIN_MENU,
                               AppConsts::OPEN_HALL_OF_FAME, AppConsts::BLACKBOOK_LOADED,
                               AppConsts::HALL_OF_FAME_LOADED, AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT});
    return names;
}

void BlackbookMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    const std::string& name = note.name();
    // Handled ahead of the model check, so the screen can be hidden even when a model was not
    // found.
    if (name == AppConsts::OPEN_MAIN_MENU) return view_->hide();
    if (!bombings_ || !config_) return;

    if (name == AppConsts::OPEN_BLACKBOOK) {
        // An arrow's page was announced by the command already.
        if (hasPageNumber(note, AppConsts::OPEN_BLACKBOOK)) return;
        setViewId(AppConsts::VIEW_BLACKBOOK, true);
        // Makes the view forget its page but not its cells. The next loaded page is then drawn
        // even if it is the same object, which setBombings would otherwise skip.
        view_->setBombings();
        view_->setBlackbook(true);
        view_->show();
    } else if (name == AppConsts::OPEN_HALL_OF_FAME) {
        setViewId(AppConsts::VIEW_HALL_OF_FAME, true);
        // Unlike the blackbook, an arrow's request runs through this branch too; it keeps the
        // current page until the new one is loaded.
        if (!hasPageNumber(note, AppConsts::OPEN_HALL_OF_FAME)) view_->setBombings();
        view_->setBlackbook(false);
        view_->show();
        if (!note.type().empty()) view_->setTab(note.type());
    } else if (name == AppConsts::BLACKBOOK_LOADED) {
        const auto page = bombings_->getCurrentMyBombingPage();
        const bool empty = !page || !page->bombings || page->bombings->empty();
        // The cells of a blackbook that has become empty (its last bombing deleted) must go too.
        if (empty)
            view_->showEmpty();
        else
            view_->setBombings(page);
        // Hidden first, since in the other order this would also take away the notice about the
        // empty blackbook.
        sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
        if (empty)
            sendNotification(AppConsts::SHOW_INFO_MESSEAGE,
                             std::make_shared<InfoMessageVO>(T::BLACKBOOK_NO_BOMBINGS, false, true, true,
                                                             false, kEmptyNoticeMs));
    } else if (name == AppConsts::HALL_OF_FAME_LOADED) {
        sendNotification(AppConsts::HIDE_INFO_MESSEAGE);
        // Must precede setBombings: each cell gets its buttons from the mode at the moment it is
        // created.
        view_->setBlackbook(false);
        view_->setBombings(bombings_->getCurrentBombingPage());
    } else if (name == AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT) {
        // Passing false leaves the before-last view id as it was, unlike the two openings above.
        setViewId(AppConsts::VIEW_BLACKBOOK, false);
        view_->show();
        bombings_->loadMyBombings();
    }
}

void BlackbookMediator::setViewId(const char* id, bool beforeLast) {
    config_->setViewId(id);
    if (beforeLast) config_->setBeforeLastViewId(id);
}

void BlackbookMediator::showBombing(const std::shared_ptr<BombingVO>& bombing) {
    const auto page = view_->getCurrentPage();
    // After an opening the old cells can still be on screen while the view has no page; a tap on
    // one then does nothing.
    if (!page || !config_) return;
    sendNotification(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_BUTTON_CLICK);
    // The detail screen receives the whole page, so the tapped bombing is marked on it as the
    // current one, along with the mode.
    page->setCurrentBombing(bombing);
    page->isBlackbook = view_->isBlackbook;
    config_->setViewId(AppConsts::VIEW_BOMBING_DETAIL);
    sendNotification(AppConsts::SHOW_BOMBING_DETAIL, page);
}

}  // namespace games
