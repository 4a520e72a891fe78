/*
 * Checks how the count of program starts and the countdown to the rating request are kept in local
 * storage from one start to the next. start() plays a program start: it reopens the storage on the
 * same folder and creates a new AppStatsProxy, which counts as it is created. Each call therefore
 * changes the stored numbers, and the expected values depend on how many calls came before.
 * stored() reads only what has reached the disk, which is how the tests tell flushed values from
 * those still in memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "games/consts/AppConsts.h"
#include "games/model/AppStatsProxy.h"
#include "platform/core/Create.h"
#include "platform/host/native/FileStoreBackend.h"
#include "platform/mvc/Facade.h"
#include "platform/storage/LocalStorage.h"
#include "tests/support/StoreValuePrinter.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::AppStatsProxy;
using platform::Level;
using platform::StoreValue;

namespace {

struct AppStatsProxyTest : ::testing::Test {
    testsupport::TestRuntime t;

    // A program start: a fresh LocalStorage on the same folder, then the model's counting.
    std::shared_ptr<AppStatsProxy> start() {
        t.restartStorage();
        return platform::create<AppStatsProxy>();
    }
    // The store as the next start finds it on disk.
    StoreValue::Record stored() {
        const auto values = t.restartStorage().open(AppConsts::SO_NAME, "/")->values();
        // Restarted once more, so that the store opened for reading is not handed out again and a
        // later open() reads the folder anew.
        t.restartStorage();
        return values;
    }
    void storeBefore(const StoreValue::Record& values) {
        auto store = t.storage().open(AppConsts::SO_NAME, "/");
        for (const auto& [key, value] : values)
            store->set(key, value);
        // The flush is needed because start() restarts the storage and so sees only what is on
        // disk.
        ASSERT_TRUE(store->flush());
    }
};

}  // namespace

TEST_F(AppStatsProxyTest, ThreeStartsCountDownToTheRatingRequest) {
    EXPECT_TRUE(stored().empty());
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        auto stats = start();
        EXPECT_EQ(stats->getNumberOfLaunches(), n);
        // The countdown starts at 3 and loses one with each further start: 3, 2, 1 for n = 1, 2,
        // 3.
        EXPECT_EQ(stats->getNumberOfLaunchesForRating(), 4 - n);
        EXPECT_EQ(stats->appType(), "NEW");
        EXPECT_FALSE(stats->voteDialogWasShown());
        stats.reset();
        // The whole record is compared, so an extra key fails too: voteDialogWasShown must not be
        // stored before the dialog was shown. The keys are matched letter for letter, as earlier
        // saved values are found by them.
        const StoreValue::Record expected{{"appType", "NEW"},
                                          {"numberOfLaunches", n},
                                          {"numberOfLaunchesForRating", 4 - n},
                                          {"numerOfSpotStarts", 0}};
        EXPECT_EQ(StoreValue(stored()), StoreValue(expected));
    }
}

TEST_F(AppStatsProxyTest, OkOfTheRatingRequestEndsItAndCancelPostponesIt) {
    // Two starts bring the countdown to 2, and the third, which is kept, to 1.
    for (int n = 0; n < 2; ++n)
        start();
    auto stats = start();
    ASSERT_EQ(stats->getNumberOfLaunchesForRating(), 1);
    stats->setVoteDialogWasShown();
    // Takes the countdown from 1 to 0. The test flushes nothing itself, yet both changes are on
    // disk right after.
    stats->decNumberOfLaunchesForRating();
    EXPECT_EQ(stored().at("numberOfLaunchesForRating"), StoreValue(0));
    EXPECT_EQ(stored().at("voteDialogWasShown"), StoreValue(true));
    stats.reset();
    EXPECT_EQ(start()->getNumberOfLaunchesForRating(), -1) << "keeps falling, so the request never returns";

    // Cancel's countdown waits for a flush, at the latest the one at the program's end.
    platform::Facade::getInstance("app-stats")->registerProxy(start());
    platform::Facade::find("app-stats")
        ->retrieveProxy<AppStatsProxy>(AppConsts::APP_STATS_PROXY)
        ->setNumberOfLaunchesForRating(3 * AppConsts::NUMBER_OF_LAUNCHES_FOR_RATE_BOX);
    // The start() that made the registered proxy went from -1 to -2, and that is still the number
    // on disk.
    EXPECT_EQ(stored().at("numberOfLaunchesForRating"), StoreValue(-2)) << "not flushed yet";
    // The proxy still holds the store it opened, although stored() has restarted the storage
    // since. Removing the core brings its 9, three times the constant 3, to disk.
    platform::Facade::removeCore("app-stats");
    EXPECT_EQ(stored().at("numberOfLaunchesForRating"), StoreValue(9));
    // Seven starts take 9 down to 2, and the eighth, in the expectation below, to 1.
    for (int n = 0; n < 7; ++n)
        start();
    EXPECT_EQ(start()->getNumberOfLaunchesForRating(), 1) << "eight starts later";
}

TEST_F(AppStatsProxyTest, TheAppTypeIsChosenOnceFromTheEarlierVersionsKey) {
    // This key alone, with no appType beside it, makes the first start choose TYPE_UPDATE; an
    // empty store gives NEW.
    storeBefore({{"warningShowd", true}});
    EXPECT_EQ(start()->appType(), "TYPE_UPDATE");
    EXPECT_EQ(stored().at("appType"), StoreValue("TYPE_UPDATE"));

    auto store = t.storage().open(AppConsts::SO_NAME, "/");
    store->set("appType", "NEW");
    store->remove("warningShowd");
    ASSERT_TRUE(store->flush());
    store->set("warningShowd", true);  // not flushed: the next start does not see it
    EXPECT_EQ(start()->appType(), "NEW") << "a stored type is kept";
}

TEST_F(AppStatsProxyTest, ACountWithoutCountdownLeavesANotANumberThatSurvivesRestarts) {
    // Five launches are stored but no countdown. Taking one from a missing number gives
    // not-a-number, and taking one from that gives it again at the second start.
    storeBefore({{"numberOfLaunches", 5}});
    for (int n = 6; n <= 7; ++n) {
        auto stats = start();
        EXPECT_EQ(stats->getNumberOfLaunches(), n);
        // The getter returns 0 for the not-a-number, so the stored value has to be looked at
        // directly below.
        EXPECT_EQ(stats->getNumberOfLaunchesForRating(), 0);
        const StoreValue countdown = stored().at("numberOfLaunchesForRating");
        // Not-a-number is unequal even to itself, so EXPECT_EQ can't be used here.
        EXPECT_TRUE(countdown.isNumber() && std::isnan(countdown.number()))
            << ::testing::PrintToString(countdown);
    }
}

TEST_F(AppStatsProxyTest, AFailedFlushIsLoggedAndTheCountsStayInMemory) {
    // A plain file takes the place of a folder in the path, so the backend can't create anything
    // below it and the flush fails.
    testsupport::writeFile(t.tempDir() / "blocked", "a file where the store's folder should be");
    t.runtime().provide(std::make_shared<platform::LocalStorage>(
        std::make_shared<platform::FileStoreBackend>(t.tempDir() / "blocked" / "data")));
    // Created directly and not through start(), which would restart the storage and replace the
    // blocked one.
    auto stats = platform::create<AppStatsProxy>();
    EXPECT_TRUE(t.log().contains("can't flush shared object", Level::Error));
    EXPECT_EQ(stats->getNumberOfLaunches(), 1);
    EXPECT_EQ(stats->getNumberOfLaunchesForRating(), 3);

    // Now there is no storage at all: the count stays 0, and the setters may still be called but
    // leave the flag false.
    t.runtime().provide<platform::LocalStorage>(nullptr);
    auto unstored = platform::create<AppStatsProxy>();
    EXPECT_EQ(unstored->getNumberOfLaunches(), 0);
    unstored->decNumberOfLaunchesForRating();
    unstored->setVoteDialogWasShown();
    EXPECT_FALSE(unstored->voteDialogWasShown());
}
