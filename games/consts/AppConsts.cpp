/*
 * Holds the run's flags as static state, reads the edition and the addresses from services of the
 * current Runtime, and computes the scale of the design area. The lookups go through two helpers
 * that accept an absent Runtime or service, so callers then get false or an empty text.
 */
#include "games/consts/AppConsts.h"

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"

namespace games {

bool AppConsts::USE_SOUND = true;
bool AppConsts::USE_MODE_NO_LOGIN = true;
bool AppConsts::USE_EDIT_MODE = false;
bool AppConsts::USE_MODE_VIDEO = false;
bool AppConsts::ZOOM_MOVIE_TO_STAGE = false;
bool AppConsts::HARDCORE_MODE = false;
bool AppConsts::isApp = false;
bool AppConsts::isLoggedIn = false;
std::string AppConsts::IMAGE_BASE_PATH;

// Overrides the initial values: sound and no-login mode are true at program start but false once
// this has run.
void AppConsts::adjustConstsFromCompilerArgs() {
    USE_SOUND = false;
    USE_MODE_NO_LOGIN = false;
    ZOOM_MOVIE_TO_STAGE = true;
}

// Repeats the initialisers above by hand; a value changed there has to change here too, or a later
// run in the process starts differently from the first.
void AppConsts::restoreInitialFlags() {
    USE_SOUND = true;
    USE_MODE_NO_LOGIN = true;
    USE_EDIT_MODE = false;
    USE_MODE_VIDEO = false;
    ZOOM_MOVIE_TO_STAGE = false;
    HARDCORE_MODE = false;
    isApp = false;
    isLoggedIn = false;
    IMAGE_BASE_PATH.clear();
}

namespace {
bool versionTextHolds(const char* code) {
    const platform::Runtime* rt = platform::Runtime::currentOrNull();
    const platform::SystemInfo* info = rt ? rt->find<platform::SystemInfo>() : nullptr;
    // The match is case-sensitive and may stand anywhere in the text.
    return info && info->versionText().find(code) != std::string::npos;
}

std::string setting(const char* key) {
    const platform::Runtime* rt = platform::Runtime::currentOrNull();
    const platform::Settings* settings = rt ? rt->find<platform::Settings>() : nullptr;
    return settings ? settings->get(key, "") : std::string();
}
}  // namespace

bool AppConsts::isIOS() {
    return versionTextHolds("IOS");
}
bool AppConsts::isAndroid() {
    return versionTextHolds("AND");
}

double AppConsts::getAppScale(const platform::Stage& stage) {
    const double w = stage.stageWidth(), h = stage.stageHeight();
    if (w <= 0 || h <= 0) return 0;
    // At 1600 x 900 the ratio 1.78 exceeds 800 / 480 = 1.67, so height limits the scale: 900 / 480
    // = 1.875. At 1024 x 768 the ratio is 1.33 and width limits it: 1024 / 800 = 1.28. Without the
    // cast, the integer division would give 1.
    return w / h > static_cast<double>(WIDTH) / HEIGHT ? h / HEIGHT : w / WIDTH;
}

std::string AppConsts::IMAGE_SERVER_BASE_PATH() {
    return setting("urls.website");
}
std::string AppConsts::ANDROID_APP_URL() {
    return setting("urls.androidAppUrl");
}
std::string AppConsts::IOS_APP_URL() {
    return setting("urls.iosAppUrl");
}
std::string AppConsts::FACEBOOK_PAGE_URL() {
    return setting("urls.facebookPage");
}

}  // namespace games
