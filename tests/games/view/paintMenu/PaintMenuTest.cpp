/*
 * Drives the paint panel through hub notifications and simulated pointer input, and checks the
 * brush it sends out in return. A monitor on the facade catches each brush change and appends its
 * values to a list, so the tests judge the panel by the last entry, by the number of entries and
 * by its display state. Fades and folding run on the test runtime's clock, so a test has to
 * advance that clock before it looks at an end state. The fixture leaves the panel hidden; a test
 * that clicks or drags shows it fully first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coreLib/ui/slider/Slider.h"
#include "games/consts/AppConsts.h"
#include "games/model/vo/BrushVO.h"
#include "games/view/paintMenu/ColorChooser.h"
#include "games/view/paintMenu/LastColorsView.h"
#include "games/view/paintMenu/PaintMenu.h"
#include "games/view/paintMenu/PaintMenuMediator.h"
#include "platform/core/Create.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/render/BlurFilter.h"
#include "platform/render/ColorTransform.h"
#include "tests/support/ContentPackages.h"
#include "tests/support/TestRuntime.h"

using games::AppConsts;
using games::BrushVO;
using games::PaintMenu;

namespace {

// Names the facade core. getInstance and removeCore must use the same key, or TearDown would leave
// this core behind for the next test.
constexpr const char* kHub = "PaintMenuTest";

// Holds plain copies of the BrushVO fields, so a later change to the sent object cannot alter what
// was recorded.
struct Brush {
    int size, blur;
    std::uint32_t color;
    double alpha;
};

// The panel in a paint screen at (200, 160) of an 800 x 480 stage, with its mediator.
struct PaintMenuTest : ::testing::Test {
    // Declared first, so it is constructed before the members below and destroyed after them.
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Facade> hub = platform::Facade::getInstance(kHub);
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::Sprite> paintScreen = std::make_shared<platform::Sprite>();
    std::shared_ptr<PaintMenu> menu;
    // Grows in the order of sending; the first test also compares its length to prove that nothing
    // was sent.
    std::vector<Brush> brushes;

    // The monitor goes in before the panel is created, so a brush change passing the hub during
    // creation would be recorded too. The first test relies on this when it expects an empty list.
    void SetUp() override {
        ASSERT_TRUE(testsupport::loadContentPackage("assets/overlays"));
        platform::Facade::setMonitor([this](const platform::Notification& n) {
            if (n.name() != AppConsts::CHANGE_BRUSH) return;
            const auto* brush = n.bodyAs<std::shared_ptr<BrushVO>>();
            // Checks both the body's type and the pointer inside it. ASSERT leaves just this
            // lambda, so a bad body records nothing and the test runs on.
            ASSERT_TRUE(brush && *brush);
            brushes.push_back({(*brush)->size, (*brush)->blur, static_cast<std::uint32_t>((*brush)->color),
                               (*brush)->alpha});
        });
        stage->addChild(paintScreen);
        menu = platform::create<PaintMenu>();
        menu->setX(200);
        menu->setY(160);
        paintScreen->addChild(menu);
        hub->registerMediator(platform::create<games::PaintMenuMediator>(menu));
    }
    // The monitor captures this fixture and is set on the Facade class, not on the hub, so it must
    // be cleared before the fixture is gone.
    void TearDown() override {
        platform::Facade::setMonitor(nullptr);
        platform::Facade::removeCore(kHub);
    }

    // One notification both shows and hides; which of the two happens depends on the panel's state
    // at that moment.
    void toggle() { hub->sendNotification(AppConsts::OPEN_BRUSH_MENU); }
    // Expects a hidden panel, as on a shown one the same call would hide it. The 500 ms cover the
    // whole fade-in.
    void showFully() {
        toggle();
        t.advance(500);
    }
    // The child is dereferenced unchecked, so the name has to be one that the panel's body
    // contains.
    platform::MovieClip& cap(const char* button) const {
        return *menu->container()->getChild<platform::MovieClip>(button);
    }
    platform::DisplayObject& spray() const { return *menu->container()->getChildByName("spray"); }
    // A press and release on the centre of an object.
    void click(const platform::DisplayObject& target) {
        // The bounds go straight to the stage's input, so they have to include the panel's own
        // offset of (200, 160).
        const platform::Rectangle r = target.getBounds(nullptr);
        stage->input().press(r.x + r.width / 2, r.y + r.height / 2);
        stage->input().release(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Presses the header, moves the pointer by (dx, dy) and releases it.
    void dragHeader(double dx, double dy) {
        // The point (60, 18) is in the panel's own units, hence the scaling. Adding the panel's
        // position is enough to reach stage coordinates, because the paint screen is left at the
        // origin.
        const double x = menu->x() + 60 * menu->scaleX(), y = menu->y() + 18 * menu->scaleY();
        stage->input().press(x, y);
        stage->input().move(x + dx, y + dy);
        stage->input().release(x + dx, y + dy);
    }
    // Compares the newest entry alone. Size and blur are whole numbers and must match exactly,
    // while the opacity comes from a division and gets a tolerance. The ASSERT keeps back() from
    // being called on an empty list.
    void expectLastBrush(const Brush& expected) const {
        ASSERT_FALSE(brushes.empty());
        const Brush& b = brushes.back();
        EXPECT_EQ(b.size, expected.size);
        EXPECT_EQ(b.blur, expected.blur);
        EXPECT_EQ(b.color, expected.color);
        EXPECT_NEAR(b.alpha, expected.alpha, 1e-9);
    }
};

}  // namespace

TEST_F(PaintMenuTest, TheFirstShowSendsTheFatBrushAndTheToolbarTogglesThePanel) {
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(menu->alpha(), 0);
    EXPECT_TRUE(brushes.empty());  // what creation sent reached no one
    // The cross is drawn over pure red, the panel's start colour.
    EXPECT_EQ(menu->colorChooser()->getColor(), 0xFF0000u);
    EXPECT_FALSE(menu->container()->getChildByName("lastColorsContainer")->visible());
    EXPECT_EQ(spray().colorTransform(), platform::ColorTransform::tint(0xFF0000));

    // The first show is what publishes the starting brush, so from here on the list has an entry.
    toggle();
    EXPECT_TRUE(menu->visible());
    expectLastBrush({22, 4, 0xFF0000, 1});
    EXPECT_EQ(menu->currentType(), "FAT_CAP");
    // The selected cap stands at frame 1 with full opacity, the other three at frame 2 with 0.7.
    for (const char* button : {"skinnyBtn", "regularBtn", "fatBtn", "superFatBtn"}) {
        SCOPED_TRACE(button);
        const bool selected = std::string(button) == "fatBtn";
        EXPECT_EQ(cap(button).currentFrame(), selected ? 1 : 2);
        EXPECT_DOUBLE_EQ(cap(button).alpha(), selected ? 1 : 0.7);
    }

    // Still fading in: the toolbar's button shows it again, so it stays.
    t.advance(200);
    // Guards the next step: had the fade already ended after 200 ms, the second toggle would hide
    // the panel instead of keeping it.
    ASSERT_LT(menu->alpha(), 1);
    toggle();
    t.advance(500);
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->alpha(), 1);

    // Taken before the hide and compared after the next show, so a brush sent by either would be
    // noticed.
    const std::size_t sent = brushes.size();
    toggle();
    EXPECT_FALSE(menu->mouseChildren());  // at once
    t.advance(500);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(menu->alpha(), 0);
    // Later shows keep the brush as it is.
    showFully();
    EXPECT_EQ(brushes.size(), sent);
    EXPECT_TRUE(menu->mouseChildren());
}

// The cases share one panel and run in order. An entry without a blur selects its cap, and the
// entries after it move that cap's slider, so reordering them would test the wrong cap.
TEST_F(PaintMenuTest, EachCapTurnsTheBlurIntoSizeAndOpacity) {
    showFully();
    struct Case {
        const char* type;
        std::optional<double> blur;  // none: the cap's first selection
        Brush brush;
    };
    // Sizes grow in a straight line with the blur: the regular cap gains 4 a step (8 at 3, 20 at
    // 6, 32 at 9), the fat one 2, and the skinny one 1.2, so blur 20 gives 2 + 18 * 1.2 = 23.6,
    // sent as 23. Opacity stays 1 up to a point that differs by cap and then falls to 0.2. For the
    // regular cap it falls between 6 and 9, so blur 7 gives 1 - 0.8 * 1 / 3, about 0.733.
    const Case cases[] = {
        {"SUPER_FAT_CAP", std::nullopt, {40, 10, 0xFF0000, 1}},  // its default 4 lies below its minimum
        {"SUPER_FAT_CAP", 30, {80, 30, 0xFF0000, 0.2}},
        {"SKINNY_CAP", std::nullopt, {2, 2, 0xFF0000, 1}},
        {"SKINNY_CAP", 20, {23, 20, 0xFF0000, 0.2}},  // 23.6
        {"FAT_CAP", std::nullopt, {22, 4, 0xFF0000, 1}},
        {"FAT_CAP", 10, {34, 10, 0xFF0000, 1 - 0.8 * 2.5 / 4.5}},
        {"FAT_CAP", 3, {20, 3, 0xFF0000, 1}},
        {"REGULAR_CAP", std::nullopt, {8, 3, 0xFF0000, 1}},
        {"REGULAR_CAP", 6, {20, 6, 0xFF0000, 1}},
        {"REGULAR_CAP", 7, {24, 7, 0xFF0000, 1 - 0.8 / 3}},
        {"REGULAR_CAP", 9, {32, 9, 0xFF0000, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.blur ? std::to_string(*c.blur) : "first"));
        if (c.blur)
            menu->slider()->setValue(*c.blur);
        else
            menu->setCapType(c.type);
        // The brush carries the size cut to a whole number, but the preview below is scaled from
        // the uncut size(): the skinny cap at 20 sends 23 and scales the preview by 23.6 / 5.
        expectLastBrush(c.brush);
        EXPECT_EQ(menu->currentType(), c.type);
        // The preview is scaled, blurred and faded like the brush.
        EXPECT_DOUBLE_EQ(spray().scaleX(), menu->size() / 5);
        // All the cases change the same preview, so a count of one shows that a new blur filter
        // replaces the last one instead of piling up on it. It also guards the index 0 below.
        ASSERT_EQ(spray().filters().size(), 1u);
        const auto* blur = dynamic_cast<const platform::BlurFilter*>(spray().filters()[0].get());
        ASSERT_NE(blur, nullptr);
        EXPECT_DOUBLE_EQ(blur->blurX(), menu->slider()->value());
        EXPECT_DOUBLE_EQ(blur->blurY(), menu->slider()->value());
        EXPECT_EQ(blur->quality(), 1);
        EXPECT_NEAR(spray().alpha(), c.brush.alpha, 1e-9);
    }
}

// Switching caps must store the blur under the cap being left and bring back that of the cap being
// chosen.
TEST_F(PaintMenuTest, EachCapRemembersItsLastBlur) {
    showFully();
    click(cap("skinnyBtn"));
    menu->slider()->setValue(14);
    click(cap("fatBtn"));
    expectLastBrush({22, 4, 0xFF0000, 1});
    click(cap("skinnyBtn"));
    // Blur 14 comes back, not the first value 2: the size is 2 + 12 * 1.2 = 16.4, cut to 16, and
    // the opacity has gone 6 of the 12 steps from 8 to 20, which gives 0.6.
    expectLastBrush({16, 14, 0xFF0000, 1 - 0.8 * 6 / 12});  // 16.4
    EXPECT_DOUBLE_EQ(menu->size(), 2 + 12 * 1.2);
    EXPECT_EQ(cap("skinnyBtn").currentFrame(), 1);
    EXPECT_EQ(cap("fatBtn").currentFrame(), 2);

    // A slide on the drawn track, released above its top: the skinny cap's maximum.
    const platform::Rectangle track = menu->container()
                                          ->getChild<platform::MovieClip>("blurSlider")
                                          ->getChildByName("bg")
                                          ->getBounds(nullptr);
    // The pointer ends 40 pixels above the track, so the value has to stop at the maximum of 20
    // and the release must count although it lies off the track.
    stage->input().press(track.x + track.width / 2, track.y + track.height / 2);
    stage->input().move(track.x + track.width / 2, track.y - 40);
    stage->input().release(track.x + track.width / 2, track.y - 40);
    expectLastBrush({23, 20, 0xFF0000, 0.2});
    // Leaving the cap and returning shows that a blur set by dragging is remembered just like one
    // set through setValue.
    click(cap("fatBtn"));
    click(cap("skinnyBtn"));
    expectLastBrush({23, 20, 0xFF0000, 0.2});
}

TEST_F(PaintMenuTest, ColoursComeFromTheChooserAndTheRecentColours) {
    showFully();
    const auto& recent = menu->lastColors();

    // The recent colours' second dot holds black.
    click(*recent->colorDots()[1]);
    // Size and blur stay those of the fat cap; picking a colour changes nothing else in the brush.
    expectLastBrush({22, 4, 0x000000, 1});
    EXPECT_EQ(spray().colorTransform(), platform::ColorTransform::tint(0x000000));

    // A press on the colour field picks a hue, which the chooser tints the preview with.
    click(*menu->container()->getChildByName("colorMc"));
    // The exact hue depends on the drawn field, so the test reads it back from the chooser and
    // compares the other places with it. The check against black, the colour chosen just before,
    // proves that the press did something.
    const std::uint32_t picked = menu->colorChooser()->getColor();
    EXPECT_NE(picked, 0x000000u);
    EXPECT_EQ(menu->currentColor(), picked);
    EXPECT_EQ(brushes.back().color, picked);
    EXPECT_EQ(spray().colorTransform(), platform::ColorTransform::tint(picked));
    EXPECT_EQ(recent->colors().size(), 7u);  // not recorded before it is sprayed

    // The paint screen reports each stroke's colour.
    hub->sendNotification(AppConsts::CANVAS_PAINT_START, picked);
    // A colour new to the list goes to the front and takes the first dot, which moves black from
    // index 1 to index 2.
    EXPECT_EQ(recent->colors().front(), picked);
    EXPECT_EQ(recent->activeDot(), recent->colorDots()[0]);
    // The body is typed explicitly to match picked, which is a uint32_t; a bare 0 would be sent as
    // an int. Black is already listed, so the order stays and just the active dot moves, to index
    // 2.
    hub->sendNotification(AppConsts::CANVAS_PAINT_START, std::uint32_t{0x000000});
    EXPECT_EQ(recent->colors().front(), picked);
    EXPECT_EQ(recent->activeDot(), recent->colorDots()[2]);
}

// The panel is never shown here, so its layout has to follow the stage even while it is hidden.
TEST_F(PaintMenuTest, ThePanelKeepsOnTheStageAndScalesWithIt) {
    EXPECT_DOUBLE_EQ(menu->scaleX(), 1);  // app scale 1 x 0.75, raised to 1
    EXPECT_DOUBLE_EQ(menu->x(), 200);
    EXPECT_DOUBLE_EQ(menu->y(), 160);

    // The app scale is 2400 / 800 = 3, and 3 * 0.75 = 2.25 is capped at 2. The next size gives 1.5
    // * 0.75 = 1.125, which lies between the limits of 1 and 2 and is used as it is.
    stage->setSize(2400, 1440);  // app scale 3
    EXPECT_DOUBLE_EQ(menu->scaleX(), 2);
    EXPECT_DOUBLE_EQ(menu->scaleY(), 2);
    stage->setSize(1200, 720);  // app scale 1.5
    EXPECT_DOUBLE_EQ(menu->scaleX(), 1.125);

    // The body's own size counts, not its scaled one.
    const double w = menu->container()->width(), h = menu->container()->height();
    // setSize takes whole pixels, so rounding up gives the smallest stage on which the body still
    // fits at (200, 160).
    stage->setSize(static_cast<int>(std::ceil(200 + w)), static_cast<int>(std::ceil(160 + h)));
    EXPECT_DOUBLE_EQ(menu->x(), 200);
    EXPECT_DOUBLE_EQ(menu->y(), 160);
    // Rounding down from one pixel less makes the stage too small in both directions, and the
    // panel then goes to (100, 100) instead of being pushed in by the missing pixel.
    stage->setSize(static_cast<int>(std::floor(199 + w)), static_cast<int>(std::floor(159 + h)));
    EXPECT_DOUBLE_EQ(menu->x(), 100);
    EXPECT_DOUBLE_EQ(menu->y(), 100);
}

TEST_F(PaintMenuTest, AHeaderPressThatHardlyMovesFoldsTheBody) {
    showFully();
    EXPECT_TRUE(menu->containerIsOpen());
    EXPECT_DOUBLE_EQ(menu->container()->y(), PaintMenu::CONTAINER_OPEN_Y);

    // The axes are judged apart: 9 each way is a distance of about 12.7 and still counts as a
    // press, while 10 along one axis further down does not. The panel moves by those 9 pixels as
    // well as folding.
    dragHeader(9, -9);
    EXPECT_DOUBLE_EQ(menu->x(), 209);
    EXPECT_DOUBLE_EQ(menu->y(), 151);
    EXPECT_FALSE(menu->containerIsOpen());
    // containerIsOpen() has already changed at the release; the body's slide to its new y needs
    // the time.
    t.advance(500);
    EXPECT_DOUBLE_EQ(menu->container()->y(), PaintMenu::CONTAINER_FOLDED_Y);

    dragHeader(10, 0);  // only moves
    EXPECT_DOUBLE_EQ(menu->x(), 219);
    EXPECT_FALSE(menu->containerIsOpen());
    dragHeader(0, 0);
    EXPECT_TRUE(menu->containerIsOpen());
    t.advance(500);
    EXPECT_DOUBLE_EQ(menu->container()->y(), PaintMenu::CONTAINER_OPEN_Y);

    // The drag keeps the body on the stage.
    const double w = menu->container()->width(), h = menu->container()->height();
    // The overlong drags must stop where the body touches the edge: at the stage size minus the
    // body's size on the far side, and at 0 on the near one.
    dragHeader(2000, 2000);
    EXPECT_DOUBLE_EQ(menu->x(), 800 - w);
    EXPECT_DOUBLE_EQ(menu->y(), 480 - h);
    dragHeader(-2000, -2000);
    EXPECT_DOUBLE_EQ(menu->x(), 0);
    EXPECT_DOUBLE_EQ(menu->y(), 0);

    // A show unfolds the body.
    dragHeader(0, 0);
    // Hides the folded panel and waits for the fade to end, so that showFully() really performs a
    // new show.
    toggle();
    t.advance(500);
    showFully();
    EXPECT_TRUE(menu->containerIsOpen());
}

TEST_F(PaintMenuTest, TheCloseButtonHidesThePanel) {
    showFully();
    // The close button is a child of the panel itself, not of the body that holds the caps and the
    // slider.
    click(*menu->getChildByName("closeBtn"));
    t.advance(500);
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(menu->alpha(), 0);
}
