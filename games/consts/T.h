#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace games {

// Every fixed text shown to the writer: the messages of the message box and the music bar's writer
// line, each a fragment of simple HTML. Every letter counts, the unusual spellings and the trailing
// blanks included. Placeholders are words between percent signs (%USERNAME%); fill() puts values in.
class T {
public:
    T() = delete;

    // The three texts that name the website: its name is the host of the setting "urls.website"
    // (AppConsts::IMAGE_SERVER_BASE_PATH), its secure address that host under https.
    static std::string BOBMING_SAVE();
    static std::string BOMBING_SAVE_AND_PUBLISH_SUCCESS();
    static std::string WEBSITE_INFO();

    static constexpr const char* BOBMING_SAVE_LOCAL = "<h1>Save bombing</h1>Just wait a few moments ...";
    static constexpr const char* BOMBING_SAVE_SUCCESS =
        "<h1>Bombing saved!</h1>Don't forget to publish when you are finished.";
    static constexpr const char* BOMBING_SAVE_LOCAL_SUCCESS =
        "<h1>Bombing saved!</h1>You can see your bombings in your local blackbook.";
    static constexpr const char* BOMBING_SAVE_NO_LOGIN_ERROR =
        "<h2>Authentication Error</h2>Seems like you not logged in. Please login again. You find the "
        "login/logout button in the top left corner on the start page. If you don't have an account you have "
        "to register first.";
    static constexpr const char* BOMBING_SAVE_ERROR =
        "<h2>Save Error</h2>Check your internet connection and try again.";
    static constexpr const char* BOMBING_SAVE_ERROR_APP =
        "<h2>No internet connection</h2>Bombing saved only local, because there is no internet connection. "
        "You can see your bombings in your blackbook.";
    static constexpr const char* BOMBING_SAVE_ERROR_SERVER = "<h2>Save Error</h2>";
    static constexpr const char* BOMBING_NOT_COOL =
        "<h2>Hey, are you kidding?</h2>Please make a bigger bombing and not such a toy shit. You have to "
        "cover more than %PERCENT% of the train.";
    static constexpr const char* SAVE_NOT_POSSIBLE_BECAUSE_NOT_LOGGIN_IN =
        "<h2>Save not possible</h2>Only registered writers can save bombings. To register go back to start "
        "menu and click logout button. As a registered writer you become a member of the Murovant community, "
        "you can save your bombings online, share them in the internet and you can rate bombings from "
        "others.";
    static constexpr const char* WELCOME_NEW_USER =
        "<h1>Welcome dude!</h1>Attention: Your bombings will not be saved. If you want to save and share "
        "your bombings you have to <a href='/users/sign_up'><b>register</b></a> first. \n\nReady ? So let's "
        "go to the trains and have fun.";
    static constexpr const char* WELCOME_NEW_USER_2 =
        "<h1>Welcome dude!</h1>You can try here everything but later you should <a "
        "href='/users/sign_up'><b>register</b></a> to get all features like your blackbook. \n\nReady ? So "
        "let's go to the trains and have fun.";
    static constexpr const char* BOBMING_RATE_ONLY_REGISTERED_USER =
        "<h1>Rate Bombing</h1>Register or login to rate bombings.";
    static constexpr const char* BOBMING_SHARE_ONLY_ONLINE =
        "<h2>Share Bombing</h2>You can share only bombings which are saved in the online gallery.";
    static constexpr const char* BOMBING_DELETE_CHECK =
        "<h1>Are you sure?</h1>Do you really want do delete this bombing?";
    static constexpr const char* BLACKBOOK_NO_BOMBINGS = "Your blackbook is empty.";
    static constexpr const char* GO_BACK_CONFIRMATION =
        "<h1>Are you sure?</h1><p>Do you really want to leave?</p>";
    static constexpr const char* CLEAR_CONFIRMATION =
        "<h1>Are you sure?</h1><p>You will delete your current bombing.</p>";
    static constexpr const char* SAVE_ONLINE_INFO =
        "<h1>Save bombing online.</h1><p>Your bombing is saved online but hidden to other users. You can "
        "save multiple times and edit your bombing later untill you publish it. But don't forget to publish "
        "when you are finished.</p>";
    static constexpr const char* SAVE_ONLINE_AND_PUBLISH_INFO =
        "<h1>Save and publish bombing online.</h1><p>Other users can see your bombing now. You can't edit "
        "your bombing after that anymore.</p>";
    static constexpr const char* RATE_NOT_POSSIBLE =
        "<h2>You can't rate</h2><p>You have to be registered and logged in to rate bombings.</p>";
    static constexpr const char* LOAD_BOMBING_IMAGES = "<h1>Load Bombings</h1>It will take few moments ... ";
    static constexpr const char* LOAD_BOMBING_IMAGES_PROGRESS =
        "<h1>Load Bombings</h1>It will take few moments ... %PERCENT%% ";
    static constexpr const char* LOAD_BOMBING_IMAGES_ERROR =
        "<h2>Load Error</h2>Connection to server failed. Can't load the hall of fame. Please try later.";
    static constexpr const char* LOAD_BOMBING_IMAGE = "<h1>Load Bombing</h1>It will take few moments ... ";
    static constexpr const char* LOAD_BOMBING_IMAGE_ERROR =
        "<h2>Load Bombing Error</h2>Bombing image not found.";
    static constexpr const char* AUTO_LOGIN_MESSAGE = "<h1>Login</h1>Logging in as %USERNAME% ...";
    static constexpr const char* REGISTER_SUCCESS_MESSAGE =
        "<h1>Register nearly done</h1>Please confirm your account. We sent you an email with a link. Open "
        "the email and click the confirmation link.";
    static constexpr const char* LOGIN_SUCCESS_MESSAGE =
        "<h1>Login done</h1>You are logged in as %USERNAME% now.";
    static constexpr const char* LOGIN_ERROR_MESSAGE =
        "<h2>Login Error</h2>We couldn't log you in. Are you sure that you used the right username and "
        "password? ";
    static constexpr const char* LOGIN_AUTH_ERROR_MESSAGE =
        "<h2>Login Error</h2>Are you sure that you used the right username and password? And did you "
        "confirmed your account? We sent you an email with an link to confirm your account. Please confirm "
        "first and login again.";
    static constexpr const char* LOGIN_CONNECTION_ERROR_MESSAGE =
        "<h2>Connection Error</h2>You need internet access to login.";
    static constexpr const char* LOAD_TRAIN = "<h1>Load Spot</h1>It will take few moments ...";
    static constexpr const char* LOAD_TRAINS = "<h1>Load Spots</h1>It will take few moments ...";
    // A train package that did not load; our own text, as the game has none for it.
    static constexpr const char* LOAD_TRAIN_ERROR =
        "<h2>Load Error</h2>Can't load the spot. Check your internet connection and try again.";
    static constexpr const char* WRITER_DESCRIPTION_LINK =
        "<span class='label'>Writer: </span><span class='text'><a href='/writer/%ID%'>%WRITER%</a></span>    "
        "  <span class='label'>Ratescore: %RATESCORE%</span>";
    static constexpr const char* WRITER_DESCRIPTION =
        "<span class='label'>Writer: </span><span class='text'>%WRITER%</span>      <span "
        "class='label'>Ratescore: %RATESCORE%</span>";
    static constexpr const char* PLEASE_RATE =
        "<h1>Hey Dude</h1>It seems you like this game. Please help us with a good rating. Click OK to do it "
        "now.";

    // The text with each placeholder replaced at its first occurrence by its value, in one pass over
    // the text: a later occurrence stays, and so does whatever a value itself holds ("%RATESCORE%" in
    // a writer's name). Values come from outside (names, numbers) and are HTML-escaped, so they show
    // as themselves.
    static std::string fill(std::string_view text,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> values);

    // The music bar's writer line: the name linked to the writer's page, or without the link for a
    // writer id of 0.
    static std::string writerDescription(std::string_view writer, std::int32_t rateScore,
                                         std::int32_t writerId);
};

}  // namespace games
