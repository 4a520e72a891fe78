#pragma once

#include <string>

namespace platform {
class Stage;
}

namespace games {

// The game's vocabulary: the application key, the local store's name, the start-time flags, the
// registry names, every notification name, screen ids, save and gallery types, result codes,
// game-sound ids and fixed numbers. A constant and its value are interchangeable; every letter of a
// notification name counts.
class AppConsts {
public:
    AppConsts() = delete;

    // Start-time flags: class-wide, one value per run, changed only by the writers named beside them.
    static bool USE_SOUND;             // the adjustment only
    static bool USE_MODE_NO_LOGIN;     // the adjustment only
    static bool USE_EDIT_MODE;         // nobody
    static bool USE_MODE_VIDEO;        // nobody
    static bool ZOOM_MOVIE_TO_STAGE;   // the adjustment only
    static bool HARDCORE_MODE;         // the career command
    static bool isApp;                 // the start routing
    static bool isLoggedIn;            // the server model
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

    // Notification names. Each notification has one body type, named where its sender is built.
    // Start-up and loading
    static constexpr const char* LOAD_ASSETS = "LOAD_ASSETS";
    static constexpr const char* UPDATE_ASSETS_LOAD_PROGRESS = "updateAssetsLoadProgress";
    static constexpr const char* ASSETS_LOADED = "ASSETS_LOADED";
    static constexpr const char* LOAD_TRAINS = "loadTrains";
    static constexpr const char* UPDATE_TRAINS_LOAD_PROGRESS = "updateTrainsLoadProgress";
    static constexpr const char* TRAINS_LOADED = "TRAINS_LOADED";
    static constexpr const char* DISTRIBUTE_ASSETS_COMMAND = "DISTRIBUTE_ASSETS_COMMAND";
    static constexpr const char* CHECK_WELCOME_COMMAND = "CHECK_WELCOME_COMMAND";
    // Message box
    static constexpr const char* SHOW_INFO_MESSEAGE = "SHOW_INFO_MESSEAGE";
    static constexpr const char* HIDE_INFO_MESSEAGE = "HIDE_INFO_MESSEAGE";
    // Screens and going back
    static constexpr const char* OPEN_MAIN_MENU = "OPEN_MAIN_MENU";
    static constexpr const char* OPEN_SPOT_MENU = "OPEN_SPOT_MENU";
    static constexpr const char* OPEN_CAREER = "openCareer";
    static constexpr const char* OPEN_BLACKBOOK = "openBlackbook";
    static constexpr const char* OPEN_HALL_OF_FAME = "openHallOfFame";
    static constexpr const char* BLACKBOOK_LOADED = "BLACKBOOK_LOADED";
    static constexpr const char* HALL_OF_FAME_LOADED = "HALL_OF_FAME_LOADED";
    static constexpr const char* SHOW_BOMBING_DETAIL = "SHOW_BOMBING_DETAIL";
    static constexpr const char* HIDE_BOMBING_DETAIL = "HIDE_BOMBING_DETAIL";
    static constexpr const char* BACK_BUTTON_CLICK = "backButtonClick";
    static constexpr const char* CLOSE_APPLICATION = "CLOSE_APPLICATION";
    // Writer and account. Bodies: ENTER_USERNAME {"username"}, LOGIN {"username", "password",
    // optional flag "silent"}, REGISTER {"username", "password", "passwordConfirmation", "email"}, each
    // an nlohmann::json object; registerError the server's error object (nlohmann::json) or none.
    static constexpr const char* ENTER_USERNAME = "ENTER_USERNAME";
    static constexpr const char* LOGIN = "LOGIN";
    static constexpr const char* LOGOUT = "LOGOUT";
    static constexpr const char* REGISTER = "REGISTER";
    static constexpr const char* OPEN_WELCOME = "OPEN_WELCOME";
    static constexpr const char* CLOSE_WELCOME = "CLOSE_WELCOME";
    static constexpr const char* OPEN_LOGIN = "OPEN_LOGIN";
    static constexpr const char* OPEN_REGISTER = "OPEN_REGISTER";
    static constexpr const char* SHOW_LOGIN_DIALOG = "showLoginDialog";
    static constexpr const char* LOGIN_SUCCESS = "loginSuccess";
    static constexpr const char* LOGIN_ERROR = "loginError";
    static constexpr const char* REGISTER_SUCCESS = "registerSuccess";
    static constexpr const char* REGISTER_ERROR = "registerError";
    static constexpr const char* LOGOUT_ERROR = "LOGOUT_ERROR";
    // Painting and saving
    static constexpr const char* PREPARE_PAINT = "preparePaint";
    static constexpr const char* EDIT_BOMBING = "EDIT_BOMBING";
    static constexpr const char* START_PAINT = "START_PAINT";
    static constexpr const char* CLOSE_PAINT_VIEW_AFTER_EDIT = "CLOSE_PAINT_VIEW_AFTER_EDIT";
    static constexpr const char* CLEAR_CANVAS = "CLEAR_CANVAS";
    static constexpr const char* OPEN_BRUSH_MENU = "OPEN_BRUSH_MENU";
    static constexpr const char* CHANGE_BRUSH = "CHANGE_BRUSH";
    static constexpr const char* CANVAS_PAINT_START = "canvasPaintStart";
    static constexpr const char* ON_ACTION_START = "ON_ACTION_START";
    static constexpr const char* UNDO = "UNDO";
    static constexpr const char* ZOOM_ROTATE = "ZOOM_ROTATE";
    static constexpr const char* SWITCH_HANDMODE = "switchHandmode";
    static constexpr const char* SWITCH_FULLSCREEN = "switchFullscreen";
    static constexpr const char* FULLSCREEN_ON = "fullscreenOn";
    static constexpr const char* FULLSCREEN_OFF = "fullscreenOff";
    static constexpr const char* ENABLE_ZOOM_AND_MOVE = "enableZoomAndMove";
    static constexpr const char* ENABLE_SAVE_BUTTONS = "enableSaveButtons";
    static constexpr const char* BOMBING_IS_UNCOOL = "bombingIsUncool";
    static constexpr const char* BOMBING_PUBLISHED = "bombingPublished";
    static constexpr const char* SAVE_CURRENT_IMAGE_PREPARE = "SAVE_CURRENT_IMAGE_PREPARE";
    static constexpr const char* SAVE_CURRENT_IMAGE = "SAVE_CURRENT_IMAGE";
    static constexpr const char* SAVE_IMAGE = "SAVE_IMAGE";
    static constexpr const char* SAVE_IMAGE_SUCCESS = "SAVE_IMAGE_SUCCESS";
    static constexpr const char* SAVE_IMAGE_ERROR = "SAVE_IMAGE_ERROR";
    // Replays, bombings and sound. Bodies: RATE_BOMBING, RATE_BOMBING_SUCCESS, DELETE_BOMBING and share
    // std::shared_ptr<BombingVO> (share: or none); SAVE_IMAGE_ERROR nlohmann::json (the failed upload's
    // answer object, or the HTTP client's error text).
    static constexpr const char* SHOW_VIDEO = "SHOW_VIDEO";
    static constexpr const char* SHOW_BOMBING = "SHOW_BOMBING";
    static constexpr const char* PLAY_MOVIE_FROM_HALL_OF_FAME = "playMovieFromHallOfFame";
    static constexpr const char* SHOW_MOVIE = "SHOW_MOVIE";
    static constexpr const char* HIDE_VIDEO = "HIDE_VIDEO";
    static constexpr const char* ON_BOMBING_MOVIE_START = "onBombingMovieStart";
    static constexpr const char* RATE_BOMBING = "RATE_BOMBING";
    static constexpr const char* RATE_BOMBING_SUCCESS = "RATE_BOMBING_SUCCESS";
    static constexpr const char* DELETE_BOMBING = "DELETE_BOMBING";
    static constexpr const char* SHARE = "share";
    static constexpr const char* PLAY_GAME_SOUND = "PLAY_GAME_SOUND";
    static constexpr const char* SOUND_START = "SOUND_START";
};

}  // namespace games
