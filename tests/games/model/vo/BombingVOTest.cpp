/*
 * Checks the two ways a BombingVO is filled: the constructor reads a server's JSON object, and
 * hydrateFromSO() reads a record from the device store. The first marks the bombing as coming from
 * the server and derives the medium and small picture addresses; the second turns paths into file
 * addresses and a time stamp into local text. The last tests cover the public link and the rule
 * that ties both worlds together: device ids are negative and are sent to the server as 0.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/model/vo/BombingVO.h"
#include "platform/storage/StoreValue.h"
#include "platform/system/Settings.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::BombingVO;
using nlohmann::json;
using platform::StoreValue;

namespace {

// AppConsts holds static values that outlive a test, so the initial flags are put back before each
// test, whatever ran earlier, and again after it for whatever runs next.
struct BombingVOTest : ::testing::Test {
    testsupport::TestRuntime t;
    void SetUp() override { AppConsts::restoreInitialFlags(); }
    void TearDown() override { AppConsts::restoreInitialFlags(); }
};

// Milliseconds since 1970 of that local date and time.
double localStamp(int year, int month, int day, int hour, int minute, int second) {
    // Going through local time keeps the expected text the same in every time zone: the stamp
    // differs from zone to zone, but it reads back as the same date and hour.
    const auto moment = testsupport::localMoment(year, month, day, hour, minute, second);
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count());
}

}  // namespace

// The values come in mixed types on purpose, as numbers, numeric text and a nested user object.
// Picture variants are made by exchanging the "original" folder in the address for "medium" or
// "small".
TEST_F(BombingVOTest, AServerObjectFillsEveryField) {
    const BombingVO bombing(json{{"id", 42},
                                 {"image", "bombings/42/original/a.png"},
                                 {"image_mixed", "bombings/42/original/a_mixed.png"},
                                 {"spotId", "s_bahn"},
                                 {"created_at", "2014-03-07T09:05:00Z"},
                                 {"rateScore", 4.8},
                                 {"number_of_rates", "3"},
                                 {"rating_average", 4.5},
                                 {"has_rating", true},
                                 {"published", true},
                                 {"username", "a"},
                                 {"user", {{"username", "b"}}},
                                 {"user_id", 17}});
    EXPECT_EQ(bombing.id, "42");
    EXPECT_EQ(bombing.assetsId, "bombing_42");
    EXPECT_EQ(bombing.image, "bombings/42/original/a.png");
    EXPECT_EQ(bombing.imageMedium, "bombings/42/medium/a.png");
    EXPECT_EQ(bombing.imageSmall, "bombings/42/small/a.png");
    EXPECT_EQ(bombing.imageMixed, "bombings/42/original/a_mixed.png");
    EXPECT_EQ(bombing.imageMixedMedium, "bombings/42/medium/a_mixed.png");
    EXPECT_EQ(bombing.imageMixedSmall, "bombings/42/small/a_mixed.png");
    EXPECT_EQ(bombing.spotId, "s_bahn");
    EXPECT_EQ(bombing.createdAt, "2014-03-07T09:05:00Z");
    // The fraction is cut off, not rounded, so 4.8 gives 4; numeric text such as "3" is read as a
    // number.
    EXPECT_EQ(bombing.rateScore, 4);
    EXPECT_EQ(bombing.numberOfRates, 3);
    // The average keeps its fraction, unlike the score.
    EXPECT_EQ(bombing.ratingAverage, 4.5);
    EXPECT_TRUE(bombing.hasRating);
    EXPECT_TRUE(bombing.published);
    EXPECT_EQ(bombing.username, "b") << "the user object's name wins";
    EXPECT_EQ(bombing.userId, 17);
    EXPECT_TRUE(bombing.fromServer);
    // The server object has nothing for these two, so they keep their defaults.
    EXPECT_FALSE(bombing.imagePosition.has_value());
    EXPECT_EQ(bombing.alternativeSpotId, "");
}

// Numbers in text are read from the front: " 17abc" gives 17, while "abc" and null give 0. An id
// of 42.0 becomes "42" without a fraction. A "user" that isn't an object is ignored, and so is a
// null name inside one, but an empty name there still replaces the plain username.
TEST_F(BombingVOTest, MissingAndOddServerValuesGiveTheDefaults) {
    const struct {
        json object;
        const char* id;
        const char* username;
        std::int32_t userId;
    } cases[] = {
        {{{"id", "42"}, {"username", "a"}, {"user_id", "17"}}, "42", "a", 17},
        {{{"id", 42.0}, {"user_id", " 17abc"}}, "42", "", 17},
        {{{"id", 7}, {"user_id", "abc"}}, "7", "", 0},
        {{{"id", 7}, {"user_id", nullptr}, {"user", "b"}, {"username", "a"}}, "7", "a", 0},
        // A user object without a name keeps the plain one.
        {{{"id", 8}, {"user", {{"id", 3}}}, {"username", "a"}}, "8", "a", 0},
        {{{"id", 9}, {"user", {{"username", nullptr}}}, {"username", "a"}}, "9", "a", 0},
        {{{"id", 10}, {"user", {{"username", ""}}}, {"username", "a"}}, "10", "", 0},
        {{{"id", 5}}, "5", "", 0},  // names a bombing for deletion
    };
    for (const auto& c : cases) {
        const BombingVO bombing(c.object);
        SCOPED_TRACE(c.object.dump());
        EXPECT_EQ(bombing.id, c.id);
        EXPECT_EQ(bombing.username, c.username);
        EXPECT_EQ(bombing.userId, c.userId);
        // None of the objects has these keys, so the defaults must hold in every case.
        EXPECT_EQ(bombing.rateScore, 0);
        EXPECT_EQ(bombing.numberOfRates, 0);
        EXPECT_FALSE(bombing.hasRating || bombing.published);
        EXPECT_EQ(bombing.image, "") << "no picture, not the bare base path";
        EXPECT_EQ(bombing.imageSmall, "");
        EXPECT_TRUE(bombing.fromServer);
    }
}

// Only the first "original" is exchanged, so in x/original/original.png the folder changes and the
// file name stays. An address without the word gives the same address for all three sizes.
TEST_F(BombingVOTest, VariantsReplaceTheFirstOriginalOfTheWholeAddress) {
    const struct {
        const char* basePath;
        const char* image;
        const char* medium;
        const char* small;
    } cases[] = {
        {"", "x/original/original.png", "x/medium/original.png", "x/small/original.png"},
        {"", "x/full/a.png", "x/full/a.png", "x/full/a.png"},
        // In the phone editions an "original" in the base address is the one replaced.
        {"https://original.example/", "bombings/original/a.png",
         "https://medium.example/bombings/original/a.png", "https://small.example/bombings/original/a.png"},
    };
    for (const auto& c : cases) {
        // The base path is joined on while the object is built, so it has to be set before the
        // constructor runs; changing it later would not alter the bombing.
        AppConsts::IMAGE_BASE_PATH = c.basePath;
        const BombingVO bombing(json{{"id", 1}, {"image", c.image}, {"image_mixed", c.image}});
        // The full-size address is always base path plus image, with no exchange made in it.
        EXPECT_EQ(bombing.image, std::string(c.basePath) + c.image);
        EXPECT_EQ(bombing.imageMedium, c.medium);
        EXPECT_EQ(bombing.imageSmall, c.small);
        EXPECT_EQ(bombing.imageMixedMedium, c.medium);
        EXPECT_EQ(bombing.imageMixedSmall, c.small);
    }
}

TEST_F(BombingVOTest, ADeviceRecordGivesFileAddressesAndItsLocalTime) {
    BombingVO bombing;
    bombing.hydrateFromSO(
        StoreValue::Record{{"id", -815},
                           {"savedOnServer", false},
                           {"spotId", "s_bahn"},
                           {"username", "writer"},
                           {"image", "/data/x/images/bombing_-815.png"},
                           {"imageMixed", "file:///data/x/images/bombing_-815_mixed.png"},
                           {"imageMixedMedium", "/data/x/images/bombing_-815_mixed_medium.png"},
                           {"imageMixedSmall", "/data/x/images/bombing_-815_mixed_small.png"},
                           {"createdAtTimeStamp", localStamp(2014, 3, 7, 9, 5, 0)},
                           {"createdAt", "not read"}});
    EXPECT_EQ(bombing.id, "-815");
    EXPECT_EQ(bombing.assetsId, "bombing_-815");
    EXPECT_EQ(bombing.image, "file:///data/x/images/bombing_-815.png");
    EXPECT_EQ(bombing.imageMixed, "file:///data/x/images/bombing_-815_mixed.png") << "already a file address";
    EXPECT_EQ(bombing.imageMixedMedium, "file:///data/x/images/bombing_-815_mixed_medium.png");
    EXPECT_EQ(bombing.imageMixedSmall, "file:///data/x/images/bombing_-815_mixed_small.png");
    EXPECT_EQ(bombing.spotId, "s_bahn");
    EXPECT_EQ(bombing.username, "writer");
    // The date comes from createdAtTimeStamp, formatted in local time; the record's own createdAt
    // text is ignored.
    EXPECT_EQ(bombing.createdAt, "2014-03-07 09:05:00");
    // The record holds no medium or small version of the plain picture, and unlike with a server
    // object none is derived from the image address.
    EXPECT_EQ(bombing.imageMedium, "");
    EXPECT_EQ(bombing.imageSmall, "");
    EXPECT_FALSE(bombing.fromServer || bombing.published || bombing.hasRating);
    EXPECT_EQ(bombing.userId, 0);

    // An id stored as text is taken over as it is. The huge stamp must not stop the record from
    // being read.
    BombingVO textId;
    textId.hydrateFromSO(StoreValue::Record{{"id", "12"}, {"createdAtTimeStamp", 1e300}});
    EXPECT_EQ(textId.id, "12");
}

// Covers stamps too large in either direction and one that is not a number; each has to be caught
// before it is converted to clock ticks, where it would overflow.
TEST_F(BombingVOTest, AStampBeyondTheClocksRangeReadsAsZero) {
    // 9.3e12 ms is past what a clock of nanosecond ticks holds (about 9.22e12 ms).
    for (const double stamp : {9.3e12, -9.3e12, 8.6e15, 1e300, std::nan("")}) {
        BombingVO bombing;
        bombing.hydrateFromSO(StoreValue::Record{{"id", 1}, {"createdAtTimeStamp", stamp}});
        // The expected text is made from a stamp of 0 instead of being written out, because the
        // local date of that moment depends on the time zone.
        BombingVO zero;
        zero.hydrateFromSO(StoreValue::Record{{"id", 1}, {"createdAtTimeStamp", 0}});
        EXPECT_EQ(bombing.createdAt, zero.createdAt) << stamp;
    }
}

TEST_F(BombingVOTest, ThePublicLinkStartsWithTheWebsiteSetting) {
    BombingVO bombing(json{{"id", 42}});
    // The setting is looked up at each call and not when the bombing is built, so the same object
    // gives a full link once settings are provided below.
    EXPECT_EQ(bombing.getBombingUrl(), "/bombings/42") << "no website setting";
    auto settings = std::make_shared<platform::Settings>();
    settings->set("urls.website", "https://murovant.example");
    t.runtime().provide(settings);
    EXPECT_EQ(bombing.getBombingUrl(), "https://murovant.example/bombings/42");
}

// A device id is the low 32 bits of the clock read as a signed number, negated if positive. For
// 1394179500000 the low bits are 2610096096, which reads as -1684871200 and is kept. The smallest
// 32-bit value is negative already, so it never needs a negation that would overflow. Times 2^32
// ms apart give the same id, as the first two rows show.
TEST_F(BombingVOTest, DeviceIdsAreNegativeAndReachTheServerAsZero) {
    const struct {
        std::int64_t ms;
        std::int32_t id;
    } clock[] = {
        {5, -5},
        {(std::int64_t{1} << 32) + 5, -5},
        {0xFFFFFFF9, -7},  // low bits read as -7: kept
        {1394179500000, -1684871200},
        {0x80000000, std::numeric_limits<std::int32_t>::min()},
        {std::int64_t{1} << 32, -1},  // 0 would mean "no id yet"
    };
    for (const auto& c : clock)
        EXPECT_EQ(BombingVO::makeDeviceId(c.ms), c.id) << c.ms;

    // Anything that isn't a positive number becomes 0: a device id, an empty id or plain text. The
    // server then treats the bombing as one without an id.
    const struct {
        const char* id;
        std::int32_t sent;
    } server[] = {{"42", 42}, {"-815", 0}, {"", 0}, {"abc", 0}};
    for (const auto& c : server)
        EXPECT_EQ(BombingVO::serverId(c.id), c.sent) << c.id;
}
