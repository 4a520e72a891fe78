/*
 * Fills the list of recent colours with a seed and checks its order, its limit of sixteen and
 * which dot is highlighted. A new colour goes to the front and becomes active, while one already
 * in the list only moves the highlight. Colours and dots are parallel lists, so the same index
 * addresses both, and a click on a dot reports the colour at its index.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "games/view/paint/PaintEvent.h"
#include "games/view/paintMenu/LastColorsView.h"
#include "platform/display/Stage.h"
#include "platform/render/ColorTransform.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::LastColorsView;
using games::PaintEvent;
using Colors = std::vector<std::uint32_t>;

namespace {

// Listed oldest first: each one added goes to the front, so red, added last, ends up as the first
// dot.
constexpr std::uint32_t kSeed[] = {0xFFFFFF, 0xCCCCCC, 0x999999, 0x666666, 0x333333, 0x000000, 0xFF0000};

struct LastColorsViewTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<LastColorsView> view;
    Colors reports;

    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        view = std::make_shared<LastColorsView>();
        view->setX(100);
        view->setY(100);
        stage->addChild(view);
        for (std::uint32_t c : kSeed)
            view->addColor(c);
        // Attached after the seed, so reports hold only what the test itself triggers.
        view->addEventListener<PaintEvent>(PaintEvent::COLOR_CHANGE,
                                           [this](PaintEvent& e) { reports.push_back(e.color()); });
    }
    // Each dot shows its colour; only the active dot is highlighted.
    void expectDotsShowTheList() const {
        const auto& dots = view->colorDots();
        ASSERT_EQ(dots.size(), view->colors().size());
        for (std::size_t k = 0; k < dots.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(dots[k]->getChildByName("mc")->colorTransform(),
                      platform::ColorTransform::tint(view->colors()[k]));
            EXPECT_EQ(dots[k]->currentFrame(), dots[k] == view->activeDot() ? 2 : 1);
        }
    }
    void clickDot(std::size_t k) {
        const auto& dot = view->colorDots()[k];
        // The view is at (100, 100) and the extra 12 moves the point from the dot's corner into
        // its face. Dot 4, at x = 112, is pressed at (224, 112).
        const double x = 100 + dot->x() + 12, y = 100 + dot->y() + 12;
        stage->input().press(x, y);
        stage->input().release(x, y);
    }
};

}  // namespace

TEST_F(LastColorsViewTest, TheSeedListsTheStartColourFirstAndHighlightsIt) {
    EXPECT_EQ(view->colors(), (Colors{0xFF0000, 0x000000, 0x333333, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF}));
    EXPECT_EQ(view->activeDot(), view->colorDots()[0]);
    expectDotsShowTheList();
}

TEST_F(LastColorsViewTest, ARecordedColourOnlyMovesTheHighlight) {
    const Colors before = view->colors();
    view->addColor(0x666666);
    EXPECT_EQ(view->colors(), before);
    // Grey 0x666666 is at index 3 of the seeded list.
    EXPECT_EQ(view->activeDot(), view->colorDots()[3]);
    expectDotsShowTheList();

    // One step off in a single channel is another colour.
    view->addColor(0x666667);
    EXPECT_EQ(view->colors().front(), 0x666667u);
    EXPECT_EQ(view->colors().size(), 8u);
    EXPECT_EQ(view->activeDot(), view->colorDots()[0]);
}

TEST_F(LastColorsViewTest, NewColoursFillTwoRowsOfEightThenTheOldestGoes) {
    // Nine more colours make dots 7 to 15; dot 8 begins the second row.
    for (std::uint32_t c = 1; c <= 9; ++c)
        view->addColor(c);
    const auto& dots = view->colorDots();
    // Seven seeded colours plus nine new ones. Counting starts at 1 because 0 is black, which the
    // seed already holds and which would add no dot.
    ASSERT_EQ(dots.size(), 16u);
    // Dots are 28 apart, so the eighth is at 7 x 28 = 196 and the ninth wraps to x = 0, one step
    // of 28 down.
    EXPECT_DOUBLE_EQ(dots[7]->x(), 196);
    EXPECT_DOUBLE_EQ(dots[7]->y(), 0);
    EXPECT_DOUBLE_EQ(dots[8]->x(), 0);
    EXPECT_DOUBLE_EQ(dots[8]->y(), 28);
    EXPECT_DOUBLE_EQ(dots[15]->x(), 196);
    EXPECT_DOUBLE_EQ(dots[15]->y(), 28);
    EXPECT_EQ(view->colors().back(), 0xFFFFFFu);
    EXPECT_EQ(view->numChildren(), 16);

    // The tenth drops the oldest; no dot is added.
    view->addColor(10);
    ASSERT_EQ(view->colors().size(), 16u);
    EXPECT_EQ(view->colorDots().size(), 16u);
    EXPECT_EQ(view->colors().front(), 10u);
    EXPECT_EQ(view->colors()[1], 9u);
    // White was the first seed colour and so the oldest; with it gone, the second one is last.
    EXPECT_EQ(view->colors().back(), 0xCCCCCCu);
    EXPECT_EQ(view->activeDot(), view->colorDots()[0]);
    expectDotsShowTheList();
}

TEST_F(LastColorsViewTest, AClickTakesTheDotsColourAndKeepsTheOrder) {
    const Colors before = view->colors();
    clickDot(4);
    // Press and release together give a single report.
    EXPECT_EQ(reports, Colors{0x999999});
    EXPECT_EQ(view->colors(), before);
    EXPECT_EQ(view->activeDot(), view->colorDots()[4]);
    expectDotsShowTheList();

    // Spraying with it changes nothing more.
    view->addColor(0x999999);
    // The colour is already listed, so it stays at index 4 instead of moving to the front.
    EXPECT_EQ(view->colors(), before);
    EXPECT_EQ(view->activeDot(), view->colorDots()[4]);
}
