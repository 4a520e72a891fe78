#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/host/native/CurlHttpClient.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundStream.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::SoundStream;

namespace {

struct SoundStreamTest : ::testing::Test {
    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    std::vector<std::string> events;

    void SetUp() override {
        ASSERT_TRUE(server.start());
        testsupport::writeFile(t.tempDir() / "files" / "track.wav",
                               testsupport::wavBytes(22050, 1, 22050 * 3));
        testsupport::writeFile(t.tempDir() / "files" / "damaged.mp3", "ID3\x03 an mp3 frame and more");
        testsupport::writeFile(t.tempDir() / "files" / "track.ogg", "OggS and a vorbis stream");
        testsupport::writeFile(t.tempDir() / "files" / "short", "RI");
        std::filesystem::copy_file(testsupport::sourceDir() / "tests/platform/sound/fixtures/tone.mp3",
                                   t.tempDir() / "files" / "track.mp3");
        // The same behind an ID3 tag of 32 bytes.
        testsupport::writeFile(t.tempDir() / "files" / "tagged.mp3",
                               std::string("ID3\x04\0\0\0\0\0\x20", 10) + std::string(32, '\0') +
                                   testsupport::readFile(t.tempDir() / "files" / "track.mp3"));
        server.serveFiles(t.tempDir() / "files");
        t.runtime().provide<platform::HttpClient>(http.shared());
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(t.tempDir() / "files", t.loop()));
        t.runtime().provide(sources);
    }
    std::shared_ptr<SoundStream> load(const std::string& address) {
        auto stream = std::make_shared<SoundStream>(2000);
        stream->addEventListener(platform::Event::COMPLETE,
                                 [this](platform::Event&) { events.push_back("complete"); });
        stream->addEventListener(platform::IOErrorEvent::IO_ERROR, [this](platform::Event& e) {
            events.push_back(static_cast<platform::IOErrorEvent&>(e).text());
        });
        stream->load(address);
        EXPECT_TRUE(http.turnUntil([&] { return !events.empty(); }));
        return stream;
    }
};

}  // namespace

TEST_F(SoundStreamTest, AWavFileStreamsOverHttpAndFromTheContentFolder) {
    for (const std::string& address : {server.url("/files/track.wav"), std::string("track.wav")}) {
        SCOPED_TRACE(address);
        events.clear();
        auto stream = load(address);
        EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
        EXPECT_TRUE(stream->sound()->complete());
        EXPECT_EQ(stream->sound()->frameCount(), 22050u * 3);
        EXPECT_EQ(stream->sound()->sampleRate(), 22050);
    }
}

TEST_F(SoundStreamTest, AnMp3StreamsOverHttpAndFromTheContentFolder) {
    for (const std::string& address :
         {server.url("/files/track.mp3"), std::string("track.mp3"), server.url("/files/tagged.mp3")}) {
        SCOPED_TRACE(address);
        events.clear();
        auto stream = load(address);
        EXPECT_EQ(events, (std::vector<std::string>{"complete"}));
        EXPECT_TRUE(stream->sound()->complete());
        EXPECT_EQ(stream->sound()->sampleRate(), 16000);
        EXPECT_EQ(stream->sound()->frameCount(), 48000u);
    }
}

TEST_F(SoundStreamTest, AFailedOrForeignLoadIsALoadFailureAndTheSoundNeverEnds) {
    const struct {
        std::string address;
        const char* error;
    } cases[] = {{server.url("/files/missing.wav"), "HTTP status 404"},
                 {server.url("/files/damaged.mp3"), "MP3 sound without frames"},
                 {"damaged.mp3", "MP3 sound without frames"},
                 {server.url("/files/track.ogg"), "not a WAV or MP3 sound"},
                 {"short", "not a WAV or MP3 sound"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        events.clear();
        auto stream = load(c.address);
        EXPECT_EQ(events, (std::vector<std::string>{c.error}));
        EXPECT_FALSE(stream->sound()->complete());
    }
}
