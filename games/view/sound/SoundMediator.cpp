/*
 * Keeps the music bar in step with the music model in both directions. Clicks arrive as events of
 * the bar and change the model; track starts and replayed bombings arrive as notifications and
 * change the bar. The model is fetched in onRegister, and without it clicks do nothing.
 */
#include "games/view/sound/SoundMediator.h"

#include "games/consts/AppConsts.h"
#include "games/model/SoundProxy.h"
#include "games/model/vo/BombingVO.h"
#include "games/view/sound/SoundEvent.h"
#include "platform/mvc/Facade.h"

namespace games {

SoundMediator::SoundMediator(std::shared_ptr<SoundView> view)
    : BaseMediator(AppConsts::SOUND_MEDIATOR, view), view_(std::move(view)) {
    log = platform::Logger("games.view.sound::SoundMediator");
    // The member view_ is used here because the parameter has been moved from by now.
    listeners_.push_back(view_->listen(SoundEvent::CHANGE, [this](platform::Event&) { toggleMute(); }));
    listeners_.push_back(view_->listen(SoundEvent::NEXT, [this](platform::Event&) { next(); }));
}

void SoundMediator::onRegister() {
    proxy_ = facade()->retrieveProxy<SoundProxy>(AppConsts::SOUND_PROXY);
    if (!proxy_) {
        log.error("no music model: the music bar shows nothing");
        return;
    }
    // The first track usually started before the bar existed.
    view_->setSound(proxy_->getCurrentSound());
    // None of the notifications handled here brings the mute state, so it is fetched now and again
    // after each toggle.
    view_->setSoundMuted(proxy_->muted());
}

std::vector<std::string> SoundMediator::listNotificationInterests() const {
    auto names = BaseMediator::listNotificationInterests();
    names.insert(names.end(), {AppConsts::SOUND_START, AppConsts::ON_BOMBING_MOVIE_START});
    return names;
}

void SoundMediator::handleNotification(const platform::Notification& note) {
    BaseMediator::handleNotification(note);
    if (note.name() == AppConsts::SOUND_START) {
        if (const auto* sound = note.bodyAs(AppConsts::SOUND_START, log)) view_->setSound(*sound);
    } else if (note.name() == AppConsts::ON_BOMBING_MOVIE_START) {
        const auto* bombing = note.bodyAs(AppConsts::ON_BOMBING_MOVIE_START, log);
        if (bombing && *bombing) view_->showBombingDetails(**bombing);
    }
}

void SoundMediator::toggleMute() {
    if (!proxy_) return;
    proxy_->setMuted(!proxy_->muted());
    // The button shows what the model reports back, not an assumed state.
    view_->setSoundMuted(proxy_->muted());
}

void SoundMediator::next() {
    if (!proxy_) return;
    view_->setSoundMuted(false);
    // The track line is left alone here; it changes with the next SOUND_START.
    proxy_->play();
}

}  // namespace games
