#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/model/server/ServerProxy.h"
#include "games/model/vo/BombingVO.h"
#include "platform/mvc/Facade.h"
#include "platform/mvc/Notification.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/TestRuntime.h"

namespace games {
class BombingAssetsProxy;
class BombingPageVO;
class InfoMessageVO;
class BombingsProxy;
class ConfigProxy;
}  // namespace games

namespace testsupport {

// The server model with the device store's list given by the test (the store is not part of the
// galleries).
class DeviceListServerProxy : public games::ServerProxy {
public:
    std::vector<std::shared_ptr<games::BombingVO>> getLocalSavedBombings() override { return device; }
    std::vector<std::shared_ptr<games::BombingVO>> device;
};

// The galleries' world: the community server on 127.0.0.1 with the writer "writer", the real HTTP
// client and picture sources, and a hub holding the configuration (spots s_bahn with the alternative
// id 1, truck and the fallback wall_berlin, each with its train), the server model, the gallery model,
// the replay picture loader and the gallery and replay commands. Every notification is recorded.
class GalleryFixture {
public:
    explicit GalleryFixture(const std::string& hubKey);
    ~GalleryFixture();

    // Turns the loop until the notification has been sent (counting from the start of the test).
    bool waitFor(const std::string& name, std::size_t times = 1);
    std::size_t count(const std::string& name) const;
    // The messages of "SHOW_INFO_MESSEAGE", in order.
    std::vector<std::string> messages() const;
    std::vector<std::string> names() const;
    // The request of the last "SHOW_INFO_MESSEAGE", or null.
    std::shared_ptr<games::InfoMessageVO> lastBox() const;
    void clearSeen() { seen.clear(); }

    // A server bombing object as the server writes it, for device records and fills.
    std::shared_ptr<games::BombingVO> deviceBombing(const std::string& id,
                                                    const std::string& spotId = "s_bahn");
    // Marks the spot's train loaded, with that many scene clips.
    void loadTrain(const std::string& trainId, int clips = 4);
    std::int64_t seed(bool published = true, const std::string& spotId = "1");
    // A bombing seeded on the server, filled as the server sends it (by "writer<1>").
    std::shared_ptr<games::BombingVO> serverBombing(const std::string& spotId, bool published = true);
    static std::shared_ptr<games::BombingPageVO> page(std::vector<std::shared_ptr<games::BombingVO>> bombings,
                                                      int number = 1, int pages = 1);

    testsupport::TestRuntime t;
    testsupport::CommunityTestServer server;
    std::unique_ptr<testsupport::HttpTestClient> http;
    std::shared_ptr<platform::Facade> hub;
    std::shared_ptr<games::ConfigProxy> config;
    std::shared_ptr<DeviceListServerProxy> serverProxy;
    std::shared_ptr<games::BombingsProxy> bombings;
    std::shared_ptr<games::BombingAssetsProxy> assets;
    std::vector<platform::Notification> seen;
    // The writer's auth token, which the server model holds.
    std::string token;

private:
    std::string key_;
};

}  // namespace testsupport
