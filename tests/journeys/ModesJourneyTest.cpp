#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/Journey.h"

using journeys::Journey;

namespace {

constexpr std::uint32_t kRed = 0xFF0000;

// The bombings as the embedding page hands them over: the server's records, each with the address of
// its picture.
std::string suppliedBombings(journeys::Journey& journey, std::int64_t id) {
    const nlohmann::json bombing{
        {"id", id},
        {"url", journey.serverUrl() + "/pictures/" + std::to_string(id) + "/original/paint-1.png"},
        {"spotId", "wall_berlin"},
        {"username", "anna"}};
    return nlohmann::json::array({bombing}).dump();
}

}  // namespace

// The page's modes: replaying the bombings it supplies, editing one, painting one spot, and playing
// without an account.
TEST(Journey, TheStartModesOfTheEmbeddingPage) {
    Journey journey("modes");
    journey.addWriter("anna", "secret1");
    const auto id =
        journey.addBombing(Journey::bombing("anna", "wall_berlin", Journey::hoursAgo(0), 0xFF0000FF));
    journey.start();

    // The replay mode: the supplied bombing on the wall at once, and no way back.
    Journey::Run replay;
    replay.params = {{"mode", "MODE_VIDEO"}, {"bombings", suppliedBombings(journey, id)}};
    ASSERT_TRUE(journey.play(R"(
wait 4000
expect **.videoPlayer shown
expect **.startMenu hidden
expect **.applicationBar.topLeftMc.backBtn hidden
screenshot {dir}/replay-mode.png
)",
                             replay));
    EXPECT_GT(journey.pixelsLike("replay-mode.png", kRed, 60), 20000);
    EXPECT_TRUE(journey.requests("POST", "/login.json").empty());

    // The edit mode: its picture on the wall, to go on painting.
    Journey::Run edit;
    edit.params = {{"mode", "MODE_EDIT_BOMBING"}, {"bombings", suppliedBombings(journey, id)}};
    ASSERT_TRUE(journey.play(R"(
wait 5500
expect **.paintView shown
expect **.applicationBar.topLeftMc.backBtn hidden
screenshot {dir}/edit-mode.png
)",
                             edit));
    EXPECT_GT(journey.pixelsLike("edit-mode.png", kRed, 60), 100000);

    // The spot mode: that spot's wall, empty.
    Journey::Run spot;
    spot.params = {{"spotId", "wall_berlin"}};
    ASSERT_TRUE(journey.play(R"(
wait 5500
expect **.paintView shown
expect **.applicationBar.topLeftMc.backBtn hidden
screenshot {dir}/spot-mode.png
)",
                             spot));
    EXPECT_EQ(journey.pixelsLike("spot-mode.png", kRed, 60), 0);

    // The no-login mode: the spots at once under the welcome box, whose link opens the sign-up.
    Journey::Run guest;
    guest.params = {{"mode", "MODE_NO_LOGIN"}};
    ASSERT_TRUE(journey.play(R"(
wait 3500
expect **.spotMenu shown
expect **.startMenu hidden
expect **.info shown
expect **.info.infoBox.messageTxt contains Welcome dude!
expect **.applicationBar.topLeftMc.backBtn hidden
screenshot {dir}/no-login.png
# Its word "register" links to the sign-up on the website.
click 322 200
wait 700
expect **.info hidden
click **.spotMenu.slideContainer.wall_berlin
wait 3000
expect **.paintView shown
)",
                             guest));
    const auto opened = journey.openedAddresses();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], journey.serverUrl() + "/users/sign_up");
    EXPECT_EQ(journey.statusOf(opened[0]), 200);
}
