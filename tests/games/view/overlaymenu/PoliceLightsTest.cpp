/*
 * Checks the hardcore countdown: a time bar that shrinks, one siren at the end, then flickering
 * red and blue lights that fade in and out. The tests send notifications through the fixture,
 * advance the clock with host.wait, and read the toolbar's parts and the messages recorded in
 * sent. Waits add up, so the moment a check looks at depends on the waits before it. Counted from
 * the end of the countdown, the fade-in takes 2 s and the fade-out runs from 15 s to 17 s, unless
 * a clear, a plain start of painting or leaving the screen cuts them short.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "tests/games/view/overlaymenu/OverlayMenuFixture.h"

using games::AppConsts;

namespace {

// One frame at 60 per second, about 16.7 ms. Added to a wait, it lets values set in the frames,
// such as the bar and the alpha, catch up with the clock.
constexpr double kFrameMs = 1000.0 / 60;

}  // namespace

// The countdown as the toolbar's mediator drives it, on the manual clock.
struct PoliceLightsTest : OverlayMenuFixture {
    // The limit is set before START_PAINT, which starts the countdown. Clearing sent last makes
    // sirens() count from here, so a test that calls this twice begins again at zero.
    void startHardcore(std::int32_t seconds = 600) {
        start({{"hardcoreMode", "true"}});
        spot->timeLimit = seconds;
        send(AppConsts::START_PAINT);
        sent.clear();
    }
    games::PoliceLights& lights() const { return *toolbar->policeLights(); }
    double bar() const { return part("timeDisplay.bar").scaleX(); }
    int sirens() const {
        int n = 0;
        for (const auto& s : sent)
            n += s.name() == AppConsts::PLAY_GAME_SOUND && s.type() == AppConsts::SND_POLICE;
        return n;
    }
    bool lampsOff() const {
        return !part("policeLights.red").visible() && !part("policeLights.blue").visible();
    }
    void backFromReplay() { send(AppConsts::START_PAINT, nlohmann::json{{"noRestartOfPolice", true}}); }
};

TEST_F(PoliceLightsTest, TheBarShrinksEverySecondAndTheLightsComeAtTheEnd) {
    startHardcore();
    EXPECT_TRUE(shown("timeDisplay"));
    EXPECT_TRUE(lights().counting());
    EXPECT_FALSE(lights().visible());
    for (int second = 1; second < 600; ++second) {
        host.wait(1000);
        // The bar is set in the frames, so it lags the clock by less than one frame.
        EXPECT_NEAR(bar(), 1 - second / 600.0, kFrameMs / 600000 + 1e-12) << "at " << second << " s";
        ASSERT_FALSE(lights().visible()) << "at " << second << " s";
    }
    EXPECT_EQ(sirens(), 0);
    host.wait(1000);
    EXPECT_EQ(sirens(), 1);
    EXPECT_EQ(sent.back().name(), AppConsts::PLAY_GAME_SOUND);
    EXPECT_FALSE(sent.back().hasBody());
    EXPECT_FALSE(lights().counting());
    // The bar keeps the value of its last frame before the end, when at most about one frame of
    // the 600 s was left: 16.7 / 600000 is roughly 0.00003.
    const double lastScale = bar();
    EXPECT_GT(lastScale, 0);
    EXPECT_LT(lastScale, 0.0001) << "nearly empty, kept";

    // Fading in to 0.3 within 2 s (quadratic ease-out), the lamps flickering independently.
    EXPECT_TRUE(lights().visible());
    host.wait(1000);
    // Halfway through the fade the ease-out gives 0.3 * (1 - 0.5 * 0.5) = 0.225. The lower bound
    // of 0.2 rules out a linear fade, which would be at 0.15.
    EXPECT_GT(lights().alpha(), 0.15 + 0.05);
    EXPECT_LT(lights().alpha(), 0.3);
    int redShown = 0, blueShown = 0, differ = 0, frames = 0;
    // Samples about 60 frames. The bounds of a quarter and three quarters leave room for an uneven
    // flicker, and counting the frames where the lamps differ rules out both switching together.
    for (double ms = 0; ms < 1000; ms += kFrameMs, ++frames) {
        host.wait(kFrameMs);
        const bool red = part("policeLights.red").visible(), blue = part("policeLights.blue").visible();
        redShown += red;
        blueShown += blue;
        differ += red != blue;
    }
    EXPECT_NEAR(lights().alpha(), 0.3, 1e-9);
    EXPECT_GT(redShown, frames / 4);
    EXPECT_LT(redShown, frames * 3 / 4);
    EXPECT_GT(blueShown, frames / 4);
    EXPECT_GT(differ, frames / 4);
    EXPECT_EQ(bar(), lastScale);

    // 15 s after the end the lights fade out within 2 s and flicker on unseen.
    host.wait(12900);
    // Now 1 + 1 + 12.9 = 14.9 s after the end, 100 ms before the fade-out begins. The next wait
    // takes the clock just past its finish at 17 s.
    EXPECT_NEAR(lights().alpha(), 0.3, 1e-9);
    host.wait(2100 + kFrameMs);
    EXPECT_EQ(lights().alpha(), 0);
    EXPECT_TRUE(lights().visible());
    EXPECT_TRUE(lights().flickering());
    host.wait(60000);
    EXPECT_EQ(sirens(), 1) << "the siren sounds once";
}

TEST_F(PoliceLightsTest, AClearGivesTheFullTimeAgainAndTurnsTheLightsOff) {
    startHardcore();
    host.wait(9 * 60000);
    send(AppConsts::CLEAR_CANVAS);
    host.wait(kFrameMs);
    EXPECT_NEAR(bar(), 1, 0.0001);
    // With the frame above, this passes 600 s from the first start, when the replaced countdown
    // would have sounded.
    host.wait(60000);
    EXPECT_EQ(sirens(), 0) << "the first countdown was replaced";
    host.wait(540000);
    EXPECT_EQ(sirens(), 1) << "600 s after the clear";

    host.wait(5000);
    ASSERT_TRUE(lights().visible());
    send(AppConsts::CLEAR_CANVAS);
    EXPECT_FALSE(lights().visible());
    EXPECT_TRUE(lampsOff());
    EXPECT_FALSE(lights().flickering());
    EXPECT_TRUE(lights().counting());
    // The clear came about 5 s after the end, so the old fade-out was due some 10 s later; 30 s
    // goes well past it.
    host.wait(30000);
    EXPECT_FALSE(lights().visible()) << "the old fade-out does not bring them back";
    host.wait(570000);
    EXPECT_EQ(sirens(), 2);
    host.wait(kFrameMs);
    EXPECT_TRUE(lights().visible());
}

TEST_F(PoliceLightsTest, TheReturnFromTheReplayLeavesTheCountdownAndTheLightsAsTheyWere) {
    startHardcore(90);
    host.wait(60000);
    backFromReplay();
    host.wait(kFrameMs);
    // A third is left after 60 of 90 s; a restart would have put the bar back near 1.
    EXPECT_NEAR(bar(), 1 - 60.0 / 90, 0.001) << "still running";
    host.wait(30000);
    EXPECT_EQ(sirens(), 1) << "90 s after the start of painting";

    host.wait(3000);
    backFromReplay();
    EXPECT_TRUE(lights().visible());
    EXPECT_TRUE(lights().flickering());
    EXPECT_NEAR(lights().alpha(), 0.3, 1e-9);
    // 3 + 14 s reaches the finish of the original fade-out, 17 s after the end. Had the return
    // restarted the 15 s delay, the alpha would still be 0.3.
    host.wait(14000 + kFrameMs);
    EXPECT_EQ(lights().alpha(), 0) << "the pending fade-out went on";
    EXPECT_EQ(sirens(), 1);

    // Any other body, or none, restarts it.
    send(AppConsts::START_PAINT, nlohmann::json{{"noRestartOfPolice", 1}});
    // The number 1 is not the JSON true that backFromReplay() sends, so this counts as a plain
    // start.
    EXPECT_FALSE(lights().visible());
    EXPECT_TRUE(lights().counting());
    host.wait(90000);
    EXPECT_EQ(sirens(), 2);
}

TEST_F(PoliceLightsTest, LeavingThePaintScreenStopsTheCountdown) {
    for (const std::string leave : {AppConsts::OPEN_SPOT_MENU, AppConsts::CLOSE_PAINT_VIEW_AFTER_EDIT}) {
        SCOPED_TRACE(leave);
        startHardcore();
        host.wait(100000);
        send(leave);
        EXPECT_FALSE(lights().counting());
        const double scale = bar();
        // 100 + 600 s goes past the limit, so a countdown still running would sound here.
        host.wait(600000);
        EXPECT_EQ(sirens(), 0);
        EXPECT_EQ(bar(), scale) << "the bar update stopped";

        // After the end the lights go off.
        send(AppConsts::START_PAINT);
        // One second past the end the lights are still fading in, so leaving has to cut short a
        // running fade.
        host.wait(601000);
        ASSERT_TRUE(lights().visible());
        send(leave);
        EXPECT_FALSE(lights().visible());
        EXPECT_TRUE(lampsOff());
        EXPECT_FALSE(lights().flickering());
    }
}

TEST_F(PoliceLightsTest, ASpotThatIsNotHardcoreShowsNoTimeAndOffersTheOnlineSave) {
    start();
    send(AppConsts::START_PAINT);
    EXPECT_FALSE(shown("timeDisplay"));
    EXPECT_FALSE(lights().counting());
    EXPECT_TRUE(shown("saveMenu.saveOnlineBtn"));
    EXPECT_FALSE(spot->isHardcore);

    // The hardcore flag follows the mode at every set-up; leaving hardcore leaves a running countdown.
    AppConsts::HARDCORE_MODE = true;
    // The changed mode reaches spot->isHardcore with this notification, and below with
    // CLEAR_CANVAS, so the checks come after the send.
    send(AppConsts::START_PAINT);
    EXPECT_TRUE(spot->isHardcore);
    EXPECT_TRUE(lights().counting());
    EXPECT_FALSE(shown("saveMenu.saveOnlineBtn"));
    AppConsts::HARDCORE_MODE = false;
    send(AppConsts::CLEAR_CANVAS);
    EXPECT_FALSE(spot->isHardcore);
    EXPECT_FALSE(shown("timeDisplay"));
    EXPECT_TRUE(shown("saveMenu.saveOnlineBtn"));
    EXPECT_TRUE(lights().counting());
}

TEST_F(PoliceLightsTest, WithoutACurrentSpotPaintingIsNotHardcore) {
    start({{"hardcoreMode", "true"}});
    // Removed after start() and before START_PAINT, so hardcore mode is on and the missing spot
    // alone decides the result.
    config->setSpot(nullptr);
    send(AppConsts::START_PAINT);
    EXPECT_FALSE(shown("timeDisplay"));
    EXPECT_FALSE(lights().counting());
    EXPECT_TRUE(shown("saveMenu.saveOnlineBtn"));
    EXPECT_TRUE(t.log().contains("no current spot"));
}
