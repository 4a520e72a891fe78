/*
 * Loads pictures from a local server and checks the two limits that apply to them, one on the
 * bytes of the answer and one on the number of pixels. Three files are served: a small real
 * picture, one whose header claims too many pixels, and one that is a byte too long. Each is
 * loaded by a fresh loader, which must report completion or an error with the exact text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/assets/PictureLoader.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PngEncoder.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::AssetLimits;

TEST(PictureLoader, APictureFromAServerIsCappedInBytesAndPixels) {
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    const auto files = t.tempDir() / "files";
    // Encoded from a real bitmap, because this file must also decode for the loader to complete.
    const auto png = platform::PngEncoder::encode(platform::BitmapData(3, 2, 0xFF00FF00));
    testsupport::writeFile(files / "small.png", std::string(png.begin(), png.end()));
    // Frames whose headers claim the size: refused before anything is decoded.
    testsupport::writeFile(files / "wide.png", testsupport::pngBytes(2049, 2048));
    // One byte over the limit. The content is no picture at all, but the transfer fails on its
    // size before that could matter.
    testsupport::writeFile(files / "long.png", std::string(AssetLimits::kPictureBytes + 1, 'x'));
    server.serveFiles(files);
    auto sources = std::make_shared<platform::AssetSources>();
    sources->setRemote(std::make_shared<platform::HttpAssetSource>(http.shared(), t.loop()));
    t.runtime().provide(sources);

    // The wide picture has 2049 * 2048 = 4196352 pixels, 2048 more than the limit of 4194304, so a
    // single extra column is enough.
    const struct {
        std::string file;
        std::string error;  // empty: it loads
    } cases[] = {
        {"small.png", ""},
        {"wide.png", "the picture of 2049x2048 pixels is larger than the limit of 4194304 pixels"},
        {"long.png", "transport failure: the answer is larger than the limit of 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::PictureLoader loader;
        std::vector<std::string> events;
        loader.addEventListener(platform::Event::COMPLETE,
                                [&](platform::Event&) { events.push_back("complete"); });
        loader.addEventListener(platform::IOErrorEvent::IO_ERROR, [&](platform::Event& e) {
            events.push_back(static_cast<platform::IOErrorEvent&>(e).text());
        });
        const std::string address = server.url("/files/" + c.file);
        loader.load(address);
        ASSERT_TRUE(http.turnUntil([&] { return !events.empty(); }));
        // Comparing the whole list also shows that the loader reported once. An error text starts
        // with the quoted address, followed by the reason.
        EXPECT_EQ(events,
                  std::vector<std::string>{c.error.empty() ? "complete" : "\"" + address + "\": " + c.error});
    }
}
