// Starts the web edition of the portable core under node on the manual clock and checks the start-up.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/consts/AppConsts.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/storage/StoreFormat.h"
#include "platform/system/SystemInfo.h"

namespace {
// The stored form of the local store must read back the same under libc++ too.
bool storeFormatRoundTrips() {
    using platform::StoreValue;
    const StoreValue::Record values{
        {"nan", std::nan("")}, {"minusZero", -0.0}, {"third", 1.0 / 3}, {"units", u"\xd800x"},
        {"list", StoreValue::List{StoreValue(), nullptr, "Caf\xc3\xa9"}}};
    std::string error;
    const auto back = platform::StoreFormat::decode(platform::StoreFormat::encode(values), error);
    return back && *back == values;
}
}  // namespace

int main() {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    runtime.provide(std::make_shared<platform::SystemInfo>(
        "Web", platform::SystemInfo::versionTextFor(platform::Edition::Web, "WEB")));
    std::vector<std::string> sent;
    platform::Facade::setMonitor([&](const platform::Notification& n) { sent.push_back(n.name()); });

    auto stage = std::make_shared<platform::Stage>(800, 480);
    auto app = games::Launcher::launch(platform::Edition::Web,
                                       platform::StartInfo("http://localhost/murovant/", {}, platform::Edition::Web),
                                       *stage);
    runtime.loop().advance(1000);

    auto hub = platform::Facade::find(games::AppConsts::APP_NAME);
    const bool ok = hub && !sent.empty() && sent.front() == "startup" && hub->commandNames().size() == 24 &&
                    hub->proxyNames().size() == 8 && hub->mediatorNames().size() == 3 && !games::AppConsts::isIOS() &&
                    !games::AppConsts::isAndroid();
    const bool stored = storeFormatRoundTrips();
    std::printf("web smoke: %zu notifications, %s; store format %s\n", sent.size(), ok ? "ok" : "FAILED",
                stored ? "ok" : "FAILED");
    platform::Facade::setMonitor(nullptr);
    platform::Facade::removeCore(games::AppConsts::APP_NAME);
    return ok && stored ? 0 : 1;
}
