#include <gtest/gtest.h>

#include <cmath>

#include "platform/storage/LocalStorage.h"
#include "tests/support/StoreValuePrinter.h"
#include "tests/support/TestRuntime.h"

using platform::Level;
using platform::LocalStorage;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {
class LocalStorageTest : public ::testing::Test {
protected:
    LocalStorage& storage() { return rt.storage(); }
    // The store as the program's next run finds it.
    std::shared_ptr<platform::KeyValueStore> reopen() { return rt.restartStorage().open("Murovant", "/"); }
    fs::path storeFile() const { return rt.storeRoot() / "Murovant.json"; }

    testsupport::TestRuntime rt;
};
}  // namespace

TEST_F(LocalStorageTest, EveryKindOfValueSurvivesARestart) {
    std::u16string everyUnit;
    for (unsigned u = 0; u <= 0xFFFF; ++u)
        everyUnit += static_cast<char16_t>(u);
    const std::pair<std::string, StoreValue> cases[] = {
        {"yes", true},
        {"no", false},
        {"null", nullptr},
        {"zero", 0},
        {"minusZero", -0.0},
        {"third", 1.0 / 3},
        {"large", 9007199254740993.0},
        {"tiny", 5e-324},
        {"nan", std::nan("")},
        {"inf", HUGE_VAL},
        {"minusInf", -HUGE_VAL},
        {"empty", ""},
        {"accents", "Caf\xc3\xa9 \xf0\x9f\x8e\xa8"},
        {"zeroUnits", std::u16string(u"\0a\0", 3)},
        {"loneSurrogates", u"\xd800x\xdfff"},
        {"everyUnit", everyUnit},
        {"emptyList", StoreValue::List{}},
        {"list", StoreValue::List{StoreValue(), nullptr, StoreValue::List{1, "a"}, std::nan("")}},
        {"emptyRecord", StoreValue::Record{}},
        {"record", StoreValue::Record{{"id", -815}, {"savedOnServer", false}, {"gone", StoreValue()}}},
        {"tagLike", StoreValue::Record{{"$number", "NaN"}}},
        {"$key", "a key that looks like a tag"},
    };
    auto store = storage().open("Murovant", "/");
    for (const auto& [key, value] : cases)
        store->set(key, value);
    store->set("absent", StoreValue());
    ASSERT_TRUE(store->flush());

    auto reopened = reopen();
    for (const auto& [key, value] : cases)
        EXPECT_EQ(reopened->get(key), value) << key;
    EXPECT_EQ(reopened->values().size(), std::size(cases));
    EXPECT_FALSE(reopened->has("absent"));
    EXPECT_TRUE(reopened->has("null"));
}

TEST_F(LocalStorageTest, WritesReachTheFileOnlyWithAFlush) {
    auto store = storage().open("Murovant", "/");
    store->set("savedBombings", StoreValue::List{});
    ASSERT_TRUE(store->flush());

    store->find("savedBombings")->list()->push_back(StoreValue::Record{{"id", 12}});
    store->set("numberOfLaunchesForRating", 9);
    EXPECT_EQ(reopen()->get("savedBombings"), StoreValue(StoreValue::List{}));
    EXPECT_FALSE(reopen()->has("numberOfLaunchesForRating"));

    store->remove("nothing");
    ASSERT_TRUE(store->flush());
    auto reopened = reopen();
    EXPECT_EQ(reopened->get("savedBombings"), StoreValue(StoreValue::List{StoreValue::Record{{"id", 12}}}));
    EXPECT_EQ(reopened->get("numberOfLaunchesForRating"), StoreValue(9));
}

TEST_F(LocalStorageTest, OpenGivesOneStorePerNameAndPath) {
    auto store = storage().open("Murovant", "/");
    ASSERT_TRUE(store);
    EXPECT_EQ(storage().open("Murovant"), store);
    EXPECT_EQ(storage().open("Murovant", ""), store);
    EXPECT_NE(storage().open("Murovant", "/other"), store);
    EXPECT_NE(storage().open("murovant", "/"), store);

    store->set("muted", true);
    EXPECT_TRUE(storage().open("Murovant", "/")->get("muted").flag());
}

TEST_F(LocalStorageTest, RefusesNamesThatCouldLeaveTheRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"../escape", "/"}, {"escape", "/../.."}, {"/abs", "/"}, {"a b", "/"}};
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(storage().open(name, path), nullptr) << name << " at " << path;
        EXPECT_TRUE(rt.log().contains("not allowed", Level::Error, "platform.storage::LocalStorage"));
        rt.log().clear();
    }
    EXPECT_FALSE(fs::exists(rt.tempDir() / "escape.json"));
    EXPECT_FALSE(fs::exists(rt.storeRoot()));
}

TEST_F(LocalStorageTest, DamagedFileIsSetAsideAndReported) {
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"{\"format\":\"murovant-store\",\"version\":1,\"values\":{\"muted\":tr", "not JSON"},
        {"\xff\xfe{}", "not JSON"},
        {R"({"firstStart":true})", "not a store file"},
        {R"({"format":"murovant-store","version":1,"values":{"x":{"$what":1}}})", "unknown form"},
    };
    int n = 0;
    for (const auto& c : cases) {
        testsupport::writeFile(storeFile(), c.bytes);
        auto store = reopen();
        const fs::path rescued = rt.storeRoot() / ("Murovant.json.damaged-" + std::to_string(++n));
        EXPECT_TRUE(store->values().empty());
        EXPECT_TRUE(rt.log().contains(c.reason, Level::Error, "platform.storage::LocalStorage")) << c.reason;
        EXPECT_TRUE(rt.log().contains(rescued.string(), Level::Error)) << rescued;
        EXPECT_EQ(testsupport::readFile(rescued), c.bytes);

        store->set("firstStart", true);
        ASSERT_TRUE(store->flush());
        EXPECT_EQ(reopen()->get("firstStart"), StoreValue(true));
        rt.log().clear();
    }
}

TEST_F(LocalStorageTest, UnreadableFileIsSetAsideToo) {
    fs::create_directories(storeFile() / "inside");  // reading a folder fails
    auto store = storage().open("Murovant", "/");
    EXPECT_TRUE(rt.log().contains("can't read", Level::Error, "platform.storage::LocalStorage"));
    EXPECT_TRUE(fs::exists(rt.storeRoot() / "Murovant.json.damaged-1" / "inside"));
    store->set("muted", false);
    EXPECT_TRUE(store->flush());
}
