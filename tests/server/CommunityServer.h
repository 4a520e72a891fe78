#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/server/CommunityStore.h"
#include "tests/server/RecordedRequest.h"
#include "tests/server/ServerEndpoint.h"
#include "tests/server/ServerFault.h"
#include "tests/server/SpotAliases.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testserver {

// The community server on 127.0.0.1: every request the game makes, answered in the forms the game
// reads, on the server's own threads. For tests it records every request, takes seeded users and
// bombings, and fails requests on demand; every method may be called from any thread.
class CommunityServer {
public:
    struct Options {
        // Where the database and the pictures live; empty: a temporary folder, removed with the server
        // (its accounts get cheap password hashes).
        std::filesystem::path dataDir;
        // True: new accounts may log in at once; false: they wait for confirmRegistration.
        bool confirmRegistrations = false;
        // 0: a free port.
        int port = 0;
        // Gets "METHOD /path STATUS" for every answer (no query: it may hold a token).
        std::function<void(const std::string&)> accessLog;
        // Not empty: the files of this folder (the browser edition's page) are served under /play/,
        // so the game's page and the server share one origin.
        std::filesystem::path webRoot;
        // Keeps every request, bodies included, for requests(): what tests read. A server that runs
        // for long (the program players run) turns it off, or its memory grows with every request.
        bool recordRequests = true;
        // How long a login's token lets its writer in.
        std::chrono::milliseconds tokenLifetime = CommunityStore::kTokenLifetime;
        // The ids of the game's spots, by which the galleries' spot filter lists bombings.
        SpotAliases spots;
        // Gets every request as it arrived (the program's test switch); called on the server's threads.
        std::function<void(const RecordedRequest&)> requestLog;
    };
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

    static constexpr const char* kSessionCookie = "_murovant_session";

    explicit CommunityServer(Options options);
    CommunityServer() : CommunityServer(Options{}) {}
    ~CommunityServer();
    CommunityServer(const CommunityServer&) = delete;
    CommunityServer& operator=(const CommunityServer&) = delete;

    // Opens the data and starts listening; false, with the reason, when either fails.
    bool start(std::string* error = nullptr);
    // Lets held requests go and waits for the server's threads.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string url(const std::string& path = "") const;

    CommunityStore& store() { return *store_; }
    std::int64_t addUser(const std::string& username, const std::string& password,
                         const std::string& email = "", bool confirmed = true);
    bool confirmRegistration(const std::string& username) { return store_->confirm(username); }
    // A token as a login would give it.
    std::string tokenFor(const std::string& username);
    std::int64_t addBombing(const SeedBombing& seed);

    // Tests only: answers GET /files/<path> with the files under folder (the content a game loads
    // over HTTP); none is served until this is called.
    void serveFiles(std::filesystem::path folder);

    // What arrived, when the options record requests; else nothing.
    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requests(ServerEndpoint endpoint) const;
    // Waits until that many requests have arrived in all; false when they did not within the limit.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
    void clearRequests();

    // The next request of the endpoint gets the fault (several queue up in order).
    void failNext(ServerEndpoint endpoint, ServerFault fault);
    // Every request of the endpoint gets the fault, after any queued by failNext.
    void failEvery(ServerEndpoint endpoint, ServerFault fault);
    void clearFaults();
    // Lets every request that is held at this moment go on.
    void releaseHeld();

private:
    void route(ServerEndpoint endpoint, const httplib::Request& req, httplib::Response& res);
    RecordedRequest record(ServerEndpoint endpoint, const httplib::Request& req) const;
    std::optional<ServerFault> takeFault(ServerEndpoint endpoint);
    // False when the fault has answered (or dropped) the request itself.
    bool applyFault(const ServerFault& fault, const httplib::Request& req, httplib::Response& res);
    void answer(ServerEndpoint endpoint, const RecordedRequest& rec, const httplib::Request& req,
                httplib::Response& res);

    void login(const RecordedRequest& rec, httplib::Response& res);
    void logout(const RecordedRequest& rec, httplib::Response& res);
    void registerUser(const RecordedRequest& rec, httplib::Response& res);
    void upload(const RecordedRequest& rec, CommunityStore::Picture picture, httplib::Response& res);
    void deleteBombing(const RecordedRequest& rec, std::int64_t id, httplib::Response& res);
    void rate(const RecordedRequest& rec, httplib::Response& res);
    void gallery(const RecordedRequest& rec, httplib::Response& res);
    void myBombings(const RecordedRequest& rec, httplib::Response& res);
    void picture(const httplib::Request& req, httplib::Response& res);
    void file(const httplib::Request& req, httplib::Response& res);
    void website(const httplib::Request& req, httplib::Response& res);

    // The user of the request's auth_token; answers 401 itself when there is none.
    std::optional<CommunityStore::User> authorise(const std::string& token, httplib::Response& res);
    // The bombing as the game reads it; has_rating tells whether the viewer (0: nobody) rated it.
    nlohmann::json bombingJson(const CommunityStore::Bombing& bombing, std::int64_t viewerId);

    Options options_;
    std::filesystem::path tempDir_;
    std::unique_ptr<CommunityStore> store_;
    std::unique_ptr<httplib::Server> http_;
    std::thread listener_;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<RecordedRequest> requests_;
    std::map<ServerEndpoint, std::deque<ServerFault>> nextFaults_;
    std::map<ServerEndpoint, ServerFault> everyFaults_;
    std::uint64_t releases_ = 0;
    std::filesystem::path filesDir_;
    bool stopping_ = false;
};

}  // namespace testserver
