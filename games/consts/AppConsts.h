#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/mvc/NotificationName.h"

namespace platform {
class Stage;
}

namespace games {

class BombingPageVO;
class BombingVO;
class BrushVO;
class InfoMessageVO;
class MovieVO;
class SaveImageVO;
class SoundVO;
class SpotVO;

// The game's vocabulary: the application key, the local store's name, the start-time flags, the
// registry names, every notification with its body type, screen ids, save and gallery types, result codes,
// game-sound ids and fixed numbers. A constant and its value are interchangeable; every letter of a
// notification name counts.
class AppConsts {
public:
    AppConsts() = delete;

    // Start-time flags: class-wide, one value per run, changed only by the writers named beside them.
    static bool USE_SOUND;               // the adjustment only
    static bool USE_MODE_NO_LOGIN;       // the adjustment only
    static bool USE_EDIT_MODE;           // nobody
    static bool USE_MODE_VIDEO;          // nobody
    static bool ZOOM_MOVIE_TO_STAGE;     // the adjustment only
    static bool HARDCORE_MODE;           // the career command
    static bool isApp;                   // the start routing
    static bool isLoggedIn;              // the server model
    static std::string IMAGE_BASE_PATH;  // the start routing

    // The start-time adjustment, the first step of every entry object's initialisation.
    static void adjustConstsFromCompilerArgs();
    // Puts every flag back to its value at program start, as a new run in the same process (tests,
    // repeated headless runs) must begin with them.
    static void restoreInitialFlags();

    // True exactly in the iOS and the Android edition: the runtime's version text holds "IOS" or "AND".
    static bool isIOS();
    static bool isAndroid();
    // The largest scale at which the whole design area fits on the stage; 0 for an empty stage.
    static double getAppScale(const platform::Stage& stage);

    // Addresses, each a setting: the product website ("urls.website", also the start of a bombing's
    // public link) and the app's pages in the two app stores.
    static std::string IMAGE_SERVER_BASE_PATH();
    static std::string ANDROID_APP_URL();
    static std::string IOS_APP_URL();
    // The product's page on the social network ("urls.facebookPage"), opened by the main menu.
    static std::string FACEBOOK_PAGE_URL();

    static constexpr const char* APP_NAME = "Murovant-App";
    static constexpr const char* SO_NAME = "Murovant";

    // Registry names of the models.
    static constexpr const char* CONFIG_PROXY = "CONFIG_PROXY";
    static constexpr const char* APP_STATS_PROXY = "APP_STATS_PROXY";
    static constexpr const char* ASSET_PROXY = "ASSET_PROXY";
    static constexpr const char* TRAIN_PROXY = "TRAIN_PROXY";
    static constexpr const char* SERVER_PROXY = "SERVER_PROXY";
    static constexpr const char* BOMBINGS_PROXY = "BOMBINGS_PROXY";
    static constexpr const char* BOMBING_ASSETS_PROXY = "BOMBING_ASSETS_PROXY";
    static constexpr const char* SOUND_PROXY = "SOUND_PROXY";

    // Registry names of the mediators.
    static constexpr const char* APPLICATION_MEDIATOR = "APPLICATION_MEDIATOR";
    static constexpr const char* ANALYTICS_MEDIATOR = "ANALYTICS_MEDIATOR";
    static constexpr const char* LOADER_MEDIATOR = "loaderMediator";
    static constexpr const char* PAINT_OVERLAY_MEDIATOR = "PAINT_OVERLAY_MEDIATOR";
    static constexpr const char* PAINT_MEDIATOR = "PAINT_MEDIATOR";
    static constexpr const char* PAINT_MENU_MEDIATOR = "PAINT_MENU_MEDIATOR";
    static constexpr const char* SPOT_MENU_MEDIATOR = "SPOT_MENU_MEDIATOR";
    static constexpr const char* BLACKBOOK_MEDIATOR = "BLACKBOOK_MEDIATOR";
    static constexpr const char* SHOW_BOMBING_MEDIATOR = "SHOW_BOMBING_MEDIATOR";
    static constexpr const char* VIDEO_MEDIATOR = "VIDEO_MEDIATOR";
    static constexpr const char* START_MENU_MEDIATOR = "START_MENU_MEDIATOR";
    static constexpr const char* SAVE_DIALOG_MEDIATOR = "SAVE_DIALOG_MEDIATOR";
    static constexpr const char* APPLICATION_BAR_MEDIATOR = "applicationBarMediator";
    static constexpr const char* LOGIN_MEDIATOR = "LOGIN_MEDIATOR";
    static constexpr const char* WELCOME_MEDIATOR = "WELCOME_MEDIATOR";
    static constexpr const char* SOUND_MEDIATOR = "soundMediator";
    static constexpr const char* INFO_MEDIATOR = "INFO_MEDIATOR";
    static constexpr const char* INSERT_NAME_MEDIATOR = "INSERT_NAME_MEDIATOR";

