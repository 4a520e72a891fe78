#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/PcmSound.h"
#include "platform/sound/Sound.h"
#include "platform/sound/WavDecoder.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/SoundDecoding.h"

using platform::Sound;
using platform::WavDecoder;

namespace {

// A stereo WAV whose samples count up, with a chunk before the data and one after it.
std::string countingWav(int frames) {
    std::string wav = testsupport::wavBytes(22050, 2, frames);
    for (int i = 0; i < 2 * frames; ++i) {
        const auto v = static_cast<std::int16_t>(i - 300);
        std::memcpy(wav.data() + 44 + 2 * i, &v, 2);
    }
    const std::string list =
        std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    wav.insert(36, list);
    return wav + "junk" + std::string("\x04\0\0\0", 4) + "1234";
}

std::vector<std::int16_t> samplesOf(const Sound& sound) {
    return {sound.samples(),
            sound.samples() + sound.frameCount() * static_cast<std::size_t>(sound.channels())};
}

TEST(WavDecoder, PiecesOfAnySizeGiveTheSoundTheWholeFileGives) {
    const std::string wav = countingWav(1000);
    std::string error;
    const auto whole = platform::PcmSound::fromWav(wav, error);
    ASSERT_TRUE(whole) << error;
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{4096}}) {
        SCOPED_TRACE(piece);
        auto sound = std::make_shared<Sound>();
        WavDecoder decoder(sound);
        for (std::size_t at = 0; at < wav.size(); at += piece) {
            ASSERT_TRUE(decoder.feed(std::string_view(wav).substr(at, piece)));
            // Only whole frames arrive, and the sound is not finished before the end.
            EXPECT_FALSE(sound->complete());
        }
        ASSERT_TRUE(testsupport::finishNow(decoder));
        EXPECT_TRUE(sound->complete());
        EXPECT_EQ(sound->sampleRate(), 22050);
        EXPECT_EQ(sound->channels(), 2);
        EXPECT_EQ(samplesOf(*sound), whole->samples());
    }
}

TEST(WavDecoder, AStreamedDataChunkOfUnknownLengthRunsToTheEnd) {
    std::string wav = testsupport::wavBytes(8000, 1, 10);
    std::memcpy(wav.data() + 40, "\xff\xff\xff\xff", 4);
    auto sound = std::make_shared<Sound>();
    WavDecoder decoder(sound);
    ASSERT_TRUE(decoder.feed(wav + std::string(5, '\0')));  // 2.5 more frames
    ASSERT_TRUE(testsupport::finishNow(decoder));
    EXPECT_EQ(sound->frameCount(), 12u);
}

TEST(WavDecoder, WhatIsNoSixteenBitPcmWavIsRefused) {
    std::string eightBit = testsupport::wavBytes(8000, 1, 10);
    eightBit[34] = 8;
    std::string dataFirst = "RIFF" + std::string(4, '\0') + "WAVEdata" + std::string(4, '\0');
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"mp3", "ID3\x03 an mp3 frame", "not a WAV sound"},
        {"8 bit", eightBit, "WAV sound is not 16-bit PCM with one or two channels at 8000 to 96000 Hz"},
        {"data first", dataFirst, "damaged WAV sound: data before its format"},
        {"header only", testsupport::wavBytes(8000, 1, 0).substr(0, 20), "damaged WAV sound: no data chunk"},
        {"no frames", testsupport::wavBytes(8000, 1, 0), "WAV sound without frames"},
        {"nothing", "", "not a WAV sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sound = std::make_shared<Sound>();
        WavDecoder decoder(sound);
        EXPECT_FALSE(decoder.feed(c.bytes) && testsupport::finishNow(decoder));
        EXPECT_EQ(decoder.error(), c.error);
        EXPECT_FALSE(sound->complete());
        EXPECT_FALSE(decoder.feed("more"));
    }
}

}  // namespace
