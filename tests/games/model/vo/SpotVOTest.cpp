/*
 * Pins down how a spot record is filled from XML and what its clone keeps. The tests build a spot
 * element from text, let the record read it and compare the fields: all elements given, elements
 * absent, and odd texts for flags and numbers. Two different sets of defaults matter here: those
 * of a record read from XML and those of a record made without any. The clone test relies on the
 * second set, since a field that is not copied shows its unset value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "games/model/vo/BombingVO.h"
#include "games/model/vo/SpotVO.h"
#include "games/model/vo/TrainVO.h"
#include "platform/display/Sprite.h"
#include "platform/xml/XmlDocument.h"

using games::SpotVO;
using platform::XmlDocument;

namespace {

// Wraps the child elements in a root, so a test writes just the ones it cares about. The parsed
// document is a temporary that ends with this statement; the returned record is read after it is
// gone.
SpotVO spotOf(const std::string& children) {
    return SpotVO(XmlDocument::parse("<spot>" + children + "</spot>").root());
}

}  // namespace

TEST(SpotVO, ReadsEveryFieldOfASpotElement) {
    const SpotVO spot = spotOf(R"(
        <id>s_bahn</id><yPos>12</yPos>
        <alternativeIds><id>1</id><id>s_bahn_2012</id></alternativeIds>
        <image>s_bahn_card</image><location>Warschauer Strasse</location><object>S-Bahn</object>
        <useZoomForScale>0</useZoomForScale><noAlphaForPaintArea>true</noAlphaForPaintArea><zoom>false</zoom>
        <zoomFactor>1.5</zoomFactor><saveZoom>0.25</saveZoom><timeLimit>90.9</timeLimit>
        <trainPad>s_bahn::TrainPad</trainPad>
        <movies><movie>s_bahn::Scene1</movie><movie>s_bahn::Scene2</movie></movies>
        <imagePosition x="10" y="20" width="300" height="120"/>)");
    EXPECT_EQ(spot.id, "s_bahn");
    EXPECT_EQ(spot.yPos, 12);
    // The lists are held by pointer, so the star compares their contents. The clone test compares
    // the pointers themselves instead.
    EXPECT_EQ(*spot.alternativeIds, (SpotVO::Ids{"1", "s_bahn_2012"}));
    EXPECT_EQ(spot.image, "s_bahn_card");
    EXPECT_EQ(spot.location, "Warschauer Strasse");
    EXPECT_EQ(spot.object, "S-Bahn");
    EXPECT_FALSE(spot.useZoomForScale);
    EXPECT_TRUE(spot.noAlphaForPaintArea);
    EXPECT_FALSE(spot.zoom);
    EXPECT_EQ(spot.zoomFactor, 1.5);
    EXPECT_EQ(spot.saveZoom, 0.25);
    EXPECT_EQ(spot.timeLimit, 90) << "cut to whole seconds";
    EXPECT_EQ(spot.trainPadId, "s_bahn::TrainPad");
    EXPECT_EQ(*spot.movieIds, (SpotVO::Ids{"s_bahn::Scene1", "s_bahn::Scene2"}));
    EXPECT_EQ(spot.imagePosition, (platform::Rectangle{10, 20, 300, 120}));
    EXPECT_TRUE(spot.hasAlternativeId("1"));
    EXPECT_FALSE(spot.hasAlternativeId("s_bahn")) << "its own id is no alternative";
    // The XML gives no value for these: the pointers start null and the flag false, until other
    // code sets them.
    EXPECT_FALSE(spot.trainVO || spot.bitmap || spot.bitmapData || spot.bombingVO || spot.isHardcore);
}

TEST(SpotVO, AbsentElementsGiveTheConfiguredDefaults) {
    // Only the id is given, so each other value below comes from the reading constructor and not
    // from the text.
    const SpotVO spot = spotOf("<id>truck</id>");
    EXPECT_EQ(spot.yPos, 30);
    EXPECT_EQ(spot.image, "truck") << "the id is the picture's frame label";
    // An absent list is an empty list here, not null; the pointer is tested first because the
    // second half dereferences it.
    EXPECT_TRUE(spot.alternativeIds && spot.alternativeIds->empty());
    EXPECT_TRUE(spot.movieIds && spot.movieIds->empty());
    EXPECT_EQ(spot.location, "");
    EXPECT_TRUE(spot.useZoomForScale);
    EXPECT_FALSE(spot.noAlphaForPaintArea);
    EXPECT_TRUE(spot.zoom);
    EXPECT_EQ(spot.zoomFactor, 2);
    EXPECT_EQ(spot.saveZoom, 0.5);
    EXPECT_EQ(spot.timeLimit, 600);
    EXPECT_EQ(spot.trainPadId, "");
    EXPECT_EQ(spot.imagePosition, (platform::Rectangle{0, 0, 0, 0}));
    // The fallback to the id hangs on the element being absent. An empty image element is a value
    // of its own and gives the empty string.
    EXPECT_EQ(spotOf("<image></image>").image, "") << "present but empty";
}

TEST(SpotVO, FlagsAndNumbersReadStrictly) {
    // One text is read both as a flag and as a whole number. "true" sets the flag but has no
    // digits, so as a number it is 0; "1.7" is cut to 1 and sets the flag as well; "-3.5" is cut
    // towards zero, to -3, and leaves it off. The word is case-sensitive, so "TRUE" is false.
    const struct {
        const char* text;
        bool flag;
        int whole;
    } cases[] = {{"1", true, 1},    {"true", true, 0},  {"0", false, 0},  {"false", false, 0},
                 {"yes", false, 0}, {"TRUE", false, 0}, {"1.7", true, 1}, {"-3.5", false, -3}};
    for (const auto& c : cases) {
        const std::string t = c.text;
        const SpotVO spot = spotOf("<zoom>" + t + "</zoom><useZoomForScale>" + t + "</useZoomForScale>" +
                                   "<noAlphaForPaintArea>" + t + "</noAlphaForPaintArea><timeLimit>" + t +
                                   "</timeLimit><yPos>" + t + "</yPos>");
        EXPECT_EQ(spot.zoom, c.flag) << t;
        EXPECT_EQ(spot.useZoomForScale, c.flag) << t;
        EXPECT_EQ(spot.noAlphaForPaintArea, c.flag) << t;
        // For "yes" this is 0: a time limit that is present but unreadable does not fall back to
        // the 600 of an absent one.
        EXPECT_EQ(spot.timeLimit, c.whole) << t;
        EXPECT_EQ(spot.yPos, c.whole) << t;
    }
    // The fractional fields have no such zero: text that is no number gives NaN, again not the
    // default of an absent element.
    EXPECT_TRUE(std::isnan(spotOf("<zoomFactor>big</zoomFactor>").zoomFactor));
}

TEST(SpotVO, AnUnconfiguredRecordHoldsTheUnsetValues) {
    // Made without XML, the record has null lists, no image position and a NaN zoom factor, where
    // a spot element without children would give empty lists, a zero rectangle and 2. The save
    // zoom is 0.5 either way.
    const SpotVO spot;
    EXPECT_EQ(spot.yPos, 0);
    EXPECT_EQ(spot.alternativeIds, nullptr);
    EXPECT_EQ(spot.movieIds, nullptr);
    EXPECT_FALSE(spot.useZoomForScale || spot.noAlphaForPaintArea || spot.zoom);
    EXPECT_TRUE(std::isnan(spot.zoomFactor));
    EXPECT_EQ(spot.saveZoom, 0.5);
    EXPECT_EQ(spot.timeLimit, 0);
    EXPECT_FALSE(spot.imagePosition.has_value());
    // With no list at all the lookup must answer false and not follow the null pointer.
    EXPECT_FALSE(spot.hasAlternativeId(""));
}

TEST(SpotVO, ACloneCopiesExactlyTheReplayFields) {
    // The values differ from both sets of defaults where it matters, such as a zoom factor of 3
    // and a save zoom of 0.75, so a field that is copied can be told from one that is left unset.
    SpotVO spot = spotOf(R"(<id>s_bahn</id><yPos>12</yPos><alternativeIds><id>1</id></alternativeIds>
        <image>card</image><location>here</location><object>S-Bahn</object><zoom>1</zoom>
        <useZoomForScale>1</useZoomForScale><noAlphaForPaintArea>1</noAlphaForPaintArea>
        <zoomFactor>3</zoomFactor><saveZoom>0.75</saveZoom><timeLimit>90</timeLimit>
        <trainPad>p::Pad</trainPad><movies><movie>p::Scene</movie></movies>
        <imagePosition x="1" y="2" width="3" height="4"/>)");
    spot.trainVO = std::make_shared<games::TrainVO>();
    spot.isHardcore = true;
    spot.bitmap = std::make_shared<platform::Sprite>();
    // The pixel type is only declared here: a stand-in pointer, compared and never read.
    static char pixels;
    // This shared_ptr constructor takes an empty owner and a separate address: the pointer is not
    // null, yet it owns nothing and no deleter runs on the static char.
    spot.bitmapData = std::shared_ptr<platform::BitmapData>(std::shared_ptr<void>(),
                                                            reinterpret_cast<platform::BitmapData*>(&pixels));
    spot.bombingVO = std::make_shared<games::BombingVO>();

    const auto clone = spot.clone();
    EXPECT_EQ(clone->bitmap, spot.bitmap);
    EXPECT_EQ(clone->id, "s_bahn");
    // Because the list is shared, a change made through one record is seen in the other.
    EXPECT_EQ(clone->alternativeIds, spot.alternativeIds) << "the same list, not a copy";
    EXPECT_EQ(clone->image, "card");
    EXPECT_EQ(clone->location, "here");
    EXPECT_EQ(clone->movieIds, spot.movieIds) << "the same list, not a copy";
    EXPECT_EQ(clone->object, "S-Bahn");
    EXPECT_EQ(clone->trainPadId, "p::Pad");
    EXPECT_EQ(clone->trainVO, spot.trainVO) << "the same train record";
    EXPECT_EQ(clone->yPos, 12);
    EXPECT_EQ(clone->timeLimit, 90);
    EXPECT_TRUE(clone->isHardcore);
    // Not copied: the values of a record made without configuration.
    EXPECT_FALSE(clone->zoom || clone->useZoomForScale || clone->noAlphaForPaintArea);
    // NaN is unequal even to itself, so EXPECT_EQ could not make this check.
    EXPECT_TRUE(std::isnan(clone->zoomFactor));
    EXPECT_EQ(clone->saveZoom, 0.5);
    EXPECT_FALSE(clone->imagePosition.has_value());
    EXPECT_EQ(clone->bitmapData, nullptr);
    EXPECT_EQ(clone->bombingVO, nullptr);
}
