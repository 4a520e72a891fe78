/*
 * Builds a small chooser body out of plain shapes, sends pointer input through the stage and
 * checks the colours that come back as events. A hue is picked in the field and a shade of it on
 * the strip, and the two picks combine: the strip is coloured from the current hue, and the
 * marker's position selects the band that is reported. The body sits at the stage origin, so stage
 * and body coordinates are the same in these tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "games/view/paint/PaintEvent.h"
#include "games/view/paintMenu/ColorChooser.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/render/ColorTransform.h"
#include "tests/support/TestRuntime.h"

using games::ColorChooser;
using games::PaintEvent;

namespace {

constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x3366CC;

std::shared_ptr<platform::Sprite> box(const char* name, double x, double y, double w, double h,
                                      std::uint32_t rgb) {
    auto s = std::make_shared<platform::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(rgb);
    s->graphics().drawRect(0, 0, w, h);
    return s;
}

// A body with a field of two hues (green left, blue right, 100 x 40 at 10, 10), the cross over green,
// a strip 24 x 120 at (150, 10) (bands 2 high) and its marker.
struct ColorChooserTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::MovieClip> body = std::make_shared<platform::MovieClip>();
    std::shared_ptr<platform::MovieClip> field = std::make_shared<platform::MovieClip>();
    std::shared_ptr<platform::MovieClip> strip = std::make_shared<platform::MovieClip>();
    std::shared_ptr<platform::Shape> stripPart = std::make_shared<platform::Shape>();
    // In the field's own coordinates the cross is at (20, 20), inside the green half that ends at
    // x = 50.
    std::shared_ptr<platform::Sprite> cross = box("cross", 30, 30, 4, 4, 0);
    std::shared_ptr<platform::Sprite> marker = box("colorTriangle", 176, 0, 8, 8, 0);
    std::shared_ptr<platform::Sprite> spray = box("spray", 300, 300, 5, 5, 0xFFFFFF);
    std::shared_ptr<ColorChooser> chooser;
    std::vector<std::uint32_t> reports;

    void SetUp() override {
        field->setName("colorMc");
        field->setX(10);
        field->setY(10);
        field->graphics().beginFill(kGreen);
        field->graphics().drawRect(0, 0, 50, 40);
        // Blue covers x = 60 to 110 in body coordinates, since the field starts at 10.
        field->graphics().beginFill(kBlue);
        field->graphics().drawRect(50, 0, 50, 40);
        strip->setName("greyContainer");
        strip->setX(150);
        strip->setY(10);
        stripPart->setName("mc");
        stripPart->graphics().beginFill(0x808080);
        stripPart->graphics().drawRect(0, 0, 24, 120);
        strip->addChild(stripPart);
        for (const auto& child :
             std::vector<std::shared_ptr<platform::DisplayObject>>{field, cross, strip, marker, spray})
            body->addChild(child);
        stage->addChild(body);
        // The children are named, placed and added before this, because the chooser takes its
        // starting hue and marker position from them. The listener is attached afterwards, so
        // reports hold nothing from construction.
        chooser = std::make_shared<ColorChooser>(body);
        chooser->addEventListener<PaintEvent>(PaintEvent::COLOR_CHANGE,
                                              [this](PaintEvent& e) { reports.push_back(e.color()); });
    }
    void click(double x, double y) {
        stage->input().press(x, y);
        stage->input().release(x, y);
    }
    // A press and release on the strip at its own y.
    void pickShade(double stripY) { click(160, 10 + stripY); }
};

}  // namespace

TEST_F(ColorChooserTest, StartsOnTheHueUnderTheCrossInTheMiddleOfTheStrip) {
    EXPECT_EQ(chooser->mainColor(), kGreen);
    EXPECT_EQ(chooser->getColor(), kGreen);
    EXPECT_FALSE(stripPart->visible());
    EXPECT_FALSE(marker->mouseEnabled());
    // The strip starts at y = 10 and is 120 high, so its middle is at 70, whatever y the marker
    // was given.
    EXPECT_DOUBLE_EQ(marker->y(), 10 + 60);
    EXPECT_EQ(spray->colorTransform(), platform::ColorTransform::tint(kGreen));
}

TEST_F(ColorChooserTest, TheStripRunsFromWhiteThroughTheHueToNearlyBlack) {
    struct Case {
        double y;
        std::uint32_t shade;
    };
    // Bands are 2 high, so y = 21 is band 10 of 60. The upper 30 bands mix in white: band 10
    // leaves 20/30 of 255, or 0xAA, in red and blue. From band 30 on the hue darkens: band 45 is
    // halfway, giving 0x7F, and band 59 keeps 1/30, giving 0x08. Fractions are cut off, not
    // rounded.
    for (const Case& c : {Case{1, 0xFFFFFF}, Case{21, 0xAAFFAA}, Case{59, 0x08FF08}, Case{61, kGreen},
                          Case{91, 0x007F00}, Case{119, 0x000800}}) {
        SCOPED_TRACE(c.y);
        reports.clear();
        pickShade(c.y);
        // Sampled at the press and at the release.
        EXPECT_EQ(reports, (std::vector<std::uint32_t>{c.shade, c.shade}));
        EXPECT_EQ(chooser->getColor(), c.shade);
        EXPECT_EQ(chooser->mainColor(), kGreen);
        // The marker stays at the pointer's exact height and does not snap to the top of a band: y
        // = 21 puts it at 31, not 30.
        EXPECT_DOUBLE_EQ(marker->y(), 10 + c.y);
        EXPECT_EQ(spray->colorTransform(), platform::ColorTransform::tint(c.shade));
    }
}

TEST_F(ColorChooserTest, ANewHueKeepsTheShadePositionOfTheMarker) {
    pickShade(91);  // band 45
    reports.clear();
    // This is x = 70 in the field, in the blue half.
    click(80, 20);
    EXPECT_EQ(chooser->mainColor(), kBlue);
    // Band 45 halves each channel, rounding down: 0x33 becomes 0x19, 0x66 becomes 0x33 and 0xCC
    // becomes 0x66.
    EXPECT_EQ(chooser->getColor(), 0x193366u);  // darken(kBlue, 0.5)
    EXPECT_EQ(reports.back(), 0x193366u);
    EXPECT_DOUBLE_EQ(cross->x(), 80);
    EXPECT_DOUBLE_EQ(cross->y(), 20);

    // The strip now holds the bands of the new hue.
    pickShade(61);
    EXPECT_EQ(chooser->getColor(), kBlue);
}

TEST_F(ColorChooserTest, OnlySamplesInsideTheFieldWhileThePointerIsHeld) {
    stage->input().press(20, 20);
    // The marker is still in the middle of the strip, so the reported shade is the plain hue.
    ASSERT_EQ(reports, std::vector<std::uint32_t>{kGreen});
    stage->input().move(130, 20);  // beyond the field's right edge
    stage->input().move(60, 60);   // below it
    stage->input().move(10, 20);   // on its edge: not strictly inside
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(cross->x(), 20);
    stage->input().move(90, 30);  // back inside, over blue
    EXPECT_EQ(reports.back(), kBlue);
    stage->input().move(300, 30);
    stage->input().release(300, 30);  // a release outside takes no sample
    // The two reports are the press at (20, 20) and the move to (90, 30).
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_DOUBLE_EQ(cross->x(), 90);

    // The pick has ended: moves over the field do nothing.
    stage->input().move(20, 20);
    EXPECT_EQ(reports.size(), 2u);
}
