#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "coreLib/baseClasses/BaseProxy.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/SoundVO.h"
#include "platform/core/EventDispatcher.h"

namespace platform {
class KeyValueStore;
class Sound;
class SoundChannel;
class SoundStream;
class Timer;
class XmlDocument;
}  // namespace platform

namespace games {

// Registered as "SOUND_PROXY": the music playlist with its cross-fades and the game sounds.
//
// The playlist is the configuration's "sounds", shuffled once, played from index 1 on and wrapping
// round. Every track start goes through the switch: the switch timer starts again, the track before
// fades out (after soundFadeDelay, over soundFadeTime, then stops) while the new one, streamed with a
// buffer of 2000 ms, fades in over the same time, and "SOUND_START" goes out with its entry
// (body std::shared_ptr<SoundVO>). Switches come from a track's end, the timer, play() and the first
// load failure of the run. The mute choice is kept in the local store "Murovant" under "muted".
class SoundProxy : public corelib::BaseProxy {
public:
    // From this many load failures in a run on, a failure no longer skips to the next track.
    static constexpr std::int32_t MAX_ERRORS = 2;
    static constexpr double STREAM_BUFFER_MS = 2000;

    SoundProxy();
    ~SoundProxy() override;

    // Builds and shuffles the playlist and, unless muted, starts the music.
    void setSounds(const platform::XmlDocument& config);
    // Clears the mute state for this run only (the stored choice stays) and plays the next track.
    void play();
    bool muted() const { return muted_; }
    // Muting stops the track and remembers where; unmuting resumes it there at full volume, or plays
    // the next track when none has played yet. The choice is stored at once.
    void setMuted(bool muted);
    // The entry at the current index; null without a playlist.
    std::shared_ptr<SoundVO> getCurrentSound() const;
    // Plays the game sound of the type once, beside the music and whatever its state; an unknown type
    // plays nothing.
    void playGameSound(const std::string& type);

    const std::vector<std::shared_ptr<SoundVO>>& sounds() const { return sounds_; }
    std::int32_t currentSoundIndex() const { return currentSoundIndex_; }
    std::int32_t numberOfErrors() const { return numberOfErrors_; }
    // The playback of the current track; null before the first.
    const std::shared_ptr<platform::SoundChannel>& channel() const { return channel_; }
    const std::string& soundCloudSongUrl() const { return soundCloudSongUrl_; }
    const std::string& clientId() const { return clientId_; }

private:
    void switchSound();
    void restartTimer();
    void listenToEnd();
    void loadFailed();
    std::string addressOf(const SoundVO& sound) const;

    std::string soundCloudSongUrl_;
    std::string clientId_;
    std::vector<std::shared_ptr<SoundVO>> sounds_;
    std::int32_t currentSoundIndex_ = 0;
    std::int32_t soundSwitchTime_ = 180000;
    std::int32_t soundFadeTime_ = 4;
    std::int32_t soundFadeDelay_ = 2;
    std::shared_ptr<platform::Timer> playTimer_;
    std::shared_ptr<platform::SoundStream> stream_;
    std::shared_ptr<platform::SoundChannel> channel_;
    // On the channel and the stream of the current track.
    platform::Subscription endListener_;
    platform::Subscription errorListener_;
    double pausePoint_ = 0;
    bool muted_ = false;
    std::int32_t numberOfErrors_ = 0;
    std::map<std::string, std::shared_ptr<platform::Sound>> gameSounds_;
    std::shared_ptr<platform::KeyValueStore> store_;
};

}  // namespace games
