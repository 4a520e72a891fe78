/*
 * Exercises the music playlist model on a clock that the tests move by hand, so minutes of
 * playback are checked to the millisecond. Tracks are silent WAV files in a temporary content
 * folder, while a facade monitor turns each SOUND_START notification into a recorded time and
 * sound. A test usually writes its tracks, passes them to startMusic(), advances the clock and
 * compares the recorded starts with the state of the channel and the mixer. The monitor and the
 * hub are reached through static functions, so they outlive a fixture unless TearDown() undoes
 * them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/controller/appCommands/PlaySoundCommand.h"
#include "games/model/SoundProxy.h"
#include "games/model/vo/SoundVO.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "platform/storage/StoreBackend.h"
#include "platform/system/Settings.h"
#include "platform/xml/XmlDocument.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::SoundProxy;
using games::SoundVO;
using platform::Level;

namespace {

constexpr const char* kHub = "sound-proxy-test";
constexpr int kRate = 8000;

// Answers every remote address with a failure and keeps what was asked for.
struct RecordingRemote : platform::AssetSource {
    std::vector<std::string> addresses;
    platform::RunLoop& loop;
    explicit RecordingRemote(platform::RunLoop& l) : loop(l) {}
    // The address is noted at the request itself, so a test can read it without waiting for the
    // failure to arrive.
    Hold fetch(const std::string& address, std::size_t, Completion done) override {
        addresses.push_back(address);
        return answerLater(
            loop, [] { return Result::failure("HTTP status 404"); }, std::move(done));
    }
};

// The loop's time in milliseconds at which a start was announced, and the announced sound, null if
// the notification carried no SoundVO.
struct Started {
    double at;
    std::shared_ptr<SoundVO> sound;
};

struct SoundProxyTest : ::testing::Test {
    testsupport::TestRuntime t;
    // Members are built in declaration order, so t has to stay above this one, whose initializer
    // already takes its loop.
    std::shared_ptr<RecordingRemote> remote = std::make_shared<RecordingRemote>(t.loop());
    std::vector<Started> started;
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<SoundProxy> proxy;

    // Provides the sources, the settings and the boot package but no model. startModel() makes
    // that later, so a test can first store a choice or write files.
    void SetUp() override {
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(t.tempDir() / "content", t.loop()));
        sources->setRemote(remote);
        t.runtime().provide(sources);
        auto settings = std::make_shared<platform::Settings>();
        settings->set("soundcloud.address", "https://music.test");
        settings->set("soundcloud.clientId", "a1c9e7b3d5f20468ace13579bdf02468");
        t.runtime().provide(settings);
        ASSERT_TRUE(testsupport::loadContentPackage("boot"));
        // A body of another type is recorded with a null sound instead of being dropped, so the
        // number of starts stays right.
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::SOUND_START) return;
            const auto* body = n.bodyAs<std::shared_ptr<SoundVO>>();
            started.push_back({t.loop().now(), body ? *body : nullptr});
        });
        hub = platform::Facade::getInstance(kHub);
    }
    // The monitor's lambda captures this fixture, so it has to go before the fixture does;
    // otherwise the next notification would reach a destroyed object.
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
    }
    // A silent track of the given length in the content folder.
    std::string track(const std::string& name, double seconds) {
        // The length is passed as a sample count: 300 s at 8000 samples per second makes
        // 2,400,000.
        testsupport::writeFile(t.tempDir() / "content" / "sounds" / name,
                               testsupport::wavBytes(kRate, 1, static_cast<int>(seconds * kRate)));
        return "sounds/" + name;
    }
    // A new program start's model, registered in the hub.
    std::shared_ptr<SoundProxy> startModel() {
        // The storage is restarted before the model is created, so a choice made by an earlier
        // model can reach the new one only through the store.
        t.restartStorage();
        proxy = platform::create<SoundProxy>();
        hub->registerProxy(proxy);
        return proxy;
    }
    // The configuration's "sounds" of the given sound elements' attributes.
    static platform::XmlDocument config(const std::vector<std::string>& sounds) {
        std::string xml = "<data><sounds>";
        for (const auto& attributes : sounds)
            xml += "<sound " + attributes + "/>";
        return platform::XmlDocument::parse(xml + "</sounds></data>");
    }
    // Keeps a model the test has already made, for instance one that started muted, and makes one
    // otherwise. Advancing by 0 lets work that is due at once run, so the first start is already
    // recorded on return.
    void startMusic(const std::vector<std::string>& sounds) {
        if (!proxy) startModel();
        proxy->setSounds(config(sounds));
        t.advance(0);
    }
    std::vector<std::shared_ptr<SoundVO>> startedSounds() const {
        std::vector<std::shared_ptr<SoundVO>> out;
        for (const auto& s : started)
            out.push_back(s.sound);
        return out;
    }
    std::vector<double> startTimes() const {
        std::vector<double> out;
        for (const auto& s : started)
            out.push_back(s.at);
        return out;
    }
    // Reads the choice through a restarted storage, so the result is what was written out and not
    // the model's own flag; a missing entry counts as false. Later code gets a restarted storage
    // again. The model's flag and this value can differ, as after play().
    bool storedMuted() {
        const bool muted = t.restartStorage().open(AppConsts::SO_NAME, "/")->get("muted").flag(false);
        t.restartStorage();
        return muted;
    }
};

}  // namespace

TEST_F(SoundProxyTest, ThePlaylistPlaysFromIndexOneAndWrapsEveryThreeMinutes) {
    startMusic({"title='A' path='" + track("a.wav", 300) + "'",
                "title='B' path='" + track("b.wav", 300) + "'",
                "title='C' path='" + track("c.wav", 300) + "'"});
    // Expectations go by the model's own list and not by titles, so they hold whatever order the
    // model gives the entries.
    const auto& list = proxy->sounds();
    ASSERT_EQ(list.size(), 3u);
    t.advance(3 * 180000);
    // The tracks last 300 s, so each of these switches comes from the 180 s timer and none from a
    // track's end. Index 2 is followed by index 0.
    EXPECT_EQ(startedSounds(), (std::vector<std::shared_ptr<SoundVO>>{list[1], list[2], list[0], list[1]}));
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 180000, 360000, 540000}));
    EXPECT_EQ(proxy->getCurrentSound(), list[1]);
    EXPECT_EQ(proxy->numberOfErrors(), 0);
}

TEST_F(SoundProxyTest, ATrackEndSwitchesAndTheTimerCountsFromEverySwitch) {
    // One entry plays itself again, at its end and, for a long one, after 180 s.
    startMusic({"title='Short' path='" + track("short.wav", 100) + "'"});
    t.advance(299999);
    // A timer still counting from the first start would add a switch at 180000. None appears,
    // because the switch at 100000 began a new count, and the one at 200000 did so again.
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 100000, 200000}));
    t.advance(1);
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 100000, 200000, 300000}));
    EXPECT_EQ(proxy->currentSoundIndex(), 0);
}

TEST_F(SoundProxyTest, ASwitchCrossFadesAfterTwoSecondsOverFour) {
    startMusic({"path='" + track("a.wav", 300) + "'", "path='" + track("b.wav", 300) + "'"});
    auto first = proxy->channel();
    EXPECT_DOUBLE_EQ(first->volume(), 0);
    t.advance(4000);
    // The fade-in waits 2000 ms and then rises evenly over 4000 ms: (4000 - 2000) / 4000 = 0.5.
    EXPECT_DOUBLE_EQ(first->volume(), 0.5);
    // Completes the first 180000 ms, at which the timer switches to the second track.
    t.advance(180000 - 4000);
    auto second = proxy->channel();
    ASSERT_NE(second, first);
    auto& mixer = platform::SoundMixer::current();
    const struct {
        double at, outgoing, incoming;
        std::size_t playing;
    } steps[] = {{181000, 1, 0, 2},
                 {182000, 1, 0, 2},
                 {184000, 0.5, 0.5, 2},
                 {185999, 0.00025, 0.99975, 2},
                 {186000, 0, 1, 1}};
    for (const auto& step : steps) {
        // The table holds absolute times while advance() takes a distance, so the first step moves
        // 181000 - 180000 = 1000 ms. At 185999 the incoming volume is (5999 - 2000) / 4000 =
        // 0.99975.
        t.advance(step.at - t.loop().now());
        SCOPED_TRACE(step.at);
        EXPECT_NEAR(first->volume(), step.outgoing, 1e-9);
        EXPECT_NEAR(second->volume(), step.incoming, 1e-9);
        EXPECT_EQ(mixer.playingCount(), step.playing);
    }
    // The outgoing channel is stopped once its volume reaches 0, not left playing silently; that
    // is why the playing count drops from 2 to 1 at 186000.
    EXPECT_FALSE(first->playing());
    EXPECT_TRUE(second->playing());
}

TEST_F(SoundProxyTest, MuteStopsTheTrackAndUnmuteResumesItThereWithoutAFade) {
    startMusic({"path='" + track("a.wav", 300) + "'", "path='" + track("b.wav", 300) + "'"});
    t.advance(50000);
    auto playing = proxy->channel();
    proxy->setMuted(true);
    EXPECT_TRUE(proxy->muted());
    EXPECT_FALSE(playing->playing());
    EXPECT_TRUE(storedMuted());
    t.advance(400000);
    EXPECT_EQ(started.size(), 1u);  // the timer stopped
    EXPECT_EQ(platform::SoundMixer::current().playingCount(), 0u);

    // The clock stands at 450000 here, yet the track goes on from 50000, since the muted time does
    // not count as playback. The position belongs to a new channel on the same sound.
    proxy->setMuted(false);
    auto resumed = proxy->channel();
    EXPECT_EQ(resumed->sound(), playing->sound());
    EXPECT_NEAR(resumed->position(), 50000, 1e-6);
    EXPECT_DOUBLE_EQ(resumed->volume(), 1);
    EXPECT_FALSE(storedMuted());
    t.advance(10000);
    EXPECT_NEAR(resumed->position(), 60000, 1e-6);
    // The next switch comes 180 s after the unmute.
    t.advance(169999);
    // Resuming announces no new start, so the count is still 1. The switch follows at 450000 +
    // 180000 = 630000, when the track is only at 230000 of its 300000 ms and could not have ended
    // by itself.
    EXPECT_EQ(started.size(), 1u);
    t.advance(1);
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 630000}));
}

TEST_F(SoundProxyTest, MutingDuringACrossFadeStopsOnlyTheIncomingTrack) {
    startMusic({"path='" + track("a.wav", 300) + "'", "path='" + track("b.wav", 300) + "'"});
    auto outgoing = proxy->channel();
    // Stops 3 s after the switch, one second into the actual fade, with both tracks playing.
    t.advance(180000 + 3000);
    auto incoming = proxy->channel();
    proxy->setMuted(true);
    EXPECT_FALSE(incoming->playing());
    EXPECT_TRUE(outgoing->playing());
    // The outgoing track keeps its own schedule despite the mute: 183000 + 2999 = 185999 is its
    // last millisecond, and it stops at 186000.
    t.advance(2999);
    EXPECT_TRUE(outgoing->playing());
    t.advance(1);
    EXPECT_FALSE(outgoing->playing());
}

TEST_F(SoundProxyTest, ARunStartsMutedFromTheStoredChoiceAndNextUnmutesForThatRunOnly) {
    startModel()->setMuted(true);
    // A second program start: the model is new and knows of the mute only from the store.
    // startMusic() below keeps this model.
    startModel();
    EXPECT_TRUE(proxy->muted());
    startMusic({"path='" + track("a.wav", 300) + "'", "path='" + track("b.wav", 300) + "'"});
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(proxy->channel());
    // While muted, the list is set but nothing starts, so the index stays at 0. play() then moves
    // on to index 1, the same entry an unmuted run begins with.
    EXPECT_EQ(proxy->getCurrentSound(), proxy->sounds()[0]);
    t.advance(200000);
    EXPECT_TRUE(started.empty());

    proxy->play();
    EXPECT_FALSE(proxy->muted());
    EXPECT_EQ(startedSounds(), (std::vector<std::shared_ptr<SoundVO>>{proxy->sounds()[1]}));
    // play() clears only the model's flag. The stored choice stays muted, so the model of the next
    // start is muted again.
    EXPECT_TRUE(storedMuted());
    startModel();
    EXPECT_TRUE(proxy->muted());
}

TEST_F(SoundProxyTest, UnmutingBeforeAnyTrackPlaysTheNextOneWithItsFadeIn) {
    startModel()->setMuted(true);
    startMusic({"path='" + track("a.wav", 300) + "'", "path='" + track("b.wav", 300) + "'"});
    // No track has played yet that could be resumed, so unmuting starts index 1 from volume 0.
    // Unlike play(), setMuted() also stores the new choice.
    proxy->setMuted(false);
    ASSERT_EQ(startedSounds(), (std::vector<std::shared_ptr<SoundVO>>{proxy->sounds()[1]}));
    EXPECT_DOUBLE_EQ(proxy->channel()->volume(), 0);
    EXPECT_FALSE(storedMuted());
}

TEST_F(SoundProxyTest, TheFirstLoadFailureSkipsAndLaterOnesWaitForTheTimer) {
    // This file exists but holds no readable audio, so it fails in decoding where the other two
    // fail in being found.
    testsupport::writeFile(t.tempDir() / "content" / "sounds" / "not.wav", "ID3 and a damaged MP3");
    startMusic({"path='sounds/missing1.wav'", "path='sounds/missing2.wav'", "path='sounds/not.wav'"});
    // Index 1 fails and index 2 is tried at the same moment. Its failure is the second one, so the
    // model stays there until the timer, which keeps a playlist of broken tracks from being run
    // through without pause.
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 0}));
    EXPECT_EQ(proxy->numberOfErrors(), 2);
    EXPECT_EQ(proxy->currentSoundIndex(), 2);
    t.advance(179999);
    EXPECT_EQ(started.size(), 2u);
    t.advance(1);
    EXPECT_EQ(startTimes(), (std::vector<double>{0, 0, 180000}));
    EXPECT_EQ(proxy->numberOfErrors(), 3);
    // A failed track never ends, so nothing but the timer moves on.
    t.advance(179999);
    EXPECT_EQ(started.size(), 3u);
    EXPECT_TRUE(t.log().contains("the track could not be loaded", Level::Warn, "games.model::SoundProxy"));
}

TEST_F(SoundProxyTest, AnMp3TrackPlaysToItsEnd) {
    // No call to track() has made the folder here, and copy_file() does not create missing
    // directories.
    std::filesystem::create_directories(t.tempDir() / "content" / "sounds");
    std::filesystem::copy_file(testsupport::sourceDir() / "tests/platform/sound/fixtures/tone.mp3",
                               t.tempDir() / "content" / "sounds" / "tone.mp3");
    startMusic({"title='Tone' path='sounds/tone.mp3'"});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(proxy->numberOfErrors(), 0);
    // The 3 s track ends, and a playlist of one plays it again.
    t.advance(2900);
    EXPECT_EQ(started.size(), 1u);
    t.advance(200);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_NEAR(started[1].at, 3000, 1);  // on an output frame
    EXPECT_EQ(started[1].sound->title, "Tone");
}

TEST_F(SoundProxyTest, AServiceTrackStreamsFromTheServiceEvenWithAPath) {
    startMusic({"id='' path='" + track("a.wav", 300) + "'", "id='4711' path='" + track("b.wav", 300) + "'"});
    // The order is the model's, so the test asks which entry stands at index 1. The service track
    // is requested at once if it is that one, otherwise at the first switch.
    const bool serviceFirst = !proxy->sounds()[1]->id.empty();
    // Whichever came first, the service track was asked for under its id, with the client id.
    t.advance(serviceFirst ? 0 : 180000);
    // Both entries have a path, but only the one with a non-empty id goes to the remote source; an
    // empty id counts as none.
    ASSERT_EQ(remote->addresses.size(), 1u);
    EXPECT_EQ(remote->addresses[0],
              "https://music.test/tracks/4711/stream?client_id=a1c9e7b3d5f20468ace13579bdf02468");
    EXPECT_EQ(proxy->soundCloudSongUrl(),
              "https://music.test/tracks/%TRACK_ID%/stream?client_id=%CLIENT_ID%");
}

TEST_F(SoundProxyTest, AnEmptyPlaylistPlaysNothing) {
    startMusic({});
    EXPECT_FALSE(proxy->getCurrentSound());
    // With no entries, each of these calls has to return without looking up a next track.
    proxy->play();
    proxy->setMuted(true);
    proxy->setMuted(false);
    t.advance(200000);
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(proxy->channel());
}

TEST_F(SoundProxyTest, TheSirenSoundsWhateverTheMusicAndAClickIsSilent) {
    hub->registerCommand<games::PlaySoundCommand>(AppConsts::PLAY_GAME_SOUND);
    auto& mixer = platform::SoundMixer::current();
    startModel();
    // Sound off: no playlist at all.
    hub->sendNotification(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_BUTTON_CLICK);
    EXPECT_EQ(mixer.playingCount(), 0u);
    hub->sendNotification(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_POLICE);
    EXPECT_EQ(mixer.playingCount(), 1u);
    // Muted music.
    startMusic({"path='" + track("a.wav", 300) + "'"});
    proxy->setMuted(true);
    t.advance(10000);
    // After 10 s the first siren is over and the music is stopped, so the count of 1 below can
    // only be the new siren.
    EXPECT_EQ(mixer.playingCount(), 0u);
    hub->sendNotification(AppConsts::PLAY_GAME_SOUND, {}, AppConsts::SND_POLICE);
    EXPECT_EQ(mixer.playingCount(), 1u);
}

namespace {
// A store that can't be written, as on a full disk.
struct FailingBackend : platform::StoreBackend {
    // Reports that nothing is stored yet, so loading raises no error and only the save fails.
    LoadResult load(const platform::StoreLocation&, std::string&, std::string&) override {
        return LoadResult::Missing;
    }
    bool save(const platform::StoreLocation&, std::string_view, std::string& error) override {
        error = "disk full";
        return false;
    }
    bool setAside(const platform::StoreLocation&, std::string&, std::string&) override { return false; }
};
}  // namespace

TEST_F(SoundProxyTest, AFailedFlushIsLoggedAndTheChoiceStillHolds) {
    t.runtime().provide(std::make_shared<platform::LocalStorage>(std::make_shared<FailingBackend>()));
    // Created directly and not through startModel(), which restarts the storage before it creates
    // the model.
    auto model = platform::create<SoundProxy>();
    model->setMuted(true);
    EXPECT_TRUE(model->muted());
    EXPECT_TRUE(t.log().contains("can't flush shared object", Level::Error, "games.model::SoundProxy"));
}
