// The audio device through SDL's queue, on SDL's dummy audio driver, which takes sound on any
// machine and plays it nowhere (in real time, on its own thread, so only bounds are certain).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/host/sdl/SdlAudioOutput.h"
#include "tests/support/TestRuntime.h"

namespace {

TEST(SdlAudioOutput, QueuesWhatIsMixedAndNeverRunsFarAhead) {
    testsupport::TestRuntime t;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = platform::SdlAudioOutput::open();
    unsetenv("SDL_AUDIODRIVER");
    if (!output) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const std::vector<std::int16_t> frames(2 * 735, 100);
    output->write(frames.data(), 735);
    EXPECT_GT(output->queuedFrames(), 0u);
    for (int i = 0; i < 200; ++i)
        output->write(frames.data(), 735);
    EXPECT_LE(output->queuedFrames(), 4 * platform::SdlAudioOutput::kLeadFrames + 735);
}

}  // namespace
