/*
 * Checks how a centred screen is scaled, placed and anchored for a given stage size. A test screen
 * takes its settings in the constructor, and put() adds it to the stage, which triggers the first
 * fit; later fits come from stage resizes. The tests read back scale and position, and convert
 * anchor origins to stage coordinates. The last test covers the separate app scale, which is
 * bounded by both width and height.
 */
#include <gtest/gtest.h>

#include <memory>

#include "games/consts/AppConsts.h"
#include "games/view/base/CenteredView.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;

namespace {

// The defaults describe a plain screen: fitted by the stage width and centred, with a scale of at
// most 4. A test changes just the settings its case is about.
struct Settings {
    bool scaleToScreenSize = true;
    bool useAppSize = true;
    bool useFullHeight = false;
    double maxScale = 4;
    double extraScale = 1;
    bool alignTop = false;
    bool alignBottom = false;
};

// A screen with the four anchors drawn as children, sized as the design area.
class Screen : public games::CenteredView {
public:
    // The settings go in before the screen reaches the stage, because the first fit already reads
    // them.
    explicit Screen(const Settings& s) {
        scaleToScreenSize = s.scaleToScreenSize;
        useAppSize = s.useAppSize;
        useFullHeight = s.useFullHeight;
        maxScale = s.maxScale;
        extraScale = s.extraScale;
        alignTop = s.alignTop;
        alignBottom = s.alignBottom;
        // The rectangle gives the screen a measurable size of its own, which the case with
        // useAppSize off needs; being 800 x 480 too, it gives scale 2 on 1600 x 960.
        graphics().beginFill(0x000000);
        graphics().drawRect(0, 0, AppConsts::WIDTH, AppConsts::HEIGHT);
        graphics().endFill();
        for (const char* name : {"topLeftMc", "topRightMc", "bottomRightMc", "bottomMc"}) {
            auto anchor = std::make_shared<platform::Sprite>();
            anchor->setName(name);
            // An arbitrary x away from 0 shows which anchors the fit moves: the corner ones leave
            // it, bottomMc must keep it.
            anchor->setX(123);
            addChild(anchor);
        }
    }
    std::shared_ptr<platform::DisplayObject> drawn(const char* name) const { return getChildByName(name); }
    void nameTopLeft(std::shared_ptr<platform::DisplayObject> holder) { topLeftMc = std::move(holder); }
    int additions = 0;

protected:
    // The base class does its own work first; the counter then tells whether a second addition to
    // the stage runs this hook again.
    void onAddedToStage() override {
        CenteredView::onAddedToStage();
        ++additions;
    }
};

struct CenteredViewTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);

    std::shared_ptr<Screen> put(const Settings& s) {
        auto screen = std::make_shared<Screen>(s);
        stage->addChild(screen);
        return screen;
    }
};

}  // namespace

