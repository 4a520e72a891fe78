#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <vector>

#include "coreLib/events/ObjectEvent.h"
#include "coreLib/ui/slider/Slider.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "tests/support/TestRuntime.h"

namespace {

// A track 180 high at (100, 50) of the stage and a knob 12 high: the travel is 168.
struct SliderTest : ::testing::Test {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(800, 480);
    std::shared_ptr<platform::MovieClip> clip = std::make_shared<platform::MovieClip>();
    std::shared_ptr<platform::Sprite> track = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> knob = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> mask = std::make_shared<platform::Shape>();
    std::shared_ptr<platform::Shape> dim = std::make_shared<platform::Shape>();
    std::unique_ptr<corelib::Slider> slider;
    std::vector<double> reports;

    void SetUp() override {
        track->setName("bg");
        track->graphics().beginFill(0x333333, 0);
        track->graphics().drawRect(0, 0, 12, 180);
        knob->setName("slider");
        knob->graphics().beginFill(0xFFFFFF);
        knob->graphics().drawRect(-4, 0, 20, 12);
        mask->setName("sliderMask");
        mask->graphics().beginFill(0xFFFFFF);
        mask->graphics().drawRect(0, 0, 12, 180);
        // The mask shows a part of what lies below the track, which takes the presses.
        dim->graphics().beginFill(0x111111);
        dim->graphics().drawRect(0, 0, 12, 180);
        dim->setMask(mask);
        clip->addChild(dim);
        clip->addChild(mask);
        clip->addChild(track);
        clip->addChild(knob);
        clip->setX(100);
        clip->setY(50);
        stage->addChild(clip);
        slider = std::make_unique<corelib::Slider>(clip);
        slider->addEventListener<corelib::ObjectEvent>(
            corelib::Slider::CHANGE,
            [this](corelib::ObjectEvent& e) { reports.push_back(std::any_cast<double>(e.data)); });
    }
    // The stage y at which the knob's centre stands at the fraction.
    static double stageYAt(double fraction) { return 50 + 168 * (1 - fraction) + 6; }
};

}  // namespace

TEST_F(SliderTest, SettingTheValueClampsItAndPlacesKnobAndMask) {
    EXPECT_DOUBLE_EQ(slider->min(), 1);
    EXPECT_DOUBLE_EQ(slider->max(), 10);
    EXPECT_DOUBLE_EQ(slider->travel(), 168);

    slider->setMin(3);
    slider->setMax(12);
    EXPECT_TRUE(reports.empty());  // the range alone reports nothing

    struct Case {
        double set, reported, percent;
    };
    for (const Case& c :
         {Case{4, 4, 1.0 / 9}, Case{12, 12, 1}, Case{30, 12, 1}, Case{3, 3, 0}, Case{1, 3, 0}}) {
        SCOPED_TRACE(c.set);
        reports.clear();
        slider->setValue(c.set);
        ASSERT_EQ(reports, std::vector<double>{c.reported});
        EXPECT_EQ(slider->value(), c.reported);  // exactly: a blur of 4 stays 4
        EXPECT_DOUBLE_EQ(slider->percent(), c.percent);
        EXPECT_DOUBLE_EQ(knob->y(), 168 * (1 - c.percent));
        EXPECT_DOUBLE_EQ(mask->height(), knob->y() + 6);
    }
}

TEST_F(SliderTest, ASlideReportsAtThePressEveryFrameAndAtTheReleaseAnywhere) {
    slider->setMin(0);
    slider->setMax(10);
    reports.clear();
    EXPECT_FALSE(knob->mouseEnabled());

    // A press on the knob reaches the track beneath it.
    stage->input().press(105, stageYAt(0.5));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_DOUBLE_EQ(reports[0], 5);
    EXPECT_DOUBLE_EQ(knob->y(), 84);

    stage->input().move(300, stageYAt(0.75));
    t.advance(17);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_DOUBLE_EQ(reports[1], 7.5);
    t.advance(17);
    EXPECT_EQ(reports.size(), 3u);  // once a frame while held, moved or not

    // Released far above the track's end: the maximum.
    stage->input().move(300, 5);
    stage->input().release(300, 5);
    EXPECT_DOUBLE_EQ(reports.back(), 10);
    EXPECT_DOUBLE_EQ(slider->percent(), 1);
    EXPECT_DOUBLE_EQ(knob->y(), 0);
    const std::size_t afterRelease = reports.size();
    t.advance(100);
    EXPECT_EQ(reports.size(), afterRelease);

    // Below the bottom: the minimum.
    stage->input().press(105, stageYAt(0.5));
    stage->input().move(105, 470);
    stage->input().release(105, 470);
    EXPECT_DOUBLE_EQ(reports.back(), 0);
    EXPECT_DOUBLE_EQ(mask->height(), 168 + 6);

    // A press beside the track is no slide.
    reports.clear();
    stage->input().press(400, 100);
    stage->input().release(400, 100);
    EXPECT_TRUE(reports.empty());
}

TEST(SliderWithoutArtTest, AClipWithoutTrackIsLoggedAndStillReportsSetValues) {
    testsupport::TestRuntime t;
    corelib::Slider slider(std::make_shared<platform::MovieClip>());
    EXPECT_TRUE(t.log().contains("lacks its track"));
    slider.setValue(20);
    EXPECT_DOUBLE_EQ(slider.value(), 10);
}
