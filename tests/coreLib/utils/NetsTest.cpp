/*
 * Checks which addresses Nets::getURL hands to the platform's UrlOpener and what it logs
 * otherwise. The fixture installs a recording opener in a fresh test runtime, so a test reads the
 * opener's calls and the runtime's log after getURL returns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "coreLib/utils/Nets.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/TestRuntime.h"

using corelib::Nets;
using platform::Level;

namespace {

struct NetsTest : ::testing::Test {
    NetsTest() { t.runtime().provide<platform::UrlOpener>(opener); }
    testsupport::TestRuntime t;
    std::shared_ptr<testsupport::RecordingUrlOpener> opener =
        std::make_shared<testsupport::RecordingUrlOpener>();
};

}  // namespace

TEST_F(NetsTest, HandsWebAddressesToTheOpenerAsTheyAre) {
    const std::string share =
        "https://www.facebook.com/sharer/sharer.php?u=http://example.org/bombings/7; rm -rf ~";
    Nets::getURL(share);
    // Upper case in the scheme is accepted and passed on unchanged, and a given target replaces
    // "_blank".
    Nets::getURL("HTTP://example.org/users/sign_up", "_self");
    ASSERT_EQ(opener->calls.size(), 2u);
    EXPECT_EQ(opener->calls[0].address, share);
    EXPECT_EQ(opener->calls[0].target, "_blank");
    EXPECT_EQ(opener->calls[1].address, "HTTP://example.org/users/sign_up");
    EXPECT_EQ(opener->calls[1].target, "_self");
    EXPECT_TRUE(t.log().records().empty());
}

TEST_F(NetsTest, RefusesEveryOtherAddress) {
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.org",
                                "ftp://example.org/", "/bombings/7", "", "http://", "httpx://example.org",
                                " http://example.org", "-http://example.org"}) {
        // Otherwise the message for the previous address could satisfy the check.
        t.log().clear();
        Nets::getURL(address);
        EXPECT_TRUE(
            t.log().contains("only http and https addresses are opened", Level::Error, "coreLib.utils::Nets"))
            << address;
    }
    EXPECT_TRUE(opener->calls.empty());
}

TEST_F(NetsTest, LogsWhenTheAddressCannotBeOpened) {
    opener->result = false;
    Nets::getURL("https://example.org/");
    EXPECT_TRUE(t.log().contains("could not be opened", Level::Error, "coreLib.utils::Nets"));
}

TEST(Nets, LogsWhenTheHostHasNoOpener) {
    testsupport::TestRuntime t;
    Nets::getURL("https://example.org/");
    EXPECT_TRUE(t.log().contains("cannot open addresses", Level::Error, "coreLib.utils::Nets"));
}
