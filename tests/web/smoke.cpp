// Starts the web edition of the portable core under node on the manual clock and checks the start-up.

#include <cstdio>
#include <string>
#include <vector>

#include "games/Launcher.h"
#include "games/consts/AppConsts.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/mvc/Facade.h"
#include "platform/system/SystemInfo.h"
#include "platform/xml/XmlDocument.h"

namespace {

bool startsUp(platform::Runtime& runtime) {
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
                    hub->proxyNames().size() == 8 && hub->mediatorNames().size() == 3 &&
                    !games::AppConsts::isIOS() && !games::AppConsts::isAndroid();
    std::printf("web smoke: start-up with %zu notifications: %s\n", sent.size(), ok ? "ok" : "FAILED");
    platform::Facade::setMonitor(nullptr);
    platform::Facade::removeCore(games::AppConsts::APP_NAME);
    return ok;
}

// The XML parser leaves a parse error by longjmp, which the web build must support.
bool parsesXml() {
    const auto broken = platform::XmlDocument::parse("<data><spot></data>");
    const auto fine = platform::XmlDocument::parse("<data><spot id=\"a\"/></data>");
    const bool ok = !broken.ok() && !broken.error().empty() && fine.root().child("spot").attribute("id").text() == "a";
    std::printf("web smoke: XML (%s): %s\n", broken.error().c_str(), ok ? "ok" : "FAILED");
    return ok;
}

}  // namespace

int main() {
    platform::Runtime runtime(std::make_shared<platform::ManualClock>());
    const bool ok = startsUp(runtime) & parsesXml();
    return ok ? 0 : 1;
}
