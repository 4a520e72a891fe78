/*
 * Fetches content files and pictures over HTTP from a local test server, both through the batch
 * loader and from the sources directly. The fixture sets up two sources: one turns content paths
 * into requests below a content address, the other takes whole web addresses. Tests put files
 * below the served folder or add a bombing with its pictures, turn the loop until the answer is
 * in, and compare the server's recorded requests with what should have been asked. Cancelling,
 * refusals and the check of the content address itself are covered as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/assets/BatchLoader.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/HttpAssetSource.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/PackageBytes.h"

using platform::AssetSource;
using platform::BatchItem;
using platform::BatchLoader;
using platform::BatchLoaderEvent;
using platform::HttpAssetSource;
using server::ServerEndpoint;

namespace {

// The run's sources as the program sets them up with a content address: content paths and remote
// addresses over HTTP, here from the local server's files.
class HttpAssetSourceTest : public ::testing::Test {
protected:
    // The server has to run before its url is used for the content address. The sources are
    // provided last, once both exist, and the batches in the tests find them through the runtime.
    void SetUp() override {
        ASSERT_TRUE(server.start());
        server.serveFiles(t.tempDir() / "served");
        std::string error;
        content = HttpAssetSource::forContent(http.shared(), t.loop(), server.url("/files/content"), error);
        ASSERT_TRUE(content) << error;
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(content);
        sources->setRemote(remote);
        t.runtime().provide(sources);
    }
    // The path is relative to the content address: "config.xml" lands in served/content and is
    // reached as /files/content/config.xml.
    void serve(const std::string& path, const std::string& bytes) {
        testsupport::writeFile(t.tempDir() / "served" / "content" / path, bytes);
    }
    // The listeners write into the fixture, which outlives the batches the tests create as local
    // variables.
    void recordEvents(BatchLoader& batch) {
        for (const char* type :
             {BatchLoaderEvent::PROGRESS, BatchLoaderEvent::ERROR, platform::Event::COMPLETE})
            batch.addEventListener<BatchLoaderEvent>(type, [this](BatchLoaderEvent& e) {
                events.push_back(e.type() + (e.itemId().empty() ? "" : " " + e.itemId()));
            });
    }

    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
    std::shared_ptr<HttpAssetSource> content;
    // Built from the client and the loop, so it must be declared after them.
    std::shared_ptr<HttpAssetSource> remote = std::make_shared<HttpAssetSource>(http.shared(), t.loop());
    std::vector<std::string> events;
};

TEST_F(HttpAssetSourceTest, TheBatchLoaderLoadsContentFromTheContentAddressAndPicturesFromTheServer) {
    serve("config.xml", "<data><trains/></data>");
    serve("assets/menu.mvp",
          testsupport::packageBytes(R"({"exports": ["MenuView"], "symbols": {"MenuView": {}}})"));
    server.addUser("writer", "secret1");
    const auto id = server.addBombing({"writer"});
    // A whole web address, so this item goes through the remote source, while the two content
    // paths in the same batch go through the content source.
    const std::string picture = server.url("/pictures/" + std::to_string(id) + "/small/paint-1.png?v=7");

    BatchLoader batch("AssetsLoader");
    recordEvents(batch);
    batch.add("config.xml?v=7", "configXML", 5, BatchItem::Kind::Xml);
    batch.add("./assets/menu.mvp?v=7#top", "menuAssets", 88, BatchItem::Kind::Package);
    batch.add(picture, "bombing_1", 50, BatchItem::Kind::Picture);
    batch.start();
    ASSERT_TRUE(http.turnUntil([&] { return !batch.isRunning(); }));

    // Answers over HTTP may arrive in any order, so the events are sorted and compared as a set,
    // with "complete" first by the alphabet. The requests below are sorted for the same reason.
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "progress bombing_1", "progress configXML",
                                                "progress menuAssets"}));
    EXPECT_EQ(batch.getXml("configXML").root().name(), "data");
    EXPECT_TRUE(platform::ClassSpace::current().has("MenuView"));
    ASSERT_TRUE(batch.getPicture("bombing_1"));
    EXPECT_EQ(batch.getPicture("bombing_1")->width(), 150);

    // Content paths go out folded under the content address, the version query kept, no fragment.
    std::vector<std::string> asked;
    for (const auto& r : server.requests())
        asked.push_back(r.path + "?" + r.query);
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked,
              (std::vector<std::string>{"/files/content/assets/menu.mvp?v=7", "/files/content/config.xml?v=7",
                                        "/pictures/" + std::to_string(id) + "/small/paint-1.png?v=7"}));
}

TEST_F(HttpAssetSourceTest, EachSourceFetchesOnlyWhatItServesAndOnlyA2xxAnswerLoads) {
    // A second server is started just to get an address, which is read before the stop. Afterwards
    // a connection to it fails, which gives the last row its transport failure.
    testsupport::CommunityTestServer stopped;
    ASSERT_TRUE(stopped.start());
    const std::string nobodyListens = stopped.url("/files/config.xml");
    stopped.stop();

    // Each row pairs a source with an address it cannot load. The first address does name a served
    // folder, yet the content source refuses it: the kind of address decides, not where it leads.
    const struct {
        const char* name;
        AssetSource& source;
        std::string address;
        std::string error;
    } cases[] = {
        {"remote address to the content source", *content, server.url("/files/content/config.xml"),
         "is not a content path: it is a remote address"},
        {"leaves the content", *content, "../secret.txt", "leaves the content folder"},
        {"absolute path", *content, "/etc/passwd", "is an absolute path"},
        {"device file", *content, "file:///etc/passwd", "is not a content path: it is a device file"},
        {"content path to the remote source", *remote, "config.xml",
         "is not an http or https address: it is a content path"},
        {"other scheme, remote", *remote, "ftp://127.0.0.1/config.xml", "the scheme \"ftp:\" is not allowed"},
        {"missing file", *content, "missing.xml", "HTTP status 404"},
        {"nobody listens", *remote, nobodyListens, "transport failure: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<AssetSource::Result> result;
        // The hold must live through the wait, or the fetch would end without an answer.
        const auto hold = c.source.fetch(c.address, platform::AssetLimits::kContentBytes,
                                         [&](AssetSource::Result r) { result = std::move(r); });
        // Refusals, too, arrive on a later turn, so a caller can finish its own setup after fetch
        // returns.
        EXPECT_FALSE(result) << "answered inside fetch";
        ASSERT_TRUE(http.turnUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(result->ok);
        EXPECT_NE(result->error.find(c.error), std::string::npos) << result->error;
    }
    // Only the missing file was asked for; nothing refused reached a server.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/files/content/missing.xml");
}

TEST_F(HttpAssetSourceTest, ClearingTheBatchEndsItsRequests) {
    serve("config.xml", "<data/>");
    // Set before the start, so that the server keeps back its answer and the request is surely
    // still open when the batch is cleared.
    server.failNext(ServerEndpoint::File, testsupport::ServerFault::held());
    BatchLoader batch("AssetsLoader");
    recordEvents(batch);
    batch.add("config.xml", "configXML", 5, BatchItem::Kind::Xml);
    batch.start();
    // Waits until the request has reached the server; clearing earlier would not test the ending
    // of a running one.
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 1; }));
    EXPECT_EQ(http.client().runningCount(), 1u);

    batch.clear();
    // The running count is read after one more turn of the loop.
    t.loop().turn();
    EXPECT_EQ(http.client().runningCount(), 0u);
    // Lets the kept answer go after all. The turns that follow would deliver it if the batch still
    // listened, but a cleared batch reports neither an error nor completion.
    server.releaseHeld();
    for (int i = 0; i < 5; ++i)
        t.loop().turn();
    EXPECT_TRUE(events.empty());
}

TEST_F(HttpAssetSourceTest, AServerPathLoadsFromTheServerThatServedThePageAndIsRefusedWithoutIt) {
    server.addUser("writer", "secret1");
    const std::string picture =
        "/pictures/" + std::to_string(server.addBombing({"writer"})) + "/small/paint-1.png";
    // Every call uses a batch of its own, so the same item id can be loaded again. The result
    // tells whether a picture came out, since a refused item also ends the batch.
    auto load = [&](const std::string& address) {
        BatchLoader batch("AssetsLoader");
        recordEvents(batch);
        batch.add(address, "bombing_1", 50, BatchItem::Kind::Picture);
        batch.start();
        EXPECT_TRUE(http.turnUntil([&] { return !batch.isRunning(); }));
        return batch.getPicture("bombing_1") != nullptr;
    };
    EXPECT_FALSE(load(picture)) << "an absolute path without a server";
    EXPECT_TRUE(server.requests().empty());

    // From here on a path that starts with a slash is completed with this origin. Before, the same
    // path was refused without a request.
    t.runtime().find<platform::AssetSources>()->setServerOrigin(server.url());
    EXPECT_TRUE(load(picture + "?v=7"));
    // Another host's address without a scheme stays refused.
    EXPECT_FALSE(load("//127.0.0.1" + picture));
    // Of the three loads, just the middle one reached the server; its query is recorded apart from
    // the path.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, picture);
    EXPECT_EQ(server.requests()[0].query, "v=7");
}

// Each base breaks one rule: empty, relative, another scheme, no host, or a query. Content paths
// are put behind the base, and behind a query they would become part of it. A refused base gives
// no source and fills in the error.
TEST_F(HttpAssetSourceTest, TheContentAddressMustBeAWebAddress) {
    for (const std::string base :
         {"", "content/", "ftp://127.0.0.1/content/", "http:///content/", "http://127.0.0.1/content/?v=1"}) {
        SCOPED_TRACE(base);
        std::string error;
        EXPECT_FALSE(HttpAssetSource::forContent(http.shared(), t.loop(), base, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
