#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "games/model/ConfigProxy.h"
#include "games/model/server/ServerProxy.h"
#include "platform/host/native/NativeFileSystem.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Settings.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/TestRuntime.h"

namespace testsupport {

// A hub with the configuration and the server model talking to the local community server over
// real HTTP, a file system and a secret store in the test's folder, and a record of every
// notification. The app editions (load address "app:/murovant") get the device store.
class ServerTestHub {
public:
    static constexpr const char* kKey = "server-test-hub";
    static constexpr const char* kAppAddress = "app:/murovant";
    static constexpr const char* kWebAddress = "http://localhost/murovant/";

    ServerTestHub();
    ~ServerTestHub();

    // Registers the two models; call again for the program's next run (same store and files).
    std::shared_ptr<games::ServerProxy> start(const std::string& loadAddress = kWebAddress,
                                              std::map<std::string, std::string> params = {});
    // Registers every command of the account and bombing actions.
    void registerCommands();
    // Turns the loop until a notification of the name was sent (false when none came).
    bool waitFor(const std::string& name);
    // Turns the loop until the server has seen that many requests in all, and a little more.
    bool waitForRequests(std::size_t count);
    std::vector<std::string> names() const;
    const platform::Notification* last(const std::string& name) const;
    std::string picturesFolder() const;

    TestRuntime t;
    testsupport::CommunityTestServer server;
    HttpTestClient http{t};
    std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<platform::NativeFileSystem> files;
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<games::ServerProxy> model;
    std::vector<platform::Notification> sent;
};

}  // namespace testsupport
