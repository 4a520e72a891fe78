#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"

using journeys::Journey;

// A new player's first start in the default program: as a guest, to the career's spot, painting, the
// replay right after painting, and back again, through the confirmation.
TEST(Journey, FirstStartAsAGuestPaintsAndGoesBack) {
    Journey journey("first-start");
    journey.start();
    ASSERT_TRUE(journey.play(R"(
# The splash, then the main menu greets the guest by the name the game made up.
wait 6000
expect **.startMenu shown
expect **.startMenu.topRightMc.usernameTxt contains (Guest)
screenshot {dir}/menu.png
click **.startMenu.bottomRightMc.careerBtn
wait 1000
expect **.startMenu hidden
expect **.spotMenu shown
expect **.spotMenu.slideContainer.wall_berlin.locationTxt text Berlin, Mühlenstraße
# The spot: a wait for its train, then its wall to paint on.
click **.spotMenu.slideContainer.wall_berlin
wait 500
expect **.info.infoBox.messageTxt contains Load Spot
wait 2500
expect **.info hidden
expect **.paintView shown
)" + Journey::sprayStrokes() +
                             R"(
screenshot {dir}/painted.png
# The replay right after painting shows the bombing on the wall.
click **.overlayMenu.overlayMenuRightMc.actionBtn
wait 1500
expect **.videoPlayer shown
screenshot {dir}/replay.png
# Back from the replay: the same drawing, to paint on.
click **.applicationBar.topLeftMc.backBtn
wait 1000
expect **.videoPlayer hidden
expect **.paintView shown
screenshot {dir}/painted-again.png
# Back from painting asks first: Cancel keeps painting, OK leaves for the spots.
click **.applicationBar.topLeftMc.backBtn
wait 500
expect **.info.infoBox.messageTxt text Are you sure?\nDo you really want to leave?
click **.info.infoBox.cancelBtn
wait 700
expect **.info hidden
expect **.paintView shown
click **.applicationBar.topLeftMc.backBtn
wait 500
click **.info.infoBox.okBtn
wait 1500
expect **.paintView hidden
expect **.spotMenu shown
# And back to the main menu.
click **.applicationBar.topLeftMc.backBtn
wait 1500
expect **.spotMenu hidden
expect **.startMenu shown
)"));
    // The bombing shows on the wall while painting, in the replay and after it.
    EXPECT_GT(journey.pixelsLike("painted.png", Journey::kSprayRed), 40000);
    EXPECT_GT(journey.pixelsLike("replay.png", Journey::kSprayRed), 20000);
    EXPECT_EQ(journey.pixelsLike("painted-again.png", Journey::kSprayRed),
              journey.pixelsLike("painted.png", Journey::kSprayRed));
    // A guest plays without the server.
    EXPECT_TRUE(journey.requests("POST", "/login.json").empty());
}
