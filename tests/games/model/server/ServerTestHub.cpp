/*
 * Builds the surroundings in which the server model runs in tests: services in the runtime, a
 * configuration whose addresses point at the local server, and a record of notifications. The
 * constructor provides what outlasts a program run, such as settings, secrets and files; start()
 * then replaces the facade core and both models, so calling it again acts like a restart on the
 * same data. The facade and the AppConsts flags are process-wide, so the destructor puts them
 * back. The waiting methods turn the HTTP loop and look at the recorded notifications or requests.
 */
#include "tests/games/model/server/ServerTestHub.h"

#include <gtest/gtest.h>

#include "games/consts/AppConsts.h"
#include "games/controller/appCommands/DeleteBombingCommand.h"
#include "games/controller/appCommands/EnterUsernameCommand.h"
#include "games/controller/appCommands/LoginCommand.h"
#include "games/controller/appCommands/LogoutCommand.h"
#include "games/controller/appCommands/RateBombingCommand.h"
#include "games/controller/appCommands/RegisterCommand.h"
#include "games/controller/appCommands/ShareCommand.h"
#include "games/controller/appCommands/WelcomeCommand.h"
#include "platform/core/Create.h"
#include "platform/net/HttpClient.h"
#include "platform/xml/XmlDocument.h"

namespace testsupport {

using games::AppConsts;

// The flags are reset before the compiler arguments are applied, so that values left by an earlier
// test do not mix with them. The server is started here because start() needs its addresses.
ServerTestHub::ServerTestHub() {
    // As every edition starts.
    games::AppConsts::restoreInitialFlags();
    games::AppConsts::adjustConstsFromCompilerArgs();
    EXPECT_TRUE(server.start());
    settings->set("xorcipher.key", "7ctvb7LrqvO7lHdZbUwxxyiNgsdV8Gnk9hIzCRAL9mYEPpRxArK");
    settings->set("urls.website", "https://murovant.example");
    settings->set("urls.facebook", "https://social.example");
    t.runtime().provide(settings);
    t.runtime().provide<platform::HttpClient>(http.shared());
    t.runtime().provide<platform::SecretStore>(secrets);
    // Both folders lie below the test's temporary folder; picturesFolder() relies on the "app"
    // part.
    files = std::make_shared<platform::NativeFileSystem>((t.tempDir() / "app").string(),
                                                         (t.tempDir() / "home").string());
    t.runtime().provide<platform::FileSystem>(files);
    platform::Facade::setMonitor([this](const platform::Notification& n) { sent.push_back(n); });
}

// The monitor holds a pointer to this object and would write into a destroyed list if it stayed
// set. Removing the core lets the next hub begin without these proxies under the same key.
ServerTestHub::~ServerTestHub() {
    platform::Facade::setMonitor(nullptr);
    platform::Facade::removeCore(kKey);
    games::AppConsts::restoreInitialFlags();
}

// Begins a program run. The server's request list is left alone, so request counts go on across
// runs unless the test clears them.
std::shared_ptr<games::ServerProxy> ServerTestHub::start(const std::string& loadAddress,
                                                         std::map<std::string, std::string> params) {
    platform::Facade::removeCore(kKey);
    hub = platform::Facade::getInstance(kKey);
    // The edition is Web even for the app address; the load address is what differs between the
    // two kinds of start.
    const platform::StartInfo info(loadAddress, std::move(params), platform::Edition::Web);
    config = platform::create<games::ConfigProxy>();
    config->setStartInfo(info);
    // CDATA keeps characters such as & in an address from being read as markup.
    const auto url = [this](const char* path) { return "<![CDATA[" + server.url(path) + "]]>"; };
    // The default environment names "test" as its path, and the addresses are under the node of
    // that name in globals. The %ID% in the delete address is a placeholder the model fills in.
    config->setData(platform::XmlDocument::parse(
        "<data><environments><environment host='default'><xmlPath>test</xmlPath></environment>"
        "</environments><globals><test>"
        "<baseUrl>" +
        url("") +
        "</baseUrl>"
        "<loginUrl>" +
        url("/login.json") +
        "</loginUrl>"
        "<logoutUrl>" +
        url("/logout.json") +
        "</logoutUrl>"
        "<registerUrl>" +
        url("/api/v2/register.json") +
        "</registerUrl>"
        "<saveBombingUrl>" +
        url("/api/v2/bombings.json") +
        "</saveBombingUrl>"
        "<saveBombingMixedUrl>" +
        url("/api/v2/bombingUploadMixed.json") +
        "</saveBombingMixedUrl>"
        "<deleteUrl>" +
        url("/api/v2/delete/%ID%.json") +
        "</deleteUrl>"
        "<rateUrl>" +
        url("/api/v2/rate") +
        "</rateUrl>"
        "</test></globals></data>"));
    // The configuration is complete and registered before the server model, so it is already there
    // when that model is registered.
    hub->registerProxy(config);
    model = platform::create<games::ServerProxy>();
    model->setStartInfo(info);
    hub->registerProxy(model);
    // Forgets what the registrations sent, so last() and waitFor() see only what happens after the
    // start.
    sent.clear();
    return model;
}

// Needs a hub, so start() comes first; as start() replaces the core, the commands have to be
// registered again after each call.
void ServerTestHub::registerCommands() {
    hub->registerCommand<games::WelcomeCommand>(AppConsts::CHECK_WELCOME_COMMAND);
    hub->registerCommand<games::EnterUsernameCommand>(AppConsts::ENTER_USERNAME);
    hub->registerCommand<games::LoginCommand>(AppConsts::LOGIN);
    hub->registerCommand<games::LogoutCommand>(AppConsts::LOGOUT);
    hub->registerCommand<games::RegisterCommand>(AppConsts::REGISTER);
    hub->registerCommand<games::RateBombingCommand>(AppConsts::RATE_BOMBING);
    hub->registerCommand<games::DeleteBombingCommand>(AppConsts::DELETE_BOMBING);
    hub->registerCommand<games::ShareCommand>(AppConsts::SHARE);
}

// A notification already in the record satisfies this at once. Clear sent before an action whose
// repeated result is to be awaited.
bool ServerTestHub::waitFor(const std::string& name) {
    return http.turnUntil([&] { return last(name) != nullptr; });
}

// The count is the server's total since its list was last cleared, not the number of new requests.
bool ServerTestHub::waitForRequests(std::size_t count) {
    return http.turnUntil([&] { return server.requests().size() >= count; });
}

std::vector<std::string> ServerTestHub::names() const {
    std::vector<std::string> out;
    for (const auto& n : sent)
        out.push_back(n.name());
    return out;
}

// Searches from the newest entry backwards. The pointer leads into sent, so it becomes invalid
// when that list is cleared or grows.
const platform::Notification* ServerTestHub::last(const std::string& name) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->name() == name) return &*it;
    return nullptr;
}

std::string ServerTestHub::picturesFolder() const {
    return (t.tempDir() / "app" / "images").string();
}

}  // namespace testsupport
