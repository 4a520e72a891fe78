/*
 * Runs ImageLoader against real sources: a content folder in a temporary directory, and HTTP to a
 * local community server. make() attaches listeners that append a Report for each completion or
 * failure, and the tests turn the run loop until enough reports have come in. They cover fitting,
 * failures, replaced loads and unloading, some with a server fault that holds an answer back.
 */
#include "coreLib/view/ImageLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetSources.h"
#include "platform/assets/ContentFolderSource.h"
#include "platform/assets/HttpAssetSource.h"
#include "platform/assets/IOErrorEvent.h"
#include "platform/display/Bitmap.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/PackageBytes.h"

using corelib::ImageLoader;
using platform::Rectangle;
using server::ServerEndpoint;
using testsupport::ServerFault;

namespace {

// What an ImageLoader reported, and how it stood at that moment.
struct Report {
    // Compared by address to tell which of several loaders reported.
    const ImageLoader* loader = nullptr;  // the one listened to
    std::string type;
    std::string text;  // of a failure
    // Whether the event's target was the loader itself rather than an object inside it.
    bool fromLoader = false;
    double x = 0, y = 0, width = 0, height = 0;
};

// Loaders on the run's sources: the content folder in the temporary folder and HTTP, with the local
// server holding one bombing whose paint layer is 320 x 160 (medium 300 x 150, small 150 x 75).
class ImageLoaderTest : public ::testing::Test {
protected:
    // The sources must be provided before a test makes a loader, as a loader given an address
    // starts loading at once.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(
            std::make_shared<platform::ContentFolderSource>(t.tempDir() / "content", t.loop()));
        sources->setRemote(std::make_shared<platform::HttpAssetSource>(http.shared(), t.loop()));
        t.runtime().provide(sources);
        server.addUser("writer", "secret1");
        bombing = server.addBombing(
            {"writer", "1", true, 0, "", testsupport::CommunityTestServer::solidPng(320, 160, 0x3366CCFF)});
        ASSERT_NE(bombing, 0);
    }
    // An id of 0 stands for the bombing made in SetUp. The file name asks for revision 1 of the
    // paint layer.
    std::string picture(const std::string& size, std::int64_t id = 0) {
        return server.url("/pictures/" + std::to_string(id ? id : bombing) + "/" + size + "/paint-1.png");
    }
    std::shared_ptr<ImageLoader> make(std::string address = "",
                                      std::optional<Rectangle> size = std::nullopt) {
        // Listeners are added after construction, which may already have started a load. This
        // works because reports come from later turns of the loop, never from inside the call.
        auto loader = std::make_shared<ImageLoader>(std::move(address), std::nullopt, size);
        // The listener holds a plain pointer: a shared one stored in the loader's own listener
        // would keep the loader alive forever.
        for (const char* type : {platform::Event::COMPLETE, platform::IOErrorEvent::IO_ERROR})
            loader->addEventListener(type, [this, raw = loader.get()](platform::Event& e) {
                const auto* failure = dynamic_cast<platform::IOErrorEvent*>(&e);
                reports.push_back({raw, e.type(), failure ? failure->text() : "", e.target() == raw, raw->x(),
                                   raw->y(), raw->width(), raw->height()});
            });
        return loader;
    }
    // Turns the run loop until the count of reports is reached.
    void waitFor(std::size_t count) {
        ASSERT_TRUE(http.turnUntil([&] { return reports.size() >= count; }));
    }
    // Null when the loader is empty or its content is no Bitmap.
    static std::shared_ptr<platform::Bitmap> shown(const ImageLoader& loader) {
        return std::dynamic_pointer_cast<platform::Bitmap>(loader.getContent());
    }

    // Members are destroyed in reverse order, so the HTTP client goes before the runtime it was
    // given, and the server goes last.
    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    std::int64_t bombing = 0;
    std::vector<Report> reports;
};

// One loader gets its address and rectangle at construction, the other gets its address from
// load() and has no rectangle.
TEST_F(ImageLoaderTest, ShowsThePictureSmoothedAndFittedToTheRectangle) {
    auto fitted = make(picture("medium"), Rectangle{10, 20, 150, 100});
    auto asIs = make();
    asIs->setX(5);
    asIs->load(picture("small"));
    EXPECT_TRUE(reports.empty()) << "reported inside the call";
    waitFor(2);

    for (const auto& r : reports) {
        EXPECT_EQ(r.type, "complete");
        EXPECT_TRUE(r.fromLoader);
    }
    // The two loads may finish in either order, so the report is found by its loader.
    const Report& f = reports[0].loader == fitted.get() ? reports[0] : reports[1];
    EXPECT_EQ(f.x, 10);
    EXPECT_EQ(f.y, 20);
    EXPECT_DOUBLE_EQ(f.width, 150);
    EXPECT_DOUBLE_EQ(f.height, 100);
    const auto picture = shown(*fitted);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->smoothing());
    // Fitting changes the loader's scale, not the pixels: the medium picture stays 300 wide.
    EXPECT_EQ(picture->bitmapData()->width(), 300);
    // The picture was made with the colour as RGBA, 0x3366CCFF, and is read back as ARGB, with the
    // opaque alpha in front.
    EXPECT_EQ(picture->bitmapData()->getPixel32(150, 75), 0xFF3366CCu);
    // The aspect is not kept: 300 x 150 fitted to 150 x 100 gives 150 / 300 = 0.5 across and 100 /
    // 150 down.
    EXPECT_DOUBLE_EQ(fitted->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(fitted->scaleY(), 100.0 / 150.0);

    // Without a rectangle the loader keeps its place and scale.
    EXPECT_EQ(asIs->x(), 5);
    EXPECT_EQ(asIs->scaleX(), 1);
    EXPECT_EQ(asIs->width(), 150);
    EXPECT_TRUE(shown(*asIs)->smoothing());
}

