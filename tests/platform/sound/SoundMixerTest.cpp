#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PcmSound.h"
#include "platform/sound/AudioOutput.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::Sound;
using platform::SoundChannel;
using platform::SoundMixer;

namespace {

// Silence is kept as zeros, so the frames stay in their times; writes and silences are counted.
struct CapturedOutput : platform::AudioOutput {
    std::vector<std::int16_t> frames;  // interleaved stereo
    std::size_t writes = 0;
    std::size_t silentFrames = 0;
    void write(const std::int16_t* data, std::size_t count) override {
        frames.insert(frames.end(), data, data + 2 * count);
        ++writes;
    }
    void silence(std::size_t count) override {
        frames.insert(frames.end(), 2 * count, 0);
        silentFrames += count;
    }
    std::size_t count() const { return frames.size() / 2; }
};

std::shared_ptr<Sound> soundOf(int rate, int channels, const std::vector<std::int16_t>& samples) {
    std::string wav = testsupport::wavBytes(rate, channels, static_cast<int>(samples.size()) / channels);
    // wavBytes supplies a file of the right length, and the samples are laid over its data, which
    // begins after the 44 bytes of header. The number of samples has to be a multiple of the
    // channels, or the copy would run past the end.
    std::memcpy(wav.data() + 44, samples.data(), samples.size() * 2);
    std::string error;
    auto pcm = platform::PcmSound::fromWav(wav, error);
    EXPECT_TRUE(pcm) << error;
    return std::make_shared<Sound>(pcm);
}

// A constant mono sound of the given length.
std::shared_ptr<Sound> constant(int rate, int frames, std::int16_t value = 1000) {
    return soundOf(rate, 1, std::vector<std::int16_t>(static_cast<std::size_t>(frames), value));
}

struct SoundMixerTest : ::testing::Test {
    // Members are built in this order, so the runtime exists before the mixer is looked up and is
    // destroyed last.
    testsupport::TestRuntime t;
    SoundMixer& mixer = SoundMixer::current();
    std::shared_ptr<CapturedOutput> output = std::make_shared<CapturedOutput>();

    // The times of the channel's "soundComplete" events, as they come.
    std::shared_ptr<std::vector<double>> endsOf(const std::shared_ptr<SoundChannel>& channel) {
        // The listener holds the vector jointly with the test, so it stays valid however long the
        // channel keeps the listener.
        auto ends = std::make_shared<std::vector<double>>();
        channel->addEventListener(SoundChannel::SOUND_COMPLETE,
                                  [this, ends](platform::Event&) { ends->push_back(t.loop().now()); });
        return ends;
    }
};

TEST_F(SoundMixerTest, MixesResampledStereoAsTheClockMovesAndEndsOnTime) {
    mixer.setOutput(output);
    // 22050 Hz mono ramp: every output frame between two source frames lies halfway.
    auto ramp = soundOf(22050, 1, {0, 1000, 2000, 3000});
    auto channel = mixer.play(ramp);
    auto ends = endsOf(channel);
    t.advance(1);
    // 1 ms is 44.1 frames at 44100 Hz, and only whole frames are written. The 8 frames of sound
    // are followed by silence, and the last source frame is held at 3000 because none follows it
    // to blend with.
    ASSERT_EQ(output->count(), 44u);
    const std::vector<std::int16_t> heard(output->frames.begin(), output->frames.begin() + 16);
    EXPECT_EQ(heard, (std::vector<std::int16_t>{0, 0, 500, 500, 1000, 1000, 1500, 1500, 2000, 2000, 2500,
                                                2500, 3000, 3000, 3000, 3000}));
    // 4 frames at 22050 Hz end after 8 output frames.
    EXPECT_EQ(output->frames[16], 0);
    ASSERT_EQ(ends->size(), 1u);
    // The end carries its exact time of about 0.18 ms, not the end of the 1 ms step in which it
    // fell.
    EXPECT_DOUBLE_EQ(ends->front(), 8 * 1000.0 / 44100);
    EXPECT_EQ(mixer.playingCount(), 0u);
}

TEST_F(SoundMixerTest, ChannelsAddUpAndClip) {
    mixer.setOutput(output);
    auto loud = constant(44100, 441, 30000);
    mixer.play(loud);
    mixer.play(loud);
    // The sum is 30000 + 30000 - 5000 = 55000, clipped to 32767. All three sounds last 441 frames,
    // exactly the 10 ms advanced, so the next sound starts alone at frame 441.
    mixer.play(soundOf(44100, 2, std::vector<std::int16_t>(882, -5000)));
    t.advance(10);
    EXPECT_EQ(output->frames[0], 32767);
    EXPECT_EQ(output->frames[1], 32767);
    mixer.play(soundOf(44100, 2, {-20000, 7, -20000, 7}));
    t.advance(1);
    EXPECT_EQ(output->frames[2 * 441], -20000);
    EXPECT_EQ(output->frames[2 * 441 + 1], 7);
}

TEST_F(SoundMixerTest, PositionsAndEndsAreExactWithoutAnOutput) {
    // 10 s at 22050 Hz, from 4 s on: the end comes 6 s later, to the millisecond.
    auto channel = mixer.play(constant(22050, 220500), 4000);
    auto ends = endsOf(channel);
    t.advance(2500);
    EXPECT_DOUBLE_EQ(channel->position(), 6500);
    t.advance(3499);
    EXPECT_TRUE(ends->empty());
    EXPECT_TRUE(channel->playing());
    t.advance(1);
    EXPECT_EQ(*ends, (std::vector<double>{6000}));
    EXPECT_FALSE(channel->playing());
    EXPECT_DOUBLE_EQ(channel->position(), 10000);
}

TEST_F(SoundMixerTest, StopKeepsThePositionAndSendsNoEnd) {
    auto channel = mixer.play(constant(44100, 44100));
    auto ends = endsOf(channel);
    t.advance(300);
    channel->stop();
    t.advance(2000);
    EXPECT_DOUBLE_EQ(channel->position(), 300);
    EXPECT_TRUE(ends->empty());
    // A start beyond the end ends at once.
    auto late = mixer.play(constant(44100, 441), 50);
    auto lateEnds = endsOf(late);
    t.advance(1);
    EXPECT_EQ(lateEnds->size(), 1u);
}

TEST_F(SoundMixerTest, FadesBeginAfterTheirDelayAndTheNewestTakesOver) {
    auto channel = mixer.play(constant(44100, 44100 * 20));
    std::vector<double> done;
    channel->setVolume(0);
    // Starts at 2000 and lasts until 6000, so at 4000 the volume is halfway.
    channel->fadeTo(1, 4000, 2000, [&] { done.push_back(t.loop().now()); });
    t.advance(1000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    t.advance(3000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    // A delayed fade-out leaves the fade-in running until its delay is over, then replaces it.
    channel->fadeTo(0, 4000, 1000, [&] { done.push_back(-t.loop().now()); });
    t.advance(500);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.625);
    t.advance(500);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.75);
    t.advance(2000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.375);
    t.advance(1999);
    EXPECT_TRUE(done.empty());
    t.advance(1);
    EXPECT_EQ(done, (std::vector<double>{-9000}));
    EXPECT_DOUBLE_EQ(channel->volume(), 0);
    // setVolume drops a running fade without its completion.
    channel->fadeTo(1, 1000, 0, [&] { done.push_back(1); });
    t.advance(500);
    channel->setVolume(0.2);
    t.advance(1000);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.2);
    EXPECT_EQ(done.size(), 1u);
}

