#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/native/Mpg123Decoder.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundMixer.h"
#include "tests/support/SoundDecoding.h"
#include "tests/support/TestRuntime.h"

using platform::Mpg123Decoder;
using platform::Sound;

namespace {

// 3 s of a 440 Hz tone, 16000 Hz mono, made with `lame -b 40 -m m` from a generated WAV: its LAME tag
// tells the encoder's delay and padding.
std::string toneMp3() {
    return testsupport::readFile(testsupport::sourceDir() / "tests/platform/sound/fixtures/tone.mp3");
}

std::vector<std::int16_t> samplesOf(const Sound& sound) {
    return {sound.samples(), sound.samples() + sound.frameCount() * sound.channels()};
}

}  // namespace

TEST(Mpg123Decoder, PiecesOfAnySizeGiveTheSoundTheWholeFileGives) {
    const std::string mp3 = toneMp3();
    ASSERT_GT(mp3.size(), 1000u);
    std::vector<std::int16_t> first;
    for (const std::size_t piece :
         {mp3.size(), std::size_t{1}, std::size_t{7}, std::size_t{417}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        auto sound = std::make_shared<Sound>();
        Mpg123Decoder decoder(sound);
        for (std::size_t at = 0; at < mp3.size(); at += piece) {
            ASSERT_TRUE(decoder.feed(std::string_view(mp3).substr(at, piece)));
            EXPECT_FALSE(sound->complete());
        }
        ASSERT_TRUE(testsupport::finishNow(decoder)) << decoder.error();
        EXPECT_TRUE(sound->complete());
        EXPECT_EQ(sound->sampleRate(), 16000);
        EXPECT_EQ(sound->channels(), 1);
        // The encoder's delay and padding are dropped: the length of the WAV it was made from.
        EXPECT_EQ(sound->frameCount(), 48000u);
        if (first.empty()) first = samplesOf(*sound);
        EXPECT_EQ(samplesOf(*sound), first);
    }
}

TEST(Mpg123Decoder, PlaybackWaitsUntilTwoSecondsAreDecoded) {
    testsupport::TestRuntime t;
    const std::string mp3 = toneMp3();
    auto sound = std::make_shared<Sound>();
    sound->setBufferMs(2000);
    Mpg123Decoder decoder(sound);
    auto channel = platform::SoundMixer::current().play(sound);
    // A third of the file holds about a second of sound: the channel stands still.
    ASSERT_TRUE(decoder.feed(std::string_view(mp3).substr(0, mp3.size() / 3)));
    EXPECT_GT(sound->lengthMs(), 500);
    t.advance(500);
    EXPECT_EQ(channel->position(), 0);
    ASSERT_TRUE(decoder.feed(std::string_view(mp3).substr(mp3.size() / 3)));
    EXPECT_GE(sound->lengthMs(), 2000);
    t.advance(500);
    EXPECT_NEAR(channel->position(), 500, 1);
}

TEST(Mpg123Decoder, ADamagedMp3IsRefused) {
    const std::string mp3 = toneMp3();
    // An ID3 tag that claims more bytes than there are, then no frame.
    const std::string tagOnly = std::string("ID3\x04\x00\x00\x00\x00\x7f\x7f", 10) + std::string(200, 'x');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"no frames", "ID3\x03 an mp3 frame and more"},
        {"cut in its tag", tagOnly},
        {"a frame sync and noise", std::string("\xff\xfb", 2) + std::string(4000, '\x5a')},
        {"cut in its first frame", mp3.substr(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = std::make_shared<Sound>();
        Mpg123Decoder decoder(sound);
        EXPECT_FALSE(decoder.feed(c.bytes) && testsupport::finishNow(decoder));
        EXPECT_FALSE(decoder.error().empty());
        EXPECT_FALSE(sound->complete());
        EXPECT_FALSE(decoder.feed(mp3));
    }
}
