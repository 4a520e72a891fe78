/*
 * Runs the career command on a real hub and judges it by what it leaves behind: the static flags,
 * the chosen spot group, the recorded notifications and the addresses given to the URL opener.
 * launch() rebuilds hub and models on the same store, so the launch number that decides about a
 * box grows from call to call. openCareer() then sends the command, and box(), boxText() and
 * names() describe that one opening. A test therefore has to launch before it opens, and has to
 * open before it reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/consts/AppConsts.h"
#include "games/consts/T.h"
#include "games/controller/appCommands/OpenCareerCommand.h"
#include "games/model/AppStatsProxy.h"
#include "games/model/ConfigProxy.h"
#include "games/model/vo/InfoMessageVO.h"
#include "platform/core/Create.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Edition.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "tests/games/support/NotificationRecorder.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::T;

namespace {

constexpr const char* kHub = "open-career-test";
// The three addresses go into the settings in SetUp() and are compared again with what the opener
// recorded, so a swapped store or website shows up as a different address.
constexpr const char* kWebsite = "http://murovant.example";
constexpr const char* kAndroidStore = "https://play.example/murovant";
constexpr const char* kIosStore = "https://apps.example/murovant";

// The career command on a hub with the configuration and the launch statistics of one program start;
// each start() is the program's next launch on the same store.
struct OpenCareerCommandTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<testsupport::RecordingUrlOpener> opener =
        std::make_shared<testsupport::RecordingUrlOpener>();
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::AppStatsProxy> stats;
    testsupport::NotificationRecorder notes;
    // An alias for the recorder's own list, not a copy. It has to be declared after notes, because
    // members are initialised in the order of their declaration.
    std::vector<platform::Notification>& sent = notes.sent;

    void SetUp() override {
        AppConsts::restoreInitialFlags();
        AppConsts::adjustConstsFromCompilerArgs();
        t.runtime().provide<platform::UrlOpener>(opener);
        auto settings = std::make_shared<platform::Settings>();
        settings->set("urls.website", kWebsite);
        settings->set("urls.androidAppUrl", kAndroidStore);
        settings->set("urls.iosAppUrl", kIosStore);
        t.runtime().provide(settings);
        edition("AND");
    }
    void TearDown() override {
        platform::Facade::removeCore(kHub);
        AppConsts::restoreInitialFlags();
    }
    void edition(const char* code) {
        t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", std::string(code) + " 0,1,0,0"));
    }
    // A launch of the program: the models count it, as at start-up.
    void launch(bool app = true) {
        // The old hub and model go before the storage restarts, and the new models are created
        // after it, so they count on from what the previous launch stored.
        platform::Facade::removeCore(kHub);
        stats.reset();  // writes what it left unwritten, as at a normal end
        t.restartStorage();
        hub = platform::Facade::getInstance(kHub);
        config = platform::create<games::ConfigProxy>();
        hub->registerProxy(config);
        stats = platform::create<games::AppStatsProxy>();
        hub->registerProxy(stats);
        hub->registerCommand<games::OpenCareerCommand>(AppConsts::OPEN_CAREER);
        AppConsts::isApp = app;
    }
    // The list is emptied first, so box() and names() speak of this opening alone. An empty
    // std::any as the body stands for a notification without one.
    void openCareer(std::any body = nlohmann::json{{"hardcore", false}}) {
        sent.clear();
        hub->sendNotification(std::string(AppConsts::OPEN_CAREER), std::move(body));
    }
    std::vector<std::string> names() const { return notes.names(); }
    std::shared_ptr<games::InfoMessageVO> box() const { return notes.box(); }
    // The text of the box the career's opening shows, or none.
    std::optional<std::string> boxText() const {
        // box() yields null when no box was requested. Turning that into an empty optional lets a
        // comparison with an expected text fail plainly instead of dereferencing null.
        const auto request = box();
        return request ? std::optional<std::string>(request->message) : std::nullopt;
    }
};

}  // namespace

// A boolean in the body sets the flag, and an object without the field turns it off, whereas a
// missing body or a null field leaves it as it was. The missing body is tried with both starting
// values, so a fixed result could not pass.
TEST_F(OpenCareerCommandTest, SelectsTheCareerAndTheHardcoreFlagThenOpensTheSpotMenu) {
    launch(false);
    const struct {
        const char* name;
        bool before;
        std::any body;
        bool after;
    } cases[] = {
        {"career", true, nlohmann::json{{"hardcore", false}}, false},
        {"hardcore", false, nlohmann::json{{"hardcore", true}}, true},
        {"no body: the welcome check", true, std::any{}, true},
        {"no body, off", false, std::any{}, false},
        {"a body without the field", true, nlohmann::json::object(), false},
        {"a null field", true, nlohmann::json{{"hardcore", nullptr}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Overwritten before each case, so that "career" has to be written anew and cannot be left
        // over from the case before.
        config->setSpotGroup("elsewhere");
        AppConsts::HARDCORE_MODE = c.before;
        openCareer(c.body);
        EXPECT_EQ(AppConsts::HARDCORE_MODE, c.after);
        EXPECT_EQ(config->getSpotGroup(), "career");
        EXPECT_EQ(names(), (std::vector<std::string>{"openCareer", "OPEN_SPOT_MENU"}));
    }
}

// Thirteen launches pass all the early points at which the apps show a box: the third, sixth,
// eleventh and twelfth.
TEST_F(OpenCareerCommandTest, TheWebEditionNeverShowsTheWebsiteOrTheRatingBox) {
    for (int n = 1; n <= 13; ++n) {
        SCOPED_TRACE(n);
        launch(false);
        openCareer();
        EXPECT_FALSE(boxText());
    }
}

TEST_F(OpenCareerCommandTest,
       TheAppsShowTheWebsiteHintOnTheSixthAndTwelfthLaunchAndTheRatingRequestFromTheThird) {
    // Cancel each rating request: the countdown of 9 brings it back eight launches later.
    std::vector<int> rated, website;
    // With each request cancelled they fall on launches 3, 3 + 8 = 11 and 11 + 8 = 19; the next
    // would be 27, beyond this loop. None of them meets the website hint on 6 or 12.
    for (int n = 1; n <= 20; ++n) {
        launch();
        openCareer();
        const auto text = boxText();
        if (!text) continue;
        if (*text == T::WEBSITE_INFO()) {
            website.push_back(n);
        } else {
            EXPECT_EQ(*text, T::PLEASE_RATE) << n;
            rated.push_back(n);
            // Every opening of the career asks again until it is answered.
            openCareer(nlohmann::json{{"hardcore", true}});
            EXPECT_EQ(boxText(), T::PLEASE_RATE) << n;
            const auto request = box();
            ASSERT_TRUE(request && request->cancelFunction);
            request->cancelFunction();
            openCareer();
            EXPECT_FALSE(boxText()) << n;
        }
        EXPECT_EQ(names().back(), "OPEN_SPOT_MENU") << "the spot menu opens under the box";
    }
    EXPECT_EQ(website, (std::vector<int>{6, 12}));
    EXPECT_EQ(rated, (std::vector<int>{3, 11, 19}));
    EXPECT_TRUE(opener->calls.empty()) << "Cancel opens nothing";
}

TEST_F(OpenCareerCommandTest, OkOnTheRatingRequestOpensTheStorePageOfTheEditionAndEndsTheCountdown) {
    for (const auto& [code, store] : {std::pair{"AND", kAndroidStore}, std::pair{"IOS", kIosStore}}) {
        SCOPED_TRACE(code);
        std::filesystem::remove_all(t.storeRoot());  // a fresh install
        opener->calls.clear();
        edition(code);
        // The career is opened on the third launch alone, which shows that launches count towards
        // the request even when the career stays closed.
        for (int n = 1; n <= 3; ++n)
            launch();
        openCareer();
        const auto request = box();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->message, T::PLEASE_RATE);
        EXPECT_TRUE(request->multiline);
        EXPECT_FALSE(request->closeOnClick);
        EXPECT_TRUE(request->showOk && request->showCancel);
        EXPECT_EQ(request->hideDelay, 0);
        ASSERT_TRUE(request->okFunction);
        request->okFunction();
        ASSERT_EQ(opener->calls.size(), 1u);
        EXPECT_EQ(opener->calls[0].address, store);
        EXPECT_TRUE(stats->voteDialogWasShown());
        EXPECT_EQ(stats->getNumberOfLaunchesForRating(), 0);
        openCareer();
        EXPECT_FALSE(boxText()) << "answered: never again";
        // The range takes in launches 11 and 19, where a cancelled request would have come back,
        // and 6 and 12, where the website hint must still appear although the rating is settled.
        for (int n = 4; n <= 20; ++n) {
            launch();
            openCareer();
            if (n == 6 || n == 12)
                EXPECT_EQ(boxText(), T::WEBSITE_INFO()) << n;
            else
                EXPECT_FALSE(boxText()) << n;
        }
    }
}

// The career stays closed on launches 3 to 5, so the rating request has been neither shown nor
// answered by the sixth launch. The website hint is still the box that appears there.
TEST_F(OpenCareerCommandTest, OkOnTheWebsiteHintOpensTheWebsiteAndCancelNothing) {
    for (int n = 1; n <= 6; ++n)
        launch();
    openCareer();
    const auto request = box();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->message, T::WEBSITE_INFO());
    EXPECT_TRUE(request->multiline);
    EXPECT_FALSE(request->closeOnClick);
    EXPECT_TRUE(request->showOk && request->showCancel);
    EXPECT_EQ(request->hideDelay, 0);
    // The hint may come without a cancel function, so it is tested before the call. Cancel goes
    // first because the list of opened addresses must still be empty at that point.
    if (request->cancelFunction) request->cancelFunction();
    EXPECT_TRUE(opener->calls.empty());
    ASSERT_TRUE(request->okFunction);
    request->okFunction();
    ASSERT_EQ(opener->calls.size(), 1u);
    EXPECT_EQ(opener->calls[0].address, kWebsite);
}
