/*
 * Plays one running game through the spot menu's cards: it slides to a card, taps it, waits for
 * the train, paints a stroke, starts the replay and goes back to the menu. Taps and strokes go
 * through the stage's input, the other screen changes are sent as notifications, and the test
 * clock is advanced in between. One game serves the whole loop, so a card begins from the state
 * the one before it left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "games/consts/AppConsts.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "games/view/paint/PaintView.h"
#include "games/view/spotMenu/SpotMenuImageItemView.h"
#include "games/view/spotMenu/SpotMenuSlider.h"
#include "games/view/spotMenu/SpotMenuView.h"
#include "games/view/video/VideoPlayerView.h"
#include "platform/display/MovieClip.h"
#include "platform/mvc/Facade.h"
#include "tests/games/support/ShippedGame.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// A player on the shipped spots: trains load from the content folder as spots are picked.
struct ShippedSpotsJourney : ::testing::Test {
    testsupport::TestRuntime t;
    // Built from t, so it must stay declared after it; it is also destroyed first.
    testsupport::ShippedGame game{t};

    void SetUp() override {
        ASSERT_TRUE(game.start());
        t.advance(1000);  // the main menu fades in
    }
    void tapAt(const platform::DisplayObject& object, double x, double y) {
        // The point is in the object's own units and is converted at the moment of the tap, so it
        // still hits a card the slider has moved.
        const auto p = object.localToGlobal({x, y});
        game.stage().input().press(p.x, p.y);
        game.stage().input().release(p.x, p.y);
    }
    // Compares by identity, so a clip of the same class held by another train record does not
    // count.
    static bool holds(const games::TrainVO::Clips& clips, const platform::MovieClip* clip) {
        return std::any_of(clips.begin(), clips.end(), [&](const auto& c) { return c.get() == clip; });
    }
};

}  // namespace

TEST_F(ShippedSpotsJourney, EveryCardOpensItsOwnPadAndTheReplayAfterPaintingPlaysItsScenes) {
    const auto menu = game.screen<games::SpotMenuView>();
    const auto paint = game.screen<games::PaintView>();
    const auto player = game.screen<games::VideoPlayerView>();
    ASSERT_TRUE(menu && paint && player);
    game.hub()->sendNotification(AppConsts::OPEN_CAREER);
    t.advance(1500);
    const auto slider = menu->slider();
    ASSERT_EQ(slider->numChildren(), 11);
    EXPECT_TRUE(menu->nextBtn()->visible());

    for (int k = 0; k < slider->numChildren(); ++k) {
        const auto card = std::dynamic_pointer_cast<games::SpotMenuImageItemView>(slider->getChildAt(k));
        ASSERT_TRUE(card);
        const auto spot = card->spot();
        SCOPED_TRACE(spot->id);
        // Two cards a column: the next button leads to the column of this card.
        while (slider->currentIndex() < k / 2) {
            // Card 5 is in column 5 / 2 = 2, so the taps go on until currentIndex reaches 2. The
            // loop ends only because a tap, given its 900 ms, moves the slider on.
            tapAt(*menu->nextBtn(), 30, 30);
            t.advance(900);
        }
        tapAt(*card, 165, 100);
        t.advance(4000);  // the wait for the train, its loading and the paint screen's fade-in
        ASSERT_EQ(paint->spot(), spot);
        ASSERT_TRUE(spot->trainVO && spot->trainVO->isLoaded());
        const auto pad = spot->trainVO->getTrainPad();
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->className(), "assets::" + spot->id + "_pad");
        EXPECT_EQ(pad->stage(), &game.stage()) << "the pad is on the paint screen";
        EXPECT_EQ(paint->canvas()->canvasWidth(), spot->imagePosition->width * spot->zoomFactor);

        // Paint a stroke and play: the replay shows one of the spot's scenes with the drawing on it.
        game.stage().input().press(400, 240);
        t.advance(100);
        game.stage().input().move(450, 260);
        t.advance(100);
        game.stage().input().release(450, 260);
        t.advance(100);
        game.hub()->sendNotification(AppConsts::ON_ACTION_START);
        t.advance(600);
        ASSERT_TRUE(player->clip());
        EXPECT_TRUE(holds(spot->trainVO->getMovies(), player->clip().get()));
        // The stored picture keeps the unzoomed width, while the canvas checked above is larger by
        // the zoom factor.
        EXPECT_EQ(spot->bitmapData->width(), spot->imagePosition->width);
        const auto drawn = player->drawingLayer()->graphics().bounds();
        EXPECT_GT(drawn.width, 100) << "the picture is mapped onto the painted surface";

        // The video is hidden before the menu opens, so the next card can be tapped.
        game.hub()->sendNotification(AppConsts::HIDE_VIDEO);
        game.hub()->sendNotification(AppConsts::OPEN_SPOT_MENU);
        t.advance(1500);
    }
}