TEST_F(CenteredViewTest, FitsTheDesignAreaToTheStageAndPinsTheAnchorsToItsEdges) {
    Settings fullHeight, top, bottom, spotMenu, welcome;
    fullHeight.useFullHeight = true;
    top.alignTop = true;
    bottom.alignBottom = true;
    spotMenu.maxScale = 1.5;
    spotMenu.extraScale = 0.6;
    welcome.maxScale = 2;
    // Scale is stage width / 800, or height / 480 with useFullHeight, times extraScale, then
    // bounded by maxScale x density. The spot menu at 960 x 600 gets 960 / 800 x 0.6 = 0.72, so x
    // = (960 - 576) / 2 = 192 and y = (600 - 345.6) / 2 = 127.2. At 3000 wide it would be 2.25:
    // the bound 1.5 cuts it at density 1, while at density 2 the bound is 3 and 2.25 stands.
    const struct {
        const char* what;
        Settings settings;
        int w, h;
        double scale, x, y;
        // Stage pixels per pixel of the screen's measure: the bounds count the latter.
        double density = 1;
    } cases[] = {
        {"design size", {}, 800, 480, 1, 0, 0},
        {"twice as wide", {}, 1600, 480, 2, 0, -240},
        {"twice as high", {}, 800, 960, 1, 0, 240},
        {"twice as high, top", top, 800, 960, 1, 0, 0},
        {"twice as high, bottom", bottom, 800, 960, 1, 0, 480},
        {"main menu", fullHeight, 960, 540, 1.125, 30, 0},
        {"spot menu", spotMenu, 960, 600, 0.72, 192, 127.2},
        {"spot menu, bounded", spotMenu, 3000, 1800, 1.5, 900, 540},
        {"welcome, bounded", welcome, 2000, 1200, 2, 200, 120},
        {"five times as wide", {}, 4000, 480, 4, 400, -720},
        {"unscaled", {false, true}, 1000, 600, 1, 100, 60},
        {"by its own size", {true, false}, 1600, 960, 2, 0, 0},
        {"spot menu on a dense screen", spotMenu, 3000, 1800, 2.25, 600, 360, 2},
        {"welcome on a dense screen", welcome, 4000, 2400, 4, 400, 240, 2},
        {"welcome on a dense screen, bounded", welcome, 4000, 2400, 2.8, 880, 528, 1.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The size is set before the screen is added, so this loop tests the fit made on addition;
        // resizes under a living screen come in the next test.
        stage->setSize(c.w, c.h, c.density);
        auto screen = put(c.settings);
        EXPECT_DOUBLE_EQ(screen->scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(screen->scaleY(), c.scale);
        EXPECT_NEAR(screen->x(), c.x, 1e-9);
        EXPECT_NEAR(screen->y(), c.y, 1e-9);
        // Each anchor's origin lies on its corner of the stage; the bottom anchor keeps its x.
        const auto at = [&](const char* name) { return screen->drawn(name)->localToGlobal({0, 0}); };
        EXPECT_NEAR(at("topLeftMc").x, 0, 1e-9);
        EXPECT_NEAR(at("topLeftMc").y, 0, 1e-9);
        EXPECT_NEAR(at("topRightMc").x, c.w, 1e-9);
        EXPECT_NEAR(at("topRightMc").y, 0, 1e-9);
        EXPECT_NEAR(at("bottomRightMc").x, c.w, 1e-9);
        EXPECT_NEAR(at("bottomRightMc").y, c.h, 1e-9);
        EXPECT_NEAR(at("bottomMc").y, c.h, 1e-9);
        EXPECT_DOUBLE_EQ(screen->drawn("bottomMc")->x(), 123);
        stage->removeChild(screen);
    }

    // The numbers in the screen's own coordinates for a stage twice as wide.
    stage->setSize(1600, 480);
    auto screen = put({});
    // At scale 2 the screen lies at y = -240, so the stage's top edge is (0 + 240) / 2 = 120 in
    // its coordinates and the bottom edge (480 + 240) / 2 = 360.
    EXPECT_DOUBLE_EQ(screen->drawn("topLeftMc")->x(), 0);
    EXPECT_DOUBLE_EQ(screen->drawn("topLeftMc")->y(), 120);
    EXPECT_DOUBLE_EQ(screen->drawn("bottomRightMc")->x(), 800);
    EXPECT_DOUBLE_EQ(screen->drawn("bottomRightMc")->y(), 360);
}

TEST_F(CenteredViewTest, FollowsResizesWhileOnTheStageAndAnAnchorTheScreenNames) {
    auto screen = put({});
    auto holder = std::make_shared<platform::Sprite>();
    screen->nameTopLeft(holder);
    screen->addChild(holder);
    stage->setSize(1600, 480);
    EXPECT_DOUBLE_EQ(screen->scaleX(), 2);
    EXPECT_DOUBLE_EQ(holder->y(), 120);
    EXPECT_DOUBLE_EQ(screen->drawn("topLeftMc")->y(), 0);  // the named holder stands in for it

    // Off the stage nothing changes; back on it, it fits again without starting over.
    stage->removeChild(screen);
    // While the screen is off the stage it keeps scale 2 and y = -240 from the last fit.
    stage->setSize(800, 960);
    EXPECT_DOUBLE_EQ(screen->scaleX(), 2);
    EXPECT_DOUBLE_EQ(screen->y(), -240);
    stage->addChild(screen);
    // One more resize after the return shows that the screen listens again: (961 - 480) / 2 =
    // 240.5.
    stage->setSize(800, 961);
    EXPECT_DOUBLE_EQ(screen->scaleX(), 1);
    EXPECT_DOUBLE_EQ(screen->y(), 240.5);
    EXPECT_EQ(screen->additions, 1);

    // A stage without area fits nothing.
    for (const auto& [w, h] : {std::pair{0, 480}, std::pair{800, 0}, std::pair{0, 0}}) {
        // With a zero side the previous fit must stay whole: scale, position and the holder's
        // -240.5, which is the stage's top edge seen from the screen.
        stage->setSize(w, h);
        EXPECT_DOUBLE_EQ(screen->scaleX(), 1);
        EXPECT_DOUBLE_EQ(screen->y(), 240.5);
        EXPECT_DOUBLE_EQ(holder->y(), -240.5);
    }
    // A screen gone before the stage leaves nothing behind that could reach it.
    screen.reset();
    stage->removeChildren();
    // No assertion follows: the resize merely has to run through with the screen gone.
    stage->setSize(640, 400);
}

TEST_F(CenteredViewTest, TheAppScaleIsTheLargestAtWhichTheDesignAreaFits) {
    const struct {
        int w, h;
        double scale;
    } cases[] = {{960, 540, 1.125}, {1024, 768, 1.28}, {800, 480, 1}, {1600, 960, 2},
                 {1000, 480, 1},    {800, 600, 1},     {0, 480, 0},   {800, 0, 0}};
    // The smaller of the two ratios wins: 1024 x 768 gives 1024 / 800 = 1.28 against 768 / 480 =
    // 1.6. A zero side gives 0.
    for (const auto& c : cases) {
        stage->setSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(AppConsts::getAppScale(*stage), c.scale) << c.w << " x " << c.h;
    }
}
