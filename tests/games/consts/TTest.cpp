/*
 * Pins the texts shown to the player and the functions that complete them. Fixed texts are
 * compared character by character, while the website texts are built from the current website
 * setting and so need a provided Settings object. Placeholders are replaced by T::fill, which also
 * escapes the values, and the writer line shows the same rules applied to a name, a score and an
 * optional link.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/consts/T.h"
#include "platform/system/Settings.h"
#include "tests/support/TestRuntime.h"

using games::T;

// Trailing blanks count: the text for loading bombings ends in one after the dots, while the text
// for loading a spot does not. The comparison is by content, not by pointer.
TEST(T, TextsKeepEveryLetterBlankAndLineBreak) {
    EXPECT_STREQ(T::LOAD_BOMBING_IMAGES, "<h1>Load Bombings</h1>It will take few moments ... ");
    EXPECT_STREQ(T::LOAD_TRAIN, "<h1>Load Spot</h1>It will take few moments ...");
    EXPECT_STREQ(T::BOMBING_SAVE_ERROR_SERVER, "<h2>Save Error</h2>");
    EXPECT_STREQ(T::BLACKBOOK_NO_BOMBINGS, "Your blackbook is empty.");
    EXPECT_STREQ(
        T::WELCOME_NEW_USER,
        "<h1>Welcome dude!</h1>Attention: Your bombings will not be saved. If you want to save and share "
        "your bombings you have to <a href='/users/sign_up'><b>register</b></a> first. \n\nReady ? So "
        "let's go to the trains and have fun.");
    EXPECT_STREQ(
        T::LOGIN_ERROR_MESSAGE,
        "<h2>Login Error</h2>We couldn't log you in. Are you sure that you used the right username and "
        "password? ");
    EXPECT_STREQ(T::WRITER_DESCRIPTION,
                 "<span class='label'>Writer: </span><span class='text'>%WRITER%</span>      <span "
                 "class='label'>Ratescore: %RATESCORE%</span>");
    EXPECT_STREQ(T::BOBMING_RATE_ONLY_REGISTERED_USER,
                 "<h1>Rate Bombing</h1>Register or login to rate bombings.");
    EXPECT_STREQ(T::LOAD_BOMBING_IMAGES_PROGRESS,
                 "<h1>Load Bombings</h1>It will take few moments ... %PERCENT%% ");
}

TEST(T, TheWebsiteTextsNameTheHostOfTheWebsiteSetting) {
    testsupport::TestRuntime t;
    auto settings = std::make_shared<platform::Settings>();
    settings->set("urls.website", "http://www.murovant.example:8080/start");
    t.runtime().provide(settings);
    EXPECT_EQ(
        T::BOBMING_SAVE(),
        "<h1>Upload Bombing to www.murovant.example</h1>The upload can take up to 1 minute, so stay cool.");
    EXPECT_EQ(T::BOMBING_SAVE_AND_PUBLISH_SUCCESS(),
              "<h1>Bombing saved!</h1>You can see and share your bombings in your blackbook and on "
              "www.murovant.example.");
    EXPECT_EQ(
        T::WEBSITE_INFO(),
        "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a "
        "href='https://www.murovant.example'>www.murovant.example</a> to see rates and comments from other "
        "writers. You also can join our weekly battles. <a href='https://www.murovant.example'>Click here "
        "to go to website</a>");

    // Local play's website is the community server on this machine, reachable only where it listens.
    settings->set("urls.website", "http://127.0.0.1:8765");
    // The settings object is changed after it was provided and the next call already follows it,
    // so the text is built anew on each call. For this address the link keeps http and the port
    // 8765, while the visible name is still the bare host.
    EXPECT_EQ(
        T::WEBSITE_INFO(),
        "<h1>Hey Dude</h1>Did you know? Get more of Murovant and visit our website <a "
        "href='http://127.0.0.1:8765'>127.0.0.1</a> to see rates and comments from other writers. You "
        "also can join our weekly battles. <a href='http://127.0.0.1:8765'>Click here to go to website</a>");
}

TEST(T, PlaceholdersAreFilledOnceInOnePassWithEscapedValues) {
    // The text's own percent sign and trailing blank follow the number.
    EXPECT_EQ(T::fill(T::LOAD_BOMBING_IMAGES_PROGRESS, {{"%PERCENT%", "46"}}),
              "<h1>Load Bombings</h1>It will take few moments ... 46% ");
    // A percent sign inside a value is ordinary text: "20 %" arrives unchanged and does not start
    // another placeholder.
    EXPECT_EQ(
        T::fill(T::BOMBING_NOT_COOL, {{"%PERCENT%", "20 %"}}),
        "<h2>Hey, are you kidding?</h2>Please make a bigger bombing and not such a toy shit. You have to "
        "cover more than 20 % of the train.");
    EXPECT_EQ(T::fill(T::AUTO_LOGIN_MESSAGE, {{"%USERNAME%", "<b>Kid</b> & 'Co'"}}),
              "<h1>Login</h1>Logging in as &lt;b&gt;Kid&lt;/b&gt; &amp; &apos;Co&apos; ...");
    // Only the first occurrence; a text without the placeholder stays; what a value holds stays.
    EXPECT_EQ(T::fill("%ID% and %ID%", {{"%ID%", "7"}}), "7 and %ID%");
    // A value whose placeholder does not occur is simply left unused.
    EXPECT_EQ(T::fill(T::LOAD_TRAIN, {{"%USERNAME%", "x"}}), T::LOAD_TRAIN);
    // The pairs are listed in the opposite order to the text, and each value looks like the other
    // placeholder. The result is a plain swap: the left %A% becomes %B% and the right %B% becomes
    // %A%.
    EXPECT_EQ(T::fill("%A%|%B%", {{"%B%", "%A%"}, {"%A%", "%B%"}}), "%B%|%A%");
}

// The arguments are name, score and writer id. Id 0 leaves the name as plain text, while 34 wraps
// it in a link to /writer/34. In the last case the name itself contains %RATESCORE%. If inserted
// text were searched again, the score -3 would land inside the name and the real placeholder would
// remain, because only the first occurrence is filled.
TEST(T, TheWriterLineLinksToTheWritersPageUnlessTheIdIs0) {
    EXPECT_EQ(T::writerDescription("Kid", 12, 0),
              "<span class='label'>Writer: </span><span class='text'>Kid</span>      <span "
              "class='label'>Ratescore: 12</span>");
    EXPECT_EQ(
        T::writerDescription("Kid", 12, 34),
        "<span class='label'>Writer: </span><span class='text'><a href='/writer/34'>Kid</a></span>      "
        "<span class='label'>Ratescore: 12</span>");
    // A name that holds a placeholder or markup shows as itself.
    EXPECT_EQ(T::writerDescription("%RATESCORE%<i>", -3, 0),
              "<span class='label'>Writer: </span><span class='text'>%RATESCORE%&lt;i&gt;</span>      <span "
              "class='label'>Ratescore: -3</span>");
}
