#include <gtest/gtest.h>

#include "tests/journeys/Journey.h"

using journeys::Journey;

namespace {

// A start of the app that opens the career, and what the box over the spots then says.
const char* kCareer = R"(
wait 6000
click **.startMenu.bottomRightMc.careerBtn
wait 1500
expect **.spotMenu shown
)";

}  // namespace

// The app counts its starts: the third asks for a rating, the sixth points to the website, and after
// a "later" the rating comes again at the eleventh. The main menu's own pages open on the website.
TEST(Journey, TheAppsHintsAtTheThirdSixthAndEleventhStart) {
    Journey journey("app-hints");
    journey.start();
    const Journey::Run phone{.edition = "android"};
    for (int launch = 1; launch <= 11; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        std::string script = kCareer;
        if (launch == 3 || launch == 11) {
            script += R"(
expect **.info shown
expect **.info.infoBox.messageTxt text Hey Dude\nIt seems you like this game. Please help us with a good rating. Click OK to do it now.
screenshot {dir}/rating.png
)";
            script += launch == 3 ? "click **.info.infoBox.cancelBtn\n" : "click **.info.infoBox.okBtn\n";
        } else if (launch == 6) {
            script += R"(
expect **.info shown
expect **.info.infoBox.messageTxt contains Did you know? Get more of Murovant and visit our website 127.0.0.1
screenshot {dir}/website.png
# Its link ("Click here to go to website"), then its OK, open the website.
click 300 257
click **.info.infoBox.okBtn
)";
        } else {
            script += "expect **.info hidden\n";
        }
        if (launch == 1)
            script += R"(
click **.applicationBar.topLeftMc.backBtn
wait 1500
click **.startMenu.bottomRightMc.btnWebsite
click **.startMenu.bottomRightMc.btnFB
)";
        script += "wait 700\nexpect **.info hidden\n";
        ASSERT_TRUE(journey.play(script, phone));
        const auto opened = journey.openedAddresses();
        // The store and social pages, and the website, are the local server's pages.
        std::vector<std::string> expected;
        if (launch == 1) expected = {journey.serverUrl(), journey.serverUrl() + "/community"};
        if (launch == 6) expected = {journey.serverUrl(), journey.serverUrl()};
        if (launch == 11) expected = {journey.serverUrl() + "/apps/android"};
        EXPECT_EQ(opened, expected);
        for (const auto& address : opened)
            EXPECT_EQ(journey.statusOf(address), 200) << address;
    }
}
