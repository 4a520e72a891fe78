/*
 * Plays a shuffled music list with cross-fades and, independently, short game sounds.
 * switchSound() is the centre: the timer, a track's end, a load failure and play() all lead to it,
 * and it replaces stream, channel and both listeners together. Muting bypasses it by stopping the
 * current channel and later continuing from the saved position. The stored mute choice is applied
 * during construction, so it is already known when the playlist arrives.
 */
#include "games/model/SoundProxy.h"

#include "coreLib/utils/Arrays.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/core/Runtime.h"
#include "platform/core/Timer.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/sound/SoundStream.h"
#include "platform/storage/LocalStorage.h"
#include "platform/system/Settings.h"
#include "platform/xml/XmlDocument.h"

namespace games {

namespace {
constexpr const char* kMuted = "muted";
constexpr const char* kStreamPath = "/tracks/%TRACK_ID%/stream?client_id=%CLIENT_ID%";
constexpr const char* kAddressSetting = "soundcloud.address";
constexpr const char* kClientIdSetting = "soundcloud.clientId";
constexpr const char* kPoliceSound = "PoliceSound";

// Replaces one occurrence only and leaves a text without the placeholder unchanged.
void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    const auto at = text.find(placeholder);
    if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}
}  // namespace

SoundProxy::SoundProxy() : BaseProxy(AppConsts::SOUND_PROXY) {
    log = platform::Logger("games.model::SoundProxy");
    platform::Runtime& runtime = platform::Runtime::current();
    if (const auto* settings = runtime.find<platform::Settings>()) {
        if (const auto address = settings->get(kAddressSetting)) soundCloudSongUrl_ = *address + kStreamPath;
        clientId_ = settings->get(kClientIdSetting, "");
    }
    playTimer_ = std::make_shared<platform::Timer>(soundSwitchTime_);
    playTimer_->addEventListener(platform::Timer::TIMER, [this](platform::Event&) { switchSound(); });
    if (auto police = platform::ClassSpace::current().sound(kPoliceSound))
        gameSounds_[AppConsts::SND_POLICE] = std::make_shared<platform::Sound>(police);
    else
        log.warn("no sound {0}: the police siren stays silent", kPoliceSound);
    if (auto* storage = runtime.find<platform::LocalStorage>())
        store_ = storage->open(AppConsts::SO_NAME, "/");
    // Runs after the store is opened and while no channel exists, so it only sets the flag and
    // writes the same choice back. Without a stored value the music counts as unmuted.
    if (store_ && store_->get(kMuted).flag(false)) setMuted(true);
}

// The music stops with its model; the timer and the streams go with it. The end listener goes first:
// the stop's last mix may end the track.
SoundProxy::~SoundProxy() {
    endListener_.reset();
    if (channel_) channel_->stop();
}

void SoundProxy::setSounds(const platform::XmlDocument& config) {
    std::vector<std::shared_ptr<SoundVO>> list;
    for (const platform::XmlNode& node : config.root().children("sounds").children("sound"))
        list.push_back(std::make_shared<SoundVO>(node));
    sounds_ = corelib::Arrays::shuffle(list);
    log.debug("setSounds() {0} tracks", static_cast<double>(sounds_.size()));
    // The mute check has to stand here, because play() clears the flag and would start the music
    // against the stored choice.
    if (sounds_.empty() || muted_) return;
    restartTimer();
    play();
}

void SoundProxy::play() {
    muted_ = false;
    switchSound();
}