    // Screen ids (viewId, lastViewId, beforeLastViewId of the configuration model).
    static constexpr const char* VIEW_START_MENU = "startMenu";
    static constexpr const char* VIEW_SPOT_MENU = "spotMenu";
    static constexpr const char* VIEW_PAINT = "paint";
    static constexpr const char* VIEW_VIDEO = "video";
    static constexpr const char* VIEW_MOVIE = "movie";
    static constexpr const char* VIEW_BLACKBOOK = "blackbook";
    static constexpr const char* VIEW_HALL_OF_FAME = "hallOfFame";
    static constexpr const char* VIEW_BOMBING_DETAIL = "bombingDetail";

    // Save types, the type of "SAVE_CURRENT_IMAGE_PREPARE".
    static constexpr const char* SAVE_TYPE_LOCAL = "local";
    static constexpr const char* SAVE_TYPE_ONLINE = "online";
    static constexpr const char* SAVE_TYPE_ONLINE_PUBLISH = "onlinePublish";

    // Gallery types of the hall of fame.
    static constexpr const char* GALLERY_BEST = "best";
    static constexpr const char* GALLERY_LATEST = "latest";
    static constexpr const char* GALLERY_RANDOM = "random";
    static constexpr const char* GALLERY_BOTD = "botd";
    static constexpr const char* GALLERY_BOTW = "botw";

    static constexpr const char* SPOTS_CAREER = "career";

    // Result codes, the type of failure notifications.
    static constexpr const char* ERROR_NO_CONNECTION = "ERROR_NO_CONNECTION";
    static constexpr const char* ERROR_WRONG_PASSWORD = "ERROR_WRONG_PASSWORD";
    static constexpr const char* ERROR_AUTH = "ERROR_AUTH";

    // Game-sound ids, the type of "PLAY_GAME_SOUND".
    static constexpr const char* SND_BUTTON_CLICK = "SND_BUTTON_CLICK";
    static constexpr const char* SND_POLICE = "SND_POLICE";

    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 480;
    static constexpr int BOMBINGS_PER_PAGE = 12;
    static constexpr int BOMBING_FILLED_PERCENT = 20;
    static constexpr int MAX_VIDEO_WIDTH = 1400;
    static constexpr int NUMBER_OF_LAUNCHES_FOR_RATE_BOX = 3;
    static constexpr int NUMBER_OF_LAUNCHES_FOR_WEBSITE_INFO = 6;

private:
    template <class Body = void>
    using Note = platform::NotificationName<Body>;

public:
    // The catalogue of the game's notifications: each name with the type of its body (none, one type,
    // or a std::variant of the kinds where a notification takes two), which is the one statement of
    // that contract; the hub's typed sends and reads check it (platform::NotificationName). Every
    // notification may also go without a body, and its readers then see none; a type text is always
    // plain text. "startup" (the entry object) is the hub's own, ApplicationFacade::STARTUP.

