#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/CommunityServer.h"
#include "server/RecordedRequest.h"
#include "server/RequestHook.h"
#include "server/ServerEndpoint.h"
#include "tests/support/ServerFault.h"

namespace testsupport {

// The community server in the test's process, with what only tests need: seeded users and bombings,
// every request recorded as it arrived, faults on demand and files served as a content address
// would. Every method may be called from any thread.
class CommunityTestServer : private server::RequestHook {
public:
    using Options = server::CommunityServer::Options;
    struct SeedBombing {
        std::string owner{};
        std::string spotId = "1";
        bool published = true;
        // 0: now.
        std::int64_t createdAtMs = 0;
        std::string title{};
        // Empty: a small picture of one colour (200 pixels wide).
        std::string paintPng{};
        std::string mixedPng{};
    };

    // The options' hook is this server's own.
    explicit CommunityTestServer(Options options);
    CommunityTestServer() : CommunityTestServer(Options{}) {}

    bool start(std::string* error = nullptr);
    // Lets held requests go and waits for the server's threads.
    void stop() { server_.stop(); }
    int port() const { return server_.port(); }
    std::string url(const std::string& path = "") const { return server_.url(path); }
    server::CommunityStore& store() { return server_.store(); }

    std::int64_t addUser(const std::string& username, const std::string& password,
                         const std::string& email = "", bool confirmed = true);
    bool confirmRegistration(const std::string& username) { return store().confirm(username); }
    // A token as a login would give it.
    std::string tokenFor(const std::string& username);
    std::int64_t addBombing(const SeedBombing& seed);
    // A picture of one colour (0xRRGGBBAA).
    static std::string solidPng(int width, int height, std::uint32_t rgba);

    // Answers GET /files/<path> with the files under folder (the content a game loads over HTTP);
    // none is served until this is called.
    void serveFiles(std::filesystem::path folder);

    // Every request that arrived, bodies included.
    std::vector<server::RecordedRequest> requests() const;
    std::vector<server::RecordedRequest> requests(server::ServerEndpoint endpoint) const;
    // Waits until that many requests have arrived in all; false when they did not within the limit.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    void clearRequests();

    // The next request of the endpoint gets the fault (several queue up in order).
    void failNext(server::ServerEndpoint endpoint, ServerFault fault);
    // Every request of the endpoint gets the fault, after any queued by failNext.
    void failEvery(server::ServerEndpoint endpoint, ServerFault fault);
    void clearFaults();
    // Lets every request that is held at this moment go on.
    void releaseHeld();

private:
    Verdict onRequest(const server::RecordedRequest& request) override;
    void stopping() override;
    std::optional<ServerFault> takeFault(server::ServerEndpoint endpoint);
    // The fault's waits, then what it does to the request.
    Verdict apply(const ServerFault& fault);
    Verdict file(const std::string& path) const;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<server::RecordedRequest> requests_;
    std::map<server::ServerEndpoint, std::deque<ServerFault>> nextFaults_;
    std::map<server::ServerEndpoint, ServerFault> everyFaults_;
    std::uint64_t releases_ = 0;
    std::filesystem::path filesDir_;
    bool stopping_ = false;
    // Last: it stops, and so stops calling the hook, before the rest goes.
    server::CommunityServer server_;
};

}  // namespace testsupport