void SoundProxy::switchSound() {
    if (sounds_.empty()) return;
    // Restarting the timer on every switch gives each track the full interval, even when the
    // previous one ended early.
    restartTimer();
    if (channel_) {
        // Dropped before the fade, so that the old track reaching its end while fading does not
        // trigger a second switch.
        endListener_.reset();
        // The old stream goes on loading for the rest of its fade, and its failure matters no more.
        errorListener_.reset();
        auto old = channel_;
        auto oldStream = stream_;
        // The callback holds the old channel and stream, as the members are about to be
        // overwritten. With a delay of 2 and a fade of 4, it waits 2000 ms, fades for 4000 ms and
        // then stops the channel.
        old->fadeTo(0, soundFadeTime_ * 1000.0, soundFadeDelay_ * 1000.0, [old, oldStream] { old->stop(); });
    }
    // Advances before playing, so the first switch takes index 1. With three tracks the order is
    // 1, 2, 0; with a single one, (0 + 1) % 1 stays at 0.
    currentSoundIndex_ = (currentSoundIndex_ + 1) % static_cast<std::int32_t>(sounds_.size());
    const std::shared_ptr<SoundVO> entry = sounds_[static_cast<std::size_t>(currentSoundIndex_)];
    log.info("switchSound() track {0}: {1}", currentSoundIndex_, entry->title);
    stream_ = std::make_shared<platform::SoundStream>(STREAM_BUFFER_MS);
    // Listening starts before the load, so that an early failure is not missed.
    errorListener_ =
        stream_->listen(platform::IOErrorEvent::IO_ERROR, [this](platform::Event&) { loadFailed(); });
    stream_->load(addressOf(*entry));
    channel_ = platform::SoundMixer::current().play(stream_->sound());
    listenToEnd();
    // Silenced before the fade starts, or the track would be heard at full volume during the
    // fade's delay.
    channel_->setVolume(0);
    channel_->fadeTo(1, soundFadeTime_ * 1000.0, soundFadeDelay_ * 1000.0);
    // Sent last, so a receiver that asks for the current sound or channel already gets the new
    // one.
    sendNotification(AppConsts::SOUND_START, entry);
}

std::string SoundProxy::addressOf(const SoundVO& sound) const {
    std::string address = sound.path;
    // An id takes precedence over the path: id "42" turns the template's middle into
    // "/tracks/42/stream". The client id is filled in for both kinds, so a plain path may carry
    // that placeholder too.
    if (!sound.id.empty()) {
        address = soundCloudSongUrl_;
        replaceFirst(address, "%TRACK_ID%", sound.id);
    }
    replaceFirst(address, "%CLIENT_ID%", clientId_);
    return address;
}

void SoundProxy::restartTimer() {
    playTimer_->reset();
    playTimer_->start();
}

void SoundProxy::listenToEnd() {
    endListener_ =
        channel_->listen(platform::SoundChannel::SOUND_COMPLETE, [this](platform::Event&) { switchSound(); });
}

void SoundProxy::loadFailed() {
    // Counted before the test: the first failure gives 1 < 2 and skips on, the second gives 2 < 2
    // and stays. The timer keeps running, so the next switch then comes from it. Failures while
    // muted count as well.
    ++numberOfErrors_;
    log.warn("loadFailed() the track could not be loaded ({0} failures in this run)", numberOfErrors_);
    // A failure while muted starts nothing: the music must stay silent until unmuted.
    if (numberOfErrors_ < MAX_ERRORS && !muted_) switchSound();
}

void SoundProxy::setMuted(bool muted) {
    const bool changed = muted != muted_;
    muted_ = muted;
    if (changed && channel_) {
        if (muted) {
            // The stopped channel is kept, since unmuting takes its sound and starts a new channel
            // at this position. That new channel needs its own end listener, and the switch
            // interval begins afresh.
            pausePoint_ = channel_->position();
            channel_->stop();
            endListener_.reset();
            playTimer_->stop();
        } else {
            channel_ = platform::SoundMixer::current().play(channel_->sound(), pausePoint_);
            listenToEnd();
            restartTimer();
        }
    } else if (changed && !muted) {
        play();
    }
    if (!store_) return;
    // Written even when the state did not change, which brings the store back in line after play()
    // has cleared only the flag.
    store_->set(kMuted, muted);
    if (!store_->flush()) log.error("can't flush shared object");
}

std::shared_ptr<SoundVO> SoundProxy::getCurrentSound() const {
    if (sounds_.empty()) return nullptr;
    return sounds_[static_cast<std::size_t>(currentSoundIndex_)];
}

void SoundProxy::playGameSound(const std::string& type) {
    const auto it = gameSounds_.find(type);
    // Looks the type up without inserting it, so an unknown type, or a siren whose sound was not
    // found, leaves the map unchanged and stays silent.
    if (it != gameSounds_.end()) platform::SoundMixer::current().play(it->second);
}

}  // namespace games