// The loader shows a picture before the first failure, so finding it empty afterwards proves that
// a failed load also removes what was there.
TEST_F(ImageLoaderTest, AFailureIsPassedOnAndLoggedAndLeavesTheLoaderEmpty) {
    auto loader = make(picture("original"));
    waitFor(1);
    ASSERT_TRUE(loader->getContent());

    // A case without a fault fails by its address alone. The bombing id plus one isn't stored, and
    // 5000 x 5000 makes 25000000 pixels, well above the limit of 4194304.
    const struct {
        const char* name;
        std::optional<ServerFault> fault;
        std::string address;
        std::string error;
    } cases[] = {
        {"missing picture", std::nullopt, picture("original", bombing + 1), "HTTP status 404"},
        {"not a picture", ServerFault::notJson(), picture("original"), "not a PNG or JPEG picture"},
        {"over the pixel limit", ServerFault::answer(200, testsupport::pngBytes(5000, 5000), "image/png"),
         picture("original"), "the picture of 5000x5000 pixels is larger than the limit of 4194304 pixels"},
        {"missing file", std::nullopt, "images/none_800.png", "no file \"images/none_800.png\""},
        {"refused address", std::nullopt, "../secret.png", "refused address"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // The log and the requests are cleared so that the checks below see this case alone. The
        // content folder cases need no request, hence the bound of at most one.
        t.log().clear();
        server.clearRequests();
        if (c.fault) server.failNext(ServerEndpoint::Picture, *c.fault);
        loader->load(c.address);
        waitFor(1);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].type, "ioError");
        EXPECT_TRUE(reports[0].fromLoader);
        EXPECT_NE(reports[0].text.find(c.error), std::string::npos) << reports[0].text;
        EXPECT_FALSE(loader->getContent());
        EXPECT_TRUE(t.log().contains("ioErrorHandler: [IOErrorEvent type=\"ioError\"", platform::Level::Trace,
                                     "coreLib.view::ImageLoader"));
        // Nothing is retried.
        EXPECT_LE(server.requests().size(), 1u);
    }
}

// Three loads follow each other on one loader, and just the last may report. The pictures are 320,
// 80 and 150 pixels wide, so the width shows which one arrived.
TEST_F(ImageLoaderTest, ANewerLoadReplacesTheOlderOneWhichNeverArrives) {
    testsupport::writeFile(t.tempDir() / "content" / "images" / "1_800.png",
                           testsupport::CommunityTestServer::solidPng(80, 40, 0x00FF00FF));
    server.failNext(ServerEndpoint::Picture, ServerFault::held());
    auto loader = make(picture("original"));
    // Waits until the request has reached the server, so that the next load replaces one that is
    // truly under way.
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 1; }));

    // Replaced while the server holds its answer, and then while its file is about to be read.
    loader->load("./images/1_800.png?v=3");
    // No loop turn lies between these two loads, so the file's load is replaced before it can
    // report.
    loader->load(picture("small"));
    waitFor(1);
    // The held answer is released only now, and a few turns give it the chance to arrive wrongly.
    server.releaseHeld();
    for (int i = 0; i < 5; ++i)
        t.loop().turn();

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].type, "complete");
    EXPECT_EQ(shown(*loader)->bitmapData()->width(), 150);
    // A replaced request must not stay behind in the client.
    EXPECT_EQ(http.client().runningCount(), 0u);
    // One picture loader holding one picture: nothing of the older loads was added.
    ASSERT_EQ(loader->numChildren(), 1);
    EXPECT_EQ(
        std::dynamic_pointer_cast<platform::DisplayObjectContainer>(loader->getChildAt(0))->numChildren(), 1);
}

TEST_F(ImageLoaderTest, LoadsFromTheContentFolderAndUnloads) {
    testsupport::writeFile(t.tempDir() / "content" / "images" / "1_800.png",
                           testsupport::CommunityTestServer::solidPng(80, 40, 0x00FF00FF));
    // The leading "./" and the query are not part of the file's name: this address finds
    // images/1_800.png in the content folder.
    auto loader = make("./images/1_800.png?v=3", Rectangle{0, 0, 160, 80});
    waitFor(1);
    ASSERT_TRUE(shown(*loader));
    EXPECT_EQ(shown(*loader)->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
    // A picture 80 wide in a rectangle 160 wide is enlarged, so fitting also scales up.
    EXPECT_DOUBLE_EQ(loader->scaleX(), 2);

    loader->unload();
    EXPECT_FALSE(loader->getContent());
    EXPECT_EQ(loader->numChildren(), 1) << "the picture loader stays";

    // Unloading also drops a load still running.
    server.failNext(ServerEndpoint::Picture, ServerFault::held());
    loader->load(picture("small"));
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 1; }));
    // Unloaded while the server still holds the answer, so the load is dropped midway.
    loader->unload();
    server.releaseHeld();
    for (int i = 0; i < 5; ++i)
        t.loop().turn();
    // The one report is that of the first load: a dropped load reports neither completion nor
    // failure.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(http.client().runningCount(), 0u);
    EXPECT_FALSE(loader->getContent());
}

}  // namespace
