/*
 * Runs the device's picture store on real files in a temporary folder: saving, listing, deleting,
 * and the clean-up and merge done at start. A record is kept twice, in the key-value store under
 * SAVED_BOMBINGS and in bombings.json beside the pictures. Many tests change one of the two behind
 * the store's back, open it again and check which version wins. Here open() plays the start of the
 * app, and restartStorage() before it makes the records come back as in a new run. The time comes
 * from the fixture, so ids and order are predictable.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/server/LocalImageSaverApp.h"
#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SaveImageVO.h"
#include "games/model/vo/SpotVO.h"
#include "platform/assets/AssetLimits.h"
#include "platform/assets/AssetSources.h"
#include "platform/host/native/NativeFileSystem.h"
#include "platform/render/BitmapData.h"
#include "platform/render/ImageDecoder.h"
#include "platform/storage/FileSystem.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::LocalImageSaverApp;
using games::SaveImageVO;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

struct LocalImageSaverAppTest : ::testing::Test {
    testsupport::TestRuntime t;
    fs::path app = t.tempDir() / "app";
    fs::path home = t.tempDir() / "home";
    std::int64_t now = 1394179500000;  // 7 March 2014

    void SetUp() override { useHome(home); }
    // The last call before open() decides where the pictures go, so a test that wants another home
    // calls it again first.
    void useHome(const fs::path& userHome) {
        t.runtime().provide<platform::FileSystem>(
            std::make_shared<platform::NativeFileSystem>(app.string(), userHome.string()));
    }
    // The lambda reads now on each call, so a test moves the clock of an open store by changing
    // the member.
    std::unique_ptr<LocalImageSaverApp> open() {
        return std::make_unique<LocalImageSaverApp>([this] { return now; });
    }
    fs::path folder() const { return app / "images"; }
    // Reads the file anew each time, and json::parse throws on broken text, so a damaged index
    // fails the test that asks for it.
    json indexFile() const { return json::parse(testsupport::readFile(folder() / "bombings.json")); }
    // Needs a list under the key, which open() leaves there even on a first start. The result is a
    // copy: a test that appends to it must set() it back.
    platform::StoreValue::List index() {
        return *t.storage().open(AppConsts::SO_NAME)->get(LocalImageSaverApp::SAVED_BOMBINGS).list();
    }
    // The two pictures differ in size, so a test can tell from a file's size which one was
    // written. At 700 by 350 the mixed one is larger than both of its reduced versions.
    static SaveImageVO drawing(int mixedWidth = 700, int mixedHeight = 350) {
        auto spot = std::make_shared<games::SpotVO>();
        spot->id = "wall_berlin";
        return SaveImageVO(std::make_shared<platform::BitmapData>(40, 20, 0x80FF0000u),
                           std::make_shared<platform::BitmapData>(mixedWidth, mixedHeight, 0xFF00FF00u), "",
                           "", spot);
    }
    // Bytes that cannot be decoded give (0, 0), which matches no expected size, so the comparison
    // fails instead of a null bitmap being used.
    static std::pair<int, int> sizeOf(const fs::path& png) {
        const std::string bytes = testsupport::readFile(png);
        const auto result =
            platform::ImageDecoder::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
        return result.bitmap ? std::pair(result.bitmap->width(), result.bitmap->height()) : std::pair(0, 0);
    }
};

}  // namespace

TEST_F(LocalImageSaverAppTest, AFirstStartLeavesAnEmptyListAndAnEmptyIndexFile) {
    auto store = open();
    EXPECT_EQ(store->picturesFolder(), folder().string());
    EXPECT_TRUE(index().empty());
    EXPECT_EQ(indexFile(), json::array());
    EXPECT_TRUE(store->getSavedBombings().empty());
}

TEST_F(LocalImageSaverAppTest, AtStartPicturesWithoutARecordAndUnfinishedWritesGo) {
    {
        // Record 12 is what protects its four pictures at the second start. The block ends this
        // store before the folder is changed.
        auto store = open();
        auto vo = drawing();
        store->saveImage(vo, "anna", 12, false);
    }
    // A save killed after its pictures and before its record, and writes killed half-way.
    const char* gone[] = {"bombing_-5.png", "bombing_-5_mixed.png", "bombing_-5_mixed_small.png",
                          "bombing_12.png.tmp-Ab12Cd", "bombings.json.tmp-x9Y8z7"};
    // The records' pictures, one named by a record whose folder was another, and files not ours.
    const char* kept[] = {"bombing_12.png",
                          "bombing_12_mixed.png",
                          "bombing_12_mixed_medium.png",
                          "bombing_12_mixed_small.png",
                          "bombing_7.png",
                          "bombing_x.png",
                          "notes.txt",
                          "bombings.json"};
    for (const char* name : gone)
        testsupport::writeFile(folder() / name, "x");
    // Matched by file name alone: the record added below names this picture in another folder, and
    // the copy here still stays. bombing_x.png stays because its id part is no number, unlike the
    // -5 of the files that go.
    testsupport::writeFile(folder() / "bombing_7.png", "x");
    testsupport::writeFile(folder() / "bombing_x.png", "x");
    testsupport::writeFile(folder() / "notes.txt", "x");
    auto record = index();
    record.push_back(
        platform::StoreValue::Record{{"id", 7}, {"image", "file:///sdcard/old/images/bombing_7.png"}});
    t.storage().open(AppConsts::SO_NAME)->set(LocalImageSaverApp::SAVED_BOMBINGS, record);

    auto store = open();
    for (const char* name : gone)
        EXPECT_FALSE(fs::exists(folder() / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(folder() / name)) << name;
    // The clean-up takes files, not records: 12 and 7 are both still listed.
    EXPECT_EQ(index().size(), 2u);
}

TEST_F(LocalImageSaverAppTest, ASaveWritesFourPicturesAndARecordUnderANewDeviceId) {
    auto store = open();
    // A new id is the clock cut to 32 signed bits and made negative. 2^32 + 5 is cut to 5 and
    // becomes -5; 2^32 - 7 is cut to -7 and stays as it is.
    const struct {
        std::int64_t clock;
        std::int32_t id;
    } clocks[] = {{(std::int64_t{1} << 32) + 5, -5}, {(std::int64_t{1} << 32) - 7, -7}};
    for (const auto& c : clocks) {
        now = c.clock;
        auto vo = drawing();
        // The id 0 asks for a new one, which the save writes back into vo.id. Other ids, such as
        // 12 or -815 in other tests, are used as given.
        store->saveImage(vo, "anna", 0, false);
        EXPECT_EQ(vo.id, c.id);
    }
    const std::string base = (folder() / "bombing_-7").string();
    // The reduced versions come from the mixed picture and keep its shape: 350 * 300 / 700 = 150
    // for the medium one and 350 * 150 / 700 = 75 for the small one.
    EXPECT_EQ(sizeOf(base + ".png"), std::pair(40, 20));
    EXPECT_EQ(sizeOf(base + "_mixed.png"), std::pair(700, 350));
    EXPECT_EQ(sizeOf(base + "_mixed_medium.png"), std::pair(300, 150));
    EXPECT_EQ(sizeOf(base + "_mixed_small.png"), std::pair(150, 75));

    const json record = indexFile().at(1);
    EXPECT_EQ(record["id"], -7);
    EXPECT_EQ(record["savedOnServer"], false);
    EXPECT_EQ(record["spotId"], "wall_berlin");
    EXPECT_EQ(record["username"], "anna");
    EXPECT_EQ(record["image"], base + ".png");
    EXPECT_EQ(record["imageMixedSmall"], base + "_mixed_small.png");
    // The time stamp keeps the whole clock value, 4294967289, although the id made from it was cut
    // to 32 bits.
    EXPECT_EQ(record["createdAtTimeStamp"], (std::int64_t{1} << 32) - 7);
    EXPECT_TRUE(record["createdAt"].is_string());
    EXPECT_EQ(index().size(), 2u);

    const auto listed = store->getSavedBombings();
    ASSERT_EQ(listed.size(), 2u);
    // The order follows the time stamp and not the order of saving: -5 was saved first, but its
    // clock of 4294967301 is 12 above that of -7.
    EXPECT_EQ(listed[0]->id, "-5") << "newest first";
    EXPECT_EQ(listed[1]->image, "file://" + base + ".png");
    EXPECT_EQ(listed[1]->assetsId, "bombing_-7");
    EXPECT_FALSE(listed[1]->fromServer);
}

TEST_F(LocalImageSaverAppTest, SavingAgainUnderAnIdReplacesItAndMovesItToTheEnd) {
    auto store = open();
    auto first = drawing();
    store->saveImage(first, "anna", 17, true);
    now += 1000;
    auto second = drawing();
    store->saveImage(second, "anna", 18, true);
    now += 1000;
    auto again = drawing(100, 50);
    // The old record of 17 is taken out and the new one appended, so the order goes from 17, 18 to
    // 18, 17.
    store->saveImage(again, "bert", 17, false);

    const json file = indexFile();
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["id"], 18);
    EXPECT_EQ(file[1]["id"], 17);
    EXPECT_EQ(file[1]["username"], "bert");
    // The first save under 17 had a mixed picture of 700 by 350, so this size shows that the file
    // was overwritten.
    EXPECT_EQ(sizeOf(folder() / "bombing_17_mixed.png"), std::pair(100, 50));
    EXPECT_EQ(store->getSavedBombings().at(0)->id, "17");

    // After a listing every write carries the time stamp's number as createdAt.
    store->saveBombingsAsJSONToDisk();
    for (const auto& record : indexFile())
        EXPECT_EQ(record["createdAt"], record["createdAtTimeStamp"]);
}

TEST_F(LocalImageSaverAppTest, TheFileIsMergedIntoTheStoreAtStartWithTheStoresRecordsWinning) {
    {
        auto store = open();
        auto vo = drawing();
        store->saveImage(vo, "anna", 12, true);
    }
    // The file gains a record the store lacks, and its copy of 12 changes.
    json file = indexFile();
    file[0]["username"] = "changed in the file";
    file.push_back({{"id", "99"}, {"username", "from the file"}, {"createdAtTimeStamp", 5}});
    // The file now has three records but only one new id. Both copies of 12 lose to the store's
    // record and "99" is added, which makes two.
    file.push_back({{"id", 12}, {"username", "a second 12"}});
    testsupport::writeFile(folder() / "bombings.json", file.dump());

    t.restartStorage();
    auto store = open();
    const auto records = index();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].get("username").utf8(), "anna");
    EXPECT_EQ(records[1].get("username").utf8(), "from the file");
    EXPECT_EQ(indexFile().size(), 2u);
    EXPECT_EQ(indexFile()[0]["username"], "anna") << "the store's version goes back to the file";

    // A deletion by the text form of a number removes the record.
    games::BombingVO named;
    named.id = "99";
    store->deleteBombing(named);
    EXPECT_EQ(index().size(), 1u);
}

TEST_F(LocalImageSaverAppTest, RecordsWithoutANumericIdAreDroppedAndNumbersAreWrittenWhole) {
    { open(); }
    // Three of the four have no usable id: one lacks it, one has letters, one has null. The fourth
    // stays, and its time stamp is given as a floating-point number to see how it is written back.
    const json file = json::array({json{{"username", "no id"}}, json{{"id", "abc"}}, json{{"id", nullptr}},
                                   json{{"id", -1684871200}, {"createdAtTimeStamp", 1684871200000.0}}});
    testsupport::writeFile(folder() / "bombings.json", file.dump());
    // Once merged in, a record without a number for its id would come in again at every start.
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        t.restartStorage();
        auto store = open();
        // One at each start also means that the remaining record is recognised when the file is
        // merged again, and not added a second time.
        EXPECT_EQ(index().size(), 1u);
        EXPECT_EQ(indexFile().size(), 1u);
    }
    EXPECT_TRUE(t.log().contains("a bombing record of bombings.json without a numeric id is dropped"));
    const std::string text = testsupport::readFile(folder() / "bombings.json");
    // Searched as text because parsed values would hide the difference: the JSON library compares
    // 5 and 5.0 as equal.
    EXPECT_NE(text.find("-1684871200"), std::string::npos) << text;
    EXPECT_EQ(text.find(".0"), std::string::npos) << "whole numbers are written whole: " << text;

    // One already in the store (an earlier version's) goes as well, and the rest can be deleted.
    auto list = index();
    list.push_back(platform::StoreValue::Record{{"id", "?"}});
    t.storage().open(AppConsts::SO_NAME)->set(LocalImageSaverApp::SAVED_BOMBINGS, list);
    // The bad record has to be on disk before the restart, or the next start might not meet it.
    ASSERT_TRUE(t.storage().open(AppConsts::SO_NAME)->flush());
    t.restartStorage();
    auto store = open();
    EXPECT_EQ(index().size(), 1u);
    EXPECT_TRUE(t.log().contains("a bombing record of the store without a numeric id is dropped"));
    games::BombingVO named;
    named.id = "-1684871200";
    store->deleteBombing(named);
    EXPECT_TRUE(index().empty());
}

TEST_F(LocalImageSaverAppTest, ItsPicturesLoadThroughItsOwnFolderAndNothingElseOfTheDevice) {
    // Provided before open(), so the sources are there when the store is built. The fetches below
    // are static calls that are given only an address, not the store.
    auto sources = std::make_shared<platform::AssetSources>();
    t.runtime().provide(sources);
    auto store = open();
    auto vo = drawing();
    store->saveImage(vo, "anna", 0, false);
    const auto bombing = store->getSavedBombings().at(0);
    testsupport::writeFile(t.tempDir() / "secret.txt", "not a picture of the store");
    fs::create_directories(folder() / "deeper");
    // A real picture of the store, one folder deeper: it is refused for its place, not for its
    // content.
    fs::copy_file(folder() / ("bombing_" + bombing->id + ".png"), folder() / "deeper" / "x.png");

    // The result stays empty until the callback has run. If no answer comes, the expectation fails
    // and the caller gets a failure to work with instead of an empty optional.
    const auto fetch = [&](const std::string& address) {
        std::optional<platform::AssetSource::Result> result;
        const auto hold =
            platform::AssetSources::fetch(address, platform::AssetLimits::kPictureBytes,
                                          [&](platform::AssetSource::Result r) { result = std::move(r); });
        t.advance(1);
        EXPECT_TRUE(result) << address;
        return result.value_or(platform::AssetSource::Result::failure("no answer"));
    };
    const auto small = fetch(bombing->imageMixedSmall);
    ASSERT_TRUE(small.ok) << small.error;
    const auto picture = platform::ImageDecoder::decode(
        reinterpret_cast<const std::uint8_t*>(small.bytes.data()), small.bytes.size());
    ASSERT_TRUE(picture.bitmap) << picture.error;
    EXPECT_EQ(picture.bitmap->width(), 150);
    EXPECT_TRUE(fetch(bombing->image).ok);

    // The expected text tells which check refused the address. The ".." path leads to the existing
    // secret.txt, so it fails for its form and not for a missing file; missing.png lies in the
    // right folder and fails only when it is read.
    const struct {
        std::string address;
        const char* error;
    } refused[] = {
        {"file://" + (t.tempDir() / "secret.txt").string(), "is no file of the device store's folder"},
        {"file://" + (folder() / "deeper" / "x.png").string(), "is no file of the device store's folder"},
        {"file://" + folder().string() + "/../../secret.txt", "\"..\" segment"},
        {"file://" + folder().string() + "/missing.png", "cannot read"},
    };
    for (const auto& r : refused) {
        const auto result = fetch(r.address);
        EXPECT_FALSE(result.ok) << r.address;
        EXPECT_NE(result.error.find(r.error), std::string::npos) << result.error;
    }
}

TEST_F(LocalImageSaverAppTest, AnUnreadableFileLeavesTheIndexAsItWas) {
    {
        auto store = open();
        auto vo = drawing();
        store->saveImage(vo, "anna", 3, true);
    }
    // Broken text must not count as an empty list, or the merge could cost the store its record of
    // 3.
    testsupport::writeFile(folder() / "bombings.json", "{not json");
    t.restartStorage();
    auto store = open();
    EXPECT_TRUE(t.log().contains(".readBombingsFromDisk() "));
    EXPECT_EQ(index().size(), 1u);
    EXPECT_EQ(indexFile().size(), 1u) << "the file is written again from the index";
}

TEST_F(LocalImageSaverAppTest, DeletingRemovesOnlyTheStoresOwnPictures) {
    auto store = open();
    auto vo = drawing();
    store->saveImage(vo, "anna", 5, true);
    // An id without a record changes nothing, so the pictures of 5 must still be there afterwards.
    games::BombingVO unknown;
    unknown.id = "6";
    store->deleteBombing(unknown);
    EXPECT_TRUE(fs::exists(folder() / "bombing_5.png"));

    games::BombingVO five;
    five.id = "5";
    store->deleteBombing(five);
    EXPECT_TRUE(index().empty());
    for (const char* name :
         {"bombing_5.png", "bombing_5_mixed.png", "bombing_5_mixed_medium.png", "bombing_5_mixed_small.png"})
        EXPECT_FALSE(fs::exists(folder() / name)) << name;

    // A record brought in by the file may name any path: only the store's pictures are deleted.
    const fs::path outside = t.tempDir() / "precious.png";
    testsupport::writeFile(outside, "keep me");
    // The store is empty by now, so record 8 gets in through the merge at the next start. One of
    // its paths lies outside the folder, the other climbs out of it with "..".
    testsupport::writeFile(folder() / "bombings.json",
                           json::array({{{"id", 8},
                                         {"image", "file://" + outside.string()},
                                         {"imageMixed", (folder() / ".." / "x.png").string()},
                                         {"createdAtTimeStamp", 1}}})
                               .dump());
    t.restartStorage();
    store = open();
    games::BombingVO eight;
    eight.id = "8";
    store->deleteBombing(eight);
    // The record goes even though the picture it names is left alone.
    EXPECT_TRUE(index().empty());
    EXPECT_TRUE(fs::exists(outside));
}

TEST_F(LocalImageSaverAppTest, OnADeviceWithItsHomeOnAnSdcardThePicturesGoThere) {
    const fs::path sdcard = t.tempDir() / "sdcard";
    // Replaces the file system given in SetUp(), and must come before open() for the pictures to
    // go to the new home.
    useHome(sdcard);
    auto store = open();
    auto vo = drawing();
    store->saveImage(vo, "anna", -815, false);
    EXPECT_TRUE(fs::exists(sdcard / "air.de.vostrelle.games.murovant" / "images" / "bombing_-815.png"));
    // The usual folder is not even created.
    EXPECT_FALSE(fs::exists(folder()));
}
