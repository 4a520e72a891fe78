#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "server/CommunityStore.h"
#include "server/RecordedRequest.h"
#include "server/RequestHook.h"
#include "server/ServerEndpoint.h"
#include "server/SpotAliases.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The community server on 127.0.0.1: every request the game makes, answered in the forms the game
// reads, on the server's own threads; every method may be called from any thread.
class CommunityServer {
public:
    struct Options {
        // Where the database and the pictures live; empty: a temporary folder, removed with the server
        // (its accounts get cheap password hashes).
        std::filesystem::path dataDir;
        // True: new accounts may log in at once; false: they wait for CommunityStore::confirm.
        bool confirmRegistrations = false;
        // 0: a free port.
        int port = 0;
        // Gets "METHOD /path STATUS" for every answer (no query: it may hold a token).
        std::function<void(const std::string&)> accessLog;
        // Not empty: the files of this folder (the browser edition's page) are served under /play/,
        // so the game's page and the server share one origin.
        std::filesystem::path webRoot;
        // How long a login's token lets its writer in.
        std::chrono::milliseconds tokenLifetime = CommunityStore::kTokenLifetime;
        // The ids of the game's spots, by which the galleries' spot filter lists bombings.
        SpotAliases spots;
        // Gets every request as it arrived (the program's test switch); called on the server's threads.
        std::function<void(const RecordedRequest&)> requestLog;
        // Not owned; when set, it outlives the server. Sees every request after requestLog.
        RequestHook* hook = nullptr;
    };

    static constexpr const char* kSessionCookie = "_murovant_session";

    explicit CommunityServer(Options options);
    CommunityServer() : CommunityServer(Options{}) {}
    ~CommunityServer();
    CommunityServer(const CommunityServer&) = delete;
    CommunityServer& operator=(const CommunityServer&) = delete;

    // Opens the data and starts listening; false, with the reason, when either fails.
    bool start(std::string* error = nullptr);
    // Tells the hook to stop waiting and waits for the server's threads.
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string url(const std::string& path = "") const;

    CommunityStore& store() { return *store_; }

private:
    void route(ServerEndpoint endpoint, const httplib::Request& req, httplib::Response& res);
    RecordedRequest record(ServerEndpoint endpoint, const httplib::Request& req) const;
    // False when the hook has answered (or dropped) the request itself.
    bool applyHook(const RecordedRequest& rec, const httplib::Request& req, httplib::Response& res);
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
};

}  // namespace server