TEST_F(SoundMixerTest, TheVolumeScalesWhatIsHeard) {
    mixer.setOutput(output);
    auto channel = mixer.play(constant(44100, 44100, 1000));
    channel->setVolume(0.25);
    t.advance(1);
    EXPECT_EQ(output->frames[0], 250);
    EXPECT_EQ(output->frames[1], 250);
}

// Nothing heard is only silence for the output, which then sends nothing; the frames around it keep
// their times.
TEST_F(SoundMixerTest, SilenceIsToldAsSuchAndSoundAfterItKeepsItsTime) {
    mixer.setOutput(output);
    t.advance(1000);
    EXPECT_EQ(output->writes, 0u);
    EXPECT_EQ(output->silentFrames, 44100u);

    // Channels that give only zeros: at volume 0, or waiting for a stream's buffer.
    auto quiet = mixer.play(constant(44100, 44100 * 10));
    quiet->setVolume(0);
    auto waiting = std::make_shared<Sound>();
    waiting->setBufferMs(2000);
    mixer.play(waiting);
    t.advance(500);
    EXPECT_EQ(output->writes, 0u);
    EXPECT_EQ(output->silentFrames, 66150u);

    quiet->setVolume(1);
    t.advance(10);
    EXPECT_GT(output->writes, 0u);
    EXPECT_EQ(output->silentFrames, 66150u);
    // The first frame heard is the one at 1.5 s.
    EXPECT_EQ(output->frames[2 * 66150], 1000);
    EXPECT_EQ(output->frames[2 * 66150 - 1], 0);
    EXPECT_EQ(output->count(), 66150u + 441u);
}

TEST_F(SoundMixerTest, AGrowingSoundWaitsForItsBufferAndForItsEnd) {
    auto sound = std::make_shared<Sound>();
    sound->setBufferMs(2000);
    auto channel = mixer.play(sound);
    auto ends = endsOf(channel);
    t.advance(500);
    EXPECT_DOUBLE_EQ(channel->position(), 0);
    ASSERT_TRUE(sound->setFormat(22050, 1));
    const std::vector<std::int16_t> second(22050, 1);
    sound->append(second.data(), second.size());
    t.advance(500);
    EXPECT_DOUBLE_EQ(channel->position(), 0);  // 1 s of 2 buffered
    // The second append completes the 2 s buffer at clock time 1000, and the position counts from
    // there, not from play.
    sound->append(second.data(), second.size());
    t.advance(1500);
    EXPECT_DOUBLE_EQ(channel->position(), 1500);
    t.advance(1000);  // ran dry at 2 s
    EXPECT_DOUBLE_EQ(channel->position(), 2000);
    sound->append(second.data(), second.size() / 2);
    // Only 0.5 s is left, less than the buffer asks for, but once the sound is finished no more
    // can come, so it plays on at once from 2000 to its end at 2500.
    sound->finish();
    t.advance(499);
    EXPECT_TRUE(ends->empty());
    t.advance(1);
    EXPECT_EQ(ends->size(), 1u);
    EXPECT_DOUBLE_EQ(channel->position(), 2500);
}

}  // namespace
