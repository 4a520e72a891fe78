/*
 * Plays login, painting, publishing and viewing as one script in a single run, then checks that
 * run from two other sides: the uploads the server recorded and the colours in the screenshots. A
 * failed script ends the test at once, because the later checks need its files. No bombing is
 * seeded, so the gallery's single page and single cell can only come from the upload made here.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/Journey.h"

using journeys::Journey;

// A writer paints a bombing in the default program and publishes it; the hall of fame then lists it,
// with its picture in the cell, in the detail and in its replay.
TEST(Journey, APublishedBombingAppearsInTheHallOfFame) {
    Journey journey("publish");
    journey.addWriter("anna", "secret1");
    journey.start();
    // The pieces fit by where each one ends: the login finishes on the main menu, where painting
    // begins, and painting leaves the paint screen open for the save button.
    ASSERT_TRUE(
        journey.play("wait 6000\n" + Journey::logIn("anna", "secret1") + Journey::paintABombing() + R"(
# Publish: asked first, then the upload with its wait, then the success.
click **.overlayMenu.saveBtn2
wait 500
expect **.overlayMenu.saveMenu shown
click **.overlayMenu.saveMenu.publishOnlineBtn
wait 1200
expect **.info.infoBox.messageTxt contains Save and publish bombing online.
click **.info.infoBox.okBtn
wait 3000
expect **.info shown
expect **.info.infoBox.messageTxt text Bombing saved!\nYou can see and share your bombings in your blackbook and on 127.0.0.1.
click **.info.infoBox.okBtn
wait 700
# To the hall of fame, where the latest is this one.
click **.applicationBar.topLeftMc.backBtn
wait 1200
click **.info.infoBox.okBtn
wait 1500
click **.applicationBar.topLeftMc.backBtn
wait 1500
click **.startMenu.bottomRightMc.hallOfFameBtn
wait 1500
expect **.blackbook.pageTxt text Page 1 / 1
expect **.blackbook.container.* count 1
expect **.blackbook.container.cell1.locationTxt contains anna
expect **.blackbook.container.cell1 picture
screenshot {dir}/hall-of-fame.png
click **.blackbook.container.cell1
wait 1500
expect **.showBombing shown
expect **.showBombing.pictureLayer picture
screenshot {dir}/detail.png
click **.showBombing.bottomMc.playBtn
wait 3000
expect **.videoPlayer shown
screenshot {dir}/replay.png
)"));
    // The two uploads: the paint layer under the spot's own id, published, then its composite.
    const auto paint = journey.requests("POST", "/api/v2/bombings.json");
    // Has to stop the test on a mismatch, since the lines below index the first element.
    ASSERT_EQ(paint.size(), 1u);
    EXPECT_EQ(paint[0]["fields"]["spotId"], "wall_berlin");
    EXPECT_EQ(paint[0]["fields"]["hideInGallery"], "false");
    EXPECT_EQ(paint[0]["fields"]["id"], "0");
    // The record masks the token; a request made without a login carries "null" here instead.
    EXPECT_EQ(paint[0]["fields"]["auth_token"], "<secret>");
    EXPECT_EQ(paint[0]["files"]["Filedata"]["filename"].get<std::string>().rfind("bombing_", 0), 0u);
    const auto mixed = journey.requests("POST", "/api/v2/bombingUploadMixed.json");
    ASSERT_EQ(mixed.size(), 1u);
    // The paint layer went up with id 0, whereas the composite has to name an existing bombing.
    EXPECT_NE(mixed[0]["fields"]["id"], "0");

    // Lower bounds that follow the size at which the painting appears: a small cell needs 1000
    // matching pixels, the detail 40000 of the 384000 on an 800 x 480 stage.
    EXPECT_GT(journey.pixelsLike("hall-of-fame.png", Journey::kSprayRed), 1000)
        << "the cell shows the bombing";
    EXPECT_GT(journey.pixelsLike("detail.png", Journey::kSprayRed), 40000) << "the detail shows it whole";
    EXPECT_GT(journey.pixelsLike("replay.png", Journey::kSprayRed), 20000)
        << "the replay puts it on the wall";
}
