/*
 * Runs small batches against a temporary content folder and checks the order of events, the
 * weighted progress, the items kept by id and the handling of failures. The fixture registers the
 * folder as the content source, and its listeners write down what the batch reports. A test writes
 * its files, adds items, starts the batch and then turns the run loop by hand. Nothing is reported
 * before those turns, so the state between start and the first turn can be checked too. The last
 * test adds a remote source that answers from memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/AssetSources.h"
#include "platform/assets/BatchLoader.h"
#include "platform/assets/BatchLoaderEvent.h"
#include "platform/assets/ClassSpace.h"
#include "platform/assets/ContentFolderSource.h"
#include "tests/support/PackageBytes.h"
#include "tests/support/TestRuntime.h"

using platform::BatchItem;
using platform::BatchLoader;
using platform::BatchLoaderEvent;

namespace {

// The parent folders come first because an output stream creates none. The stream is a temporary,
// so the file is flushed and closed when the statement ends, before a loader can read it.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Builds a package with one exported, empty symbol: "InfoView" gives {"exports": ["InfoView"],
// "symbols": {"InfoView": {}}}. The name goes in unescaped, so it must hold no quote or backslash.
std::string package(const std::string& name) {
    return testsupport::packageBytes(R"({"exports": [")" + name + R"("], "symbols": {")" + name +
                                     R"(": {}}})");
}

// A batch on a content folder in the test's temporary folder, recording what it reports.
struct Fixture {
    // Must stay the first member: the folder below is initialised from its temporary folder, and
    // as members are destroyed in reverse order, the batch goes before the runtime it works with.
    testsupport::TestRuntime t;
    std::filesystem::path root = t.tempDir() / "content";
    std::shared_ptr<BatchLoader> batch = std::make_shared<BatchLoader>("AssetsLoader");
    // Filled in step with the progress list: the same index in both belongs to the same event.
    std::vector<std::string> events;
    std::vector<double> progress;

    Fixture() {
        // The batch gets only a name when it is built, so it has to find its sources through the
        // runtime. They are provided here, before a test can start it.
        auto sources = std::make_shared<platform::AssetSources>();
        sources->setContent(std::make_shared<platform::ContentFolderSource>(root, t.loop()));
        t.runtime().provide(sources);
        for (const char* type :
             {BatchLoaderEvent::PROGRESS, BatchLoaderEvent::ERROR, platform::Event::COMPLETE})
            batch->addEventListener<BatchLoaderEvent>(type, [this](BatchLoaderEvent& e) {
                // An event about an item is noted as "progress menuAssets", one without an item id
                // as its bare type, such as "complete".
                events.push_back(e.type() + (e.itemId().empty() ? "" : " " + e.itemId()));
                progress.push_back(e.progress());
            });
    }
    void write(const std::string& path, const std::string& bytes) { writeFile(root / path, bytes); }
    // A fixed number of turns, not a wait for a condition, so a batch that needs more turns than
    // this shows up as missing events.
    void turns(int n = 3) {
        for (int i = 0; i < n; ++i)
            t.loop().turn();
    }
};

}  // namespace

TEST(BatchLoader, WeighsProgressByItemAndCompletesOnALaterTurn) {
    Fixture f;
    f.write("config.xml", "<data><trains/></data>");
    for (const char* name : {"blackbook", "menu", "overlays", "spotImages"})
        f.write(std::string("assets/") + name + ".mvp", package(std::string(name) + "Symbol"));
    f.batch->add("config.xml?v=42", "configXML", 5, BatchItem::Kind::Xml);
    f.batch->add("assets/blackbook.mvp?v=42", "blackbook", 88, BatchItem::Kind::Package);
    f.batch->add("assets/menu.mvp?v=42", "menuAssets", 88, BatchItem::Kind::Package);
    f.batch->add("assets/overlays.mvp?v=42", "overlayAssets", 88, BatchItem::Kind::Package);
    f.batch->start();
    // Added while running: it starts at once and counts in the progress.
    f.batch->add("assets/spotImages.mvp?v=42", "spotImages", 88, BatchItem::Kind::Package);
    // Neither start nor an add to the running batch reports anything inside the call, although the
    // files are already there to be read.
    EXPECT_TRUE(f.events.empty());
    EXPECT_TRUE(f.batch->isRunning());

    f.turns();
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"progress configXML", "progress blackbook", "progress menuAssets",
                                        "progress overlayAssets", "progress spotImages", "complete"}));
    // The weights add up to 5 + 4 * 88 = 357, including the item added after the start. The first
    // item brings 5/357, the second (5 + 88)/357 = 93/357, and the completion event carries 1.
    EXPECT_DOUBLE_EQ(f.progress[0], 5.0 / 357.0);
    EXPECT_DOUBLE_EQ(f.progress[1], 93.0 / 357.0);
    EXPECT_DOUBLE_EQ(f.progress[5], 1.0);
    EXPECT_FALSE(f.batch->isRunning());
    EXPECT_TRUE(f.batch->failedItems().empty());

    EXPECT_EQ(f.batch->getXml("configXML").root().name(), "data");
    ASSERT_TRUE(f.batch->getPackage("menuAssets"));
    EXPECT_EQ(f.batch->getPackage("menuAssets")->exportNames(), (std::vector<std::string>{"menuSymbol"}));
    EXPECT_TRUE(platform::ClassSpace::current().symbol("spotImagesSymbol"));
}

TEST(BatchLoader, ListsFailedItemsAndRefusesPathsOutsideTheContent) {
    Fixture f;
    // This file exists, one level above the content root. The item below must therefore fail
    // because its address is refused, not because nothing is found there.
    writeFile(f.t.tempDir() / "secret.txt", "not content");
    f.write("assets/menu.mvp", package("InfoView"));
    // Damaged: the symbol names an unknown kind, so nothing of the package may reach the class space.
    f.write("assets/broken.mvp", testsupport::packageBytes(R"({"exports": ["Good", "Bad"], "symbols": {
        "Good": {}, "Bad": {"children": [{"name": "x", "kind": "sprite"}]}}})"));
    f.batch->add("../secret.txt", "secret", 1, BatchItem::Kind::Text);
    f.batch->add("/etc/hostname", "absolute", 1, BatchItem::Kind::Text);
    f.batch->add("assets/menu.mvp", "menuAssets", 1, BatchItem::Kind::Package);
    f.batch->add("assets/broken.mvp", "broken", 1, BatchItem::Kind::Package);
    f.batch->add("http://127.0.0.1:8765/bombing.png", "bombing_1", 1, BatchItem::Kind::Picture);
    f.batch->add("sounds/missing.wav", "missing", 1, BatchItem::Kind::Sound);
    // A device file, without the device store that serves its folder (the web edition has none).
    f.batch->add("file:///data/images/bombing_-5.png", "bombing_-5", 1, BatchItem::Kind::Picture);
    // The id is taken, so add answers false and the first item stays as it was. The refused item
    // is not counted either: seven items remain in the batch.
    EXPECT_FALSE(f.batch->add("config.xml", "menuAssets", 1, BatchItem::Kind::Xml));
    f.batch->start();
    f.turns();

    // A failed item does not stop the others. Items report in the order they were added, and
    // completion still comes last.
    EXPECT_EQ(f.events, (std::vector<std::string>{"error secret", "error absolute", "progress menuAssets",
                                                  "error broken", "error bombing_1", "error missing",
                                                  "error bombing_-5", "complete"}));
    // Failed items keep their weight in the total but add nothing to the progress, so one loaded
    // item out of seven leaves even the completion event at 1/7.
    EXPECT_DOUBLE_EQ(f.progress.back(), 1.0 / 7.0);
    std::vector<std::string> failed;
    for (const auto& item : f.batch->failedItems())
        failed.push_back(item.id + ": " + item.error);
    // Has to be an assertion that ends the test, since the lines below index the list up to 5.
    ASSERT_EQ(failed.size(), 6u);
    EXPECT_NE(failed[0].find("refused address"), std::string::npos) << failed[0];
    EXPECT_NE(failed[1].find("absolute path"), std::string::npos) << failed[1];
    EXPECT_NE(failed[2].find("package \"assets/broken.mvp\": symbol \"Bad\", child \"x\": unknown kind"),
              std::string::npos)
        << failed[2];
    EXPECT_NE(failed[3].find("no source for remote addresses"), std::string::npos) << failed[3];
    EXPECT_NE(failed[4].find("no file \"sounds/missing.wav\""), std::string::npos) << failed[4];
    EXPECT_NE(failed[5].find("no source for device files"), std::string::npos) << failed[5];
    EXPECT_TRUE(
        f.t.log().contains("refused address", platform::Level::Error, "platform.assets::BatchLoader"));

    EXPECT_FALSE(platform::ClassSpace::current().has("Good"));
    EXPECT_TRUE(platform::ClassSpace::current().has("InfoView"));
    // A getter asked for a failed item, for an item of another kind or for an unknown id gives
    // back an empty result instead of throwing. The log tells the three cases apart.
    EXPECT_FALSE(f.batch->getText("secret"));
    EXPECT_FALSE(f.batch->getPackage("broken"));
    EXPECT_FALSE(f.batch->getXml("menuAssets").ok());
    EXPECT_FALSE(f.batch->getSound("nobody"));
    EXPECT_TRUE(f.t.log().contains("item \"broken\" is not loaded"));
    EXPECT_TRUE(f.t.log().contains("item \"menuAssets\" is of kind package, not XML"));
    EXPECT_TRUE(f.t.log().contains("has no item \"nobody\""));
}

TEST(BatchLoader, CanBeClearedOrDroppedFromItsOwnListeners) {
    Fixture f;
    f.write("a.txt", "a");
    f.write("b.txt", "b");
    f.batch->add("a.txt", "a", 1, BatchItem::Kind::Text);
    f.batch->add("b.txt", "b", 1, BatchItem::Kind::Text);
    // The returned handle keeps the listener attached, so it has to be stored for as long as the
    // clearing is wanted.
    auto clearing = f.batch->listen(BatchLoaderEvent::PROGRESS, [&](platform::Event&) { f.batch->clear(); });
    f.batch->start();
    f.turns();
    // The first item's progress cleared the batch: the second never reports, nothing completes.
    EXPECT_EQ(f.events, (std::vector<std::string>{"progress a"}));
    EXPECT_TRUE(f.batch->items().empty());
    EXPECT_FALSE(f.batch->isRunning());

    // The cleared batch takes new items; a completion listener may drop the batch itself.
    f.events.clear();
    // A plain pointer adds no owner, so the reset in the completion listener really gives up the
    // fixture's hold while the batch is still dispatching. It must not be used after the turns.
    auto* raw = f.batch.get();
    // Detaches the clearing listener. Left in place, it would empty the batch again at "progress
    // b" and completion would not come.
    clearing.reset();
    raw->add("b.txt", "b", 1, BatchItem::Kind::Text);
    raw->addEventListener(platform::Event::COMPLETE, [&](platform::Event&) { f.batch.reset(); });
    raw->start();
    f.turns();
    EXPECT_EQ(f.events, (std::vector<std::string>{"progress b", "complete"}));
    EXPECT_FALSE(f.batch);
}

TEST(BatchLoader, UsesTheRemoteSourceForWebAddresses) {
    // Stands in for the HTTP client: answers on a later turn, as every source must.
    class FakeRemote : public platform::AssetSource {
    public:
        explicit FakeRemote(platform::RunLoop& loop) : loop_(loop) {}
        std::vector<std::string> asked;
        // Notes the address and posts the answer for a later turn. The returned hold stands for
        // the caller's interest; the number inside it means nothing, only its lifetime counts.
        Hold fetch(const std::string& address, std::size_t, Completion done) override {
            asked.push_back(address);
            auto hold = std::make_shared<int>(0);
            // The task keeps a weak pointer. With a shared one it would keep the hold alive itself
            // and would answer even after the caller had dropped the fetch.
            loop_.post([done, alive = std::weak_ptr<int>(hold)] {
                if (!alive.expired()) done({true, testsupport::pngBytes(150, 90), {}});
            });
            return hold;
        }

    private:
        platform::RunLoop& loop_;
    };
    Fixture f;
    auto remote = std::make_shared<FakeRemote>(f.t.loop());
    // Changes the sources the runtime already has, so the batch finds the remote one without a
    // second provide.
    f.t.runtime().find<platform::AssetSources>()->setRemote(remote);
    f.batch->add("https://127.0.0.1:8765/bombings/7.png?size=small", "bombing_7", 50,
                 BatchItem::Kind::Picture);
    f.batch->start();
    f.turns();
    // The remote source gets the address whole, with scheme, host and query.
    EXPECT_EQ(remote->asked, (std::vector<std::string>{"https://127.0.0.1:8765/bombings/7.png?size=small"}));
    ASSERT_TRUE(f.batch->getPicture("bombing_7"));
    EXPECT_EQ(f.batch->getPicture("bombing_7")->width(), 150);
}
