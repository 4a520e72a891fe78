#include <gtest/gtest.h>

#include <string>

#include "tests/journeys/Journey.h"

using journeys::Journey;

// The blackbook of an app: a bombing saved on the device beside one on the server, both with their
// pictures in the cells; the device's in its detail and replay and, to go on with it, on the wall;
// then both deleted, down to the empty blackbook.
TEST(Journey, TheBlackbookOfAnAppWithDeviceAndServerBombings) {
    Journey journey("blackbook");
    journey.addWriter("anna", "secret1");
    const auto online =
        journey.addBombing(Journey::bombing("anna", "wall_berlin", Journey::hoursAgo(1), 0x00C000FF));
    journey.start();
    const Journey::Run phone{.edition = "android"};
    ASSERT_TRUE(
        journey.play("wait 6000\n" + Journey::logIn("anna", "secret1") + Journey::paintABombing() + R"(
# Kept on the device only.
click **.overlayMenu.saveBtn2
wait 500
click **.overlayMenu.saveMenu.saveLocalBtn
wait 1500
expect **.info shown
expect **.info.infoBox.messageTxt text Bombing saved!\nYou can see your bombings in your local blackbook.
click **.info.infoBox.okBtn
wait 700
click **.applicationBar.topLeftMc.backBtn
wait 1200
click **.info.infoBox.okBtn
wait 1500
click **.applicationBar.topLeftMc.backBtn
wait 1500
# The blackbook: the server's bombing, then the device's, each with its picture.
click **.startMenu.bottomRightMc.blackbookBtn
wait 1500
expect **.blackbook shown
expect **.blackbook.titleMc frame 1
expect **.blackbook.tabBar hidden
expect **.blackbook.pageTxt text Page 1 / 1
expect **.blackbook.container.* count 2
expect **.blackbook.container.* picture
expect **.blackbook.container.cell1.editBtn hidden
expect **.blackbook.container.cell2.editBtn shown
expect **.blackbook.container.cell2.deleteBtn shown
screenshot {dir}/blackbook.png
# The device's bombing: its detail and its replay.
click **.blackbook.container.cell2
wait 1500
expect **.showBombing shown
expect **.showBombing.pictureLayer picture
screenshot {dir}/detail.png
click **.showBombing.bottomMc.playBtn
wait 3000
expect **.videoPlayer shown
screenshot {dir}/replay.png
click **.applicationBar.topLeftMc.backBtn
wait 1000
click **.applicationBar.topLeftMc.backBtn
wait 1000
expect **.showBombing hidden
# Editing it puts its picture on the wall, to go on with it.
click **.blackbook.container.cell2.editBtn
wait 3000
expect **.paintView shown
expect **.blackbook hidden
screenshot {dir}/edit.png
click **.applicationBar.topLeftMc.backBtn
wait 1200
click **.info.infoBox.okBtn
wait 1500
expect **.paintView hidden
expect **.blackbook shown
expect **.blackbook.container.* count 2
)",
                     phone));
    EXPECT_GT(journey.pixelsLike("blackbook.png", Journey::kSprayRed), 500) << "the device's cell";
    EXPECT_GT(journey.pixelsLike("blackbook.png", Journey::kWallBlue, 10), 5000) << "the server's cell";
    EXPECT_GT(journey.pixelsLike("detail.png", Journey::kSprayRed), 40000);
    EXPECT_GT(journey.pixelsLike("replay.png", Journey::kSprayRed), 20000);
    EXPECT_GT(journey.pixelsLike("edit.png", Journey::kSprayRed), 40000);
    EXPECT_TRUE(journey.requests("POST", "/api/v2/bombings.json").empty()) << "kept on the device only";
    // The device's index: one record, its numbers whole.
    const std::string index = testsupport::readFile(journey.dir() / "device" / "images" / "bombings.json");
    const auto records = nlohmann::json::parse(index, nullptr, false);
    ASSERT_TRUE(records.is_array()) << index;
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0]["id"].is_number_integer()) << index;
    EXPECT_TRUE(records[0]["createdAtTimeStamp"].is_number_integer()) << index;

    // A record without a numeric id, as an earlier version could leave, is dropped at the next start
    // instead of coming in again at every one.
    auto withBroken = records;
    withBroken.push_back({{"id", "none"}, {"spotId", "wall_berlin"}});
    testsupport::writeFile(journey.dir() / "device" / "images" / "bombings.json", withBroken.dump());

    // The next start: the blackbook still holds both; both are deleted, after asking.
    ASSERT_TRUE(journey.play(R"(
wait 6000
click **.startMenu.bottomRightMc.blackbookBtn
wait 1500
expect **.blackbook.container.* count 2
click **.blackbook.container.cell2.deleteBtn
wait 1200
expect **.info.infoBox.messageTxt text Are you sure?\nDo you really want do delete this bombing?
click **.info.infoBox.okBtn
wait 1500
expect **.blackbook.container.* count 1
expect **.blackbook.container.cell1 picture
click **.blackbook.container.cell1.deleteBtn
wait 1200
click **.info.infoBox.okBtn
wait 1500
expect **.info shown
expect **.info.infoBox.messageTxt text Your blackbook is empty.
expect **.blackbook.container.* count 0
expect **.blackbook.playBtn hidden
expect **.blackbook.pageTxt text Page 0 / 0
screenshot {dir}/empty.png
)",
                             phone));
    const auto deletes = journey.requests("POST", "/api/v2/delete/" + std::to_string(online) + ".json");
    ASSERT_EQ(deletes.size(), 1u) << "only the server's bombing is deleted there";
    EXPECT_EQ(
        nlohmann::json::parse(testsupport::readFile(journey.dir() / "device" / "images" / "bombings.json")),
        nlohmann::json::array());
}