    // Start-up and loading
    static constexpr Note<> LOAD_ASSETS{"LOAD_ASSETS"};
    // The batch's weighted progress, 0 to 1.
    static constexpr Note<double> UPDATE_ASSETS_LOAD_PROGRESS{"updateAssetsLoadProgress"};
    static constexpr Note<> ASSETS_LOADED{"ASSETS_LOADED"};
    // The spot ids whose trains to load (none or empty: all); type: the follow-up notification's name.
    static constexpr Note<std::vector<std::string>> LOAD_TRAINS{"loadTrains"};
    static constexpr Note<double> UPDATE_TRAINS_LOAD_PROGRESS{"updateTrainsLoadProgress"};
    static constexpr Note<> TRAINS_LOADED{"TRAINS_LOADED"};
    static constexpr Note<> DISTRIBUTE_ASSETS_COMMAND{"DISTRIBUTE_ASSETS_COMMAND"};
    static constexpr Note<> CHECK_WELCOME_COMMAND{"CHECK_WELCOME_COMMAND"};
    // Message box
    static constexpr Note<std::shared_ptr<InfoMessageVO>> SHOW_INFO_MESSEAGE{"SHOW_INFO_MESSEAGE"};
    static constexpr Note<> HIDE_INFO_MESSEAGE{"HIDE_INFO_MESSEAGE"};
    // Screens and going back
    static constexpr Note<> OPEN_MAIN_MENU{"OPEN_MAIN_MENU"};
    static constexpr Note<> OPEN_SPOT_MENU{"OPEN_SPOT_MENU"};
    // {"hardcore": bool} from the main menu; none from the welcome check and the train loader.
    static constexpr Note<nlohmann::json> OPEN_CAREER{"openCareer"};
    // The page number when paging; none when opened. The hall of fame's type: the gallery type, or
    // none when paging.
    static constexpr Note<int> OPEN_BLACKBOOK{"openBlackbook"};
    static constexpr Note<int> OPEN_HALL_OF_FAME{"openHallOfFame"};
    static constexpr Note<> BLACKBOOK_LOADED{"BLACKBOOK_LOADED"};
    static constexpr Note<> HALL_OF_FAME_LOADED{"HALL_OF_FAME_LOADED"};
    // The page, its current bombing the one chosen.
    static constexpr Note<std::shared_ptr<BombingPageVO>> SHOW_BOMBING_DETAIL{"SHOW_BOMBING_DETAIL"};
    static constexpr Note<> HIDE_BOMBING_DETAIL{"HIDE_BOMBING_DETAIL"};
    static constexpr Note<> BACK_BUTTON_CLICK{"backButtonClick"};
    static constexpr Note<> CLOSE_APPLICATION{"CLOSE_APPLICATION"};
    // Writer and account. Objects: ENTER_USERNAME {"username"}, LOGIN {"username", "password",
    // optional flag "silent"}, REGISTER {"username", "password", "passwordConfirmation", "email"};
    // registerError the server's error object (field name to messages), none without a connection.
    // The type of loginSuccess and registerSuccess is the writer's name, of loginError, registerError
    // and LOGOUT_ERROR a result code (loginError: or the server's message).
    static constexpr Note<nlohmann::json> ENTER_USERNAME{"ENTER_USERNAME"};
    static constexpr Note<nlohmann::json> LOGIN{"LOGIN"};
    static constexpr Note<> LOGOUT{"LOGOUT"};
    static constexpr Note<nlohmann::json> REGISTER{"REGISTER"};
    static constexpr Note<> OPEN_WELCOME{"OPEN_WELCOME"};
    static constexpr Note<> CLOSE_WELCOME{"CLOSE_WELCOME"};
    static constexpr Note<> OPEN_LOGIN{"OPEN_LOGIN"};
    static constexpr Note<> OPEN_REGISTER{"OPEN_REGISTER"};
    static constexpr Note<> SHOW_LOGIN_DIALOG{"showLoginDialog"};
    static constexpr Note<> LOGIN_SUCCESS{"loginSuccess"};
    static constexpr Note<> LOGIN_ERROR{"loginError"};
    static constexpr Note<> REGISTER_SUCCESS{"registerSuccess"};
    static constexpr Note<nlohmann::json> REGISTER_ERROR{"registerError"};
    static constexpr Note<> LOGOUT_ERROR{"LOGOUT_ERROR"};
    // Painting and saving
    static constexpr Note<> PREPARE_PAINT{"preparePaint"};
    // A spot (from the start routing; it may carry a bombing and its picture) or a bombing (from the
    // blackbook).
    static constexpr Note<std::variant<std::shared_ptr<SpotVO>, std::shared_ptr<BombingVO>>> EDIT_BOMBING{
        "EDIT_BOMBING"};
    // None, or {"noRestartOfPolice": true} on the way back from the replay after painting.
    static constexpr Note<nlohmann::json> START_PAINT{"START_PAINT"};
    static constexpr Note<> CLOSE_PAINT_VIEW_AFTER_EDIT{"CLOSE_PAINT_VIEW_AFTER_EDIT"};
    static constexpr Note<> CLEAR_CANVAS{"CLEAR_CANVAS"};
    static constexpr Note<> OPEN_BRUSH_MENU{"OPEN_BRUSH_MENU"};
    // A new record for every change.
    static constexpr Note<std::shared_ptr<BrushVO>> CHANGE_BRUSH{"CHANGE_BRUSH"};
    // The stroke's colour, 0xRRGGBB.
    static constexpr Note<std::uint32_t> CANVAS_PAINT_START{"canvasPaintStart"};
    static constexpr Note<> ON_ACTION_START{"ON_ACTION_START"};
    static constexpr Note<> UNDO{"UNDO"};
    static constexpr Note<> ZOOM_ROTATE{"ZOOM_ROTATE"};
    // Hand mode on.
    static constexpr Note<bool> SWITCH_HANDMODE{"switchHandmode"};
    static constexpr Note<> SWITCH_FULLSCREEN{"switchFullscreen"};
    static constexpr Note<> FULLSCREEN_ON{"fullscreenOn"};
    static constexpr Note<> FULLSCREEN_OFF{"fullscreenOff"};
    static constexpr Note<> ENABLE_ZOOM_AND_MOVE{"enableZoomAndMove"};
    static constexpr Note<> ENABLE_SAVE_BUTTONS{"enableSaveButtons"};
    static constexpr Note<> BOMBING_IS_UNCOOL{"bombingIsUncool"};
    static constexpr Note<> BOMBING_PUBLISHED{"bombingPublished"};
    // Type: the save type.
    static constexpr Note<> SAVE_CURRENT_IMAGE_PREPARE{"SAVE_CURRENT_IMAGE_PREPARE"};
    static constexpr Note<> SAVE_CURRENT_IMAGE{"SAVE_CURRENT_IMAGE"};
    static constexpr Note<std::shared_ptr<SaveImageVO>> SAVE_IMAGE{"SAVE_IMAGE"};
    static constexpr Note<> SAVE_IMAGE_SUCCESS{"SAVE_IMAGE_SUCCESS"};
    // The failed upload's answer object, or the HTTP client's error text.
    static constexpr Note<nlohmann::json> SAVE_IMAGE_ERROR{"SAVE_IMAGE_ERROR"};
    // Replays, bombings and sound
    static constexpr Note<> SHOW_VIDEO{"SHOW_VIDEO"};
    // None: the current bombing of the page shown.
    static constexpr Note<std::shared_ptr<BombingVO>> SHOW_BOMBING{"SHOW_BOMBING"};
    // None: the page already held.
    static constexpr Note<std::shared_ptr<BombingPageVO>> PLAY_MOVIE_FROM_HALL_OF_FAME{
        "playMovieFromHallOfFame"};
    // Not read: the playlist is the configuration model's movieVO, set before the send.
    static constexpr Note<std::shared_ptr<MovieVO>> SHOW_MOVIE{"SHOW_MOVIE"};
    static constexpr Note<> HIDE_VIDEO{"HIDE_VIDEO"};
    // The step's bombing; null for the bombing just painted.
    static constexpr Note<std::shared_ptr<BombingVO>> ON_BOMBING_MOVIE_START{"onBombingMovieStart"};
    static constexpr Note<std::shared_ptr<BombingVO>> RATE_BOMBING{"RATE_BOMBING"};
    // Made from the server's answer.
    static constexpr Note<std::shared_ptr<BombingVO>> RATE_BOMBING_SUCCESS{"RATE_BOMBING_SUCCESS"};
    static constexpr Note<std::shared_ptr<BombingVO>> DELETE_BOMBING{"DELETE_BOMBING"};
    // None: the website. The type, "true" or "", is not read.
    static constexpr Note<std::shared_ptr<BombingVO>> SHARE{"share"};
    // Type: the game-sound id.
    static constexpr Note<> PLAY_GAME_SOUND{"PLAY_GAME_SOUND"};
    // The entry of the track that starts.
    static constexpr Note<std::shared_ptr<SoundVO>> SOUND_START{"SOUND_START"};
};

}  // namespace games
