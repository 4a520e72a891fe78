#include "server/CommunityServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <strings.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "server/ConnectionPool.h"
#include "server/MultipartBody.h"
#include "server/PageFiles.h"
#include "server/PictureScaler.h"
#include "server/ServerSecrets.h"
#include "server/WebsitePages.h"

namespace server {

namespace {

using nlohmann::json;
using Store = CommunityStore;

// httplib reads a multipart body into parts and keeps no raw bytes; under this name the content type
// waits out the reading, so the body arrives whole and is split here.
constexpr const char* kHiddenContentType = "X-Community-Multipart-Type";
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr int kMaxPageSize = 100;

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string formatTime(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

// A whole number of at most 18 digits; none for anything else.
std::optional<std::int64_t> parseNumber(const std::string& text) {
    if (text.empty() || text.size() > 18) return std::nullopt;
    size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
        return std::nullopt;
    return std::strtoll(text.c_str(), nullptr, 10);
}

RecordedRequest::Pairs decodeForm(const std::string& text) {
    RecordedRequest::Pairs pairs;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        auto end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        if (!item.empty()) {
            const auto equals = item.find('=');
            pairs.emplace_back(httplib::detail::decode_url(item.substr(0, equals), true),
                               equals == std::string::npos
                                   ? std::string()
                                   : httplib::detail::decode_url(item.substr(equals + 1), true));
        }
        start = end + 1;
    }
    return pairs;
}

std::string cookieValue(const std::string& header, const std::string& name) {
    size_t start = 0;
    while (start < header.size()) {
        auto end = header.find(';', start);
        if (end == std::string::npos) end = header.size();
        auto item = header.substr(start, end - start);
        item.erase(0, item.find_first_not_of(' '));
        if (item.compare(0, name.size() + 1, name + "=") == 0) return item.substr(name.size() + 1);
        start = end + 1;
    }
    return {};
}

void sendJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    // Texts the client sent in broken UTF-8 come back with replacement characters, never as a failure.
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

void sendError(httplib::Response& res, int status, const std::string& message) {
    sendJson(res, status, json{{"error", message}});
}

bool truthy(const std::string& text) {
    return text == "true" || text == "1";
}

// A hidden bombing's addresses end in its picture's key, which only its writer's answers carry: the
// writer's blackbook shows it, the public cannot guess it.
std::string picturePath(const Store::Bombing& b, Store::Picture picture) {
    const bool paint = picture == Store::Picture::Paint;
    const std::string key = b.details.published ? "" : "-" + (paint ? b.paintKey : b.mixedKey);
    return "/pictures/" + std::to_string(b.id) + "/original/" + Store::pictureName(picture) + "-" +
           std::to_string(paint ? b.paintRevision : b.mixedRevision) + key + ".png";
}

// The process's IPv4 sockets whose local end is on localPort, as {descriptor, peer port}; the peer
// port of a listening socket is 0. httplib hides its sockets, so they are found among the descriptors.
std::vector<std::pair<int, int>> socketsOn(int localPort) {
    std::vector<std::pair<int, int>> found;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 ||
            local.ss_family != AF_INET ||
            ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port) != localPort)
            continue;
        const bool connected = getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) == 0;
        found.emplace_back(fd, connected ? ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port) : 0);
    }
    return found;
}

// Ends, without an answer, the server's connections on localPort whose client uses remotePort (0: every
// one).
void shutDownConnections(int localPort, int remotePort) {
    for (const auto& [fd, peer] : socketsOn(localPort))
        if (peer != 0 && (remotePort == 0 || peer == remotePort)) ::shutdown(fd, SHUT_RDWR);
}

}  // namespace

CommunityServer::CommunityServer(Options options) : options_(std::move(options)) {
    if (options_.dataDir.empty()) {
        std::random_device rd;
        tempDir_ = std::filesystem::temp_directory_path() / ("murovant-server-" + std::to_string(rd()));
        options_.dataDir = tempDir_;
    }
    const int iterations =
        tempDir_.empty() ? ServerSecrets::kIterations : ServerSecrets::kThrowawayIterations;
    store_ = std::make_unique<CommunityStore>(options_.dataDir, iterations, options_.tokenLifetime);
}

CommunityServer::~CommunityServer() {
    stop();
    if (!tempDir_.empty()) {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(tempDir_, ignored);
    }
}

std::string CommunityServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool CommunityServer::start(std::string* error) {
    if (http_) return true;
    if (!store_->open(error)) return false;
    http_ = std::make_unique<httplib::Server>();
    auto& http = *http_;
    http.set_payload_max_length(64 * 1024 * 1024);
    // Headers and body go out in two writes; Nagle would hold the second for the client's delayed ACK.
    http.set_tcp_nodelay(true);
    // A connection holds its worker for its whole life, slow reads included (each read may take up to
    // the read time-out of 5 s): workers are made as connections come, so slow clients can never take
    // every worker, up to a number far beyond what the descriptor limit lets in.
    http.new_task_queue = [] { return new ConnectionPool(8, 512, std::chrono::seconds(30)); };
    // httplib's default, SO_REUSEPORT, would let a second server share a port in use and split the
    // requests between two databases; SO_REUSEADDR alone only lets a restart take its port back.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    std::error_code notFolder;
    if (!options_.webRoot.empty() && !std::filesystem::is_directory(options_.webRoot, notFolder)) {
        if (error) *error = "the page folder " + options_.webRoot.string() + " is not a folder";
        http_.reset();
        return false;
    }
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
        if (req.is_multipart_form_data()) {
            // The request is httplib's own, not const; only its view of the content type changes.
            auto& headers = const_cast<httplib::Headers&>(req.headers);
            const auto type = headers.find("Content-Type");
            headers.emplace(kHiddenContentType, type->second);
            headers.erase(type);
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    auto on = [this](ServerEndpoint endpoint) {
        return [this, endpoint](const httplib::Request& req, httplib::Response& res) {
            route(endpoint, req, res);
        };
    };
    http.Post(R"(/login\.json)", on(ServerEndpoint::Login));
    http.Post(R"(/logout\.json)", on(ServerEndpoint::Logout));
    http.Post(R"(/api/v2/register\.json)", on(ServerEndpoint::Register));
    http.Post(R"(/api/v2/bombings\.json)", on(ServerEndpoint::UploadPaint));
    http.Post(R"(/api/v2/bombingUploadMixed\.json)", on(ServerEndpoint::UploadMixed));
    http.Post(R"(/api/v2/delete/(-?\d{1,18})\.json)", on(ServerEndpoint::Delete));
    http.Post(R"(/api/v2/rate)", on(ServerEndpoint::Rate));
    http.Get(R"(/api/v2/bombings\.json)", on(ServerEndpoint::Gallery));
    http.Get(R"(/api/v2/mybombings\.json)", on(ServerEndpoint::MyBombings));
    http.Get(
        R"(/pictures/(\d{1,18})/(original|medium|small)/(paint|mixed)-(\d{1,9})(?:-([0-9a-f]{32}))?\.png)",
        on(ServerEndpoint::Picture));
    http.Get(R"(/files/(.+))", on(ServerEndpoint::File));
    if (!options_.webRoot.empty()) PageFiles(options_.webRoot).install(http);
    http.Get(R"(/|/bombings/\d{1,18}|/writer/\d{1,18}|/users/sign_up|/apps/(android|ios)|/community)",
             on(ServerEndpoint::Website));
    http.Get(".*", on(ServerEndpoint::Unknown));
    http.Post(".*", on(ServerEndpoint::Unknown));
    http.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (options_.accessLog)
            options_.accessLog(req.method + " " + req.path + " " + std::to_string(res.status));
    });

    port_ = options_.port == 0 ? http.bind_to_any_port("127.0.0.1")
                               : (http.bind_to_port("127.0.0.1", options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        if (error)
            *error = "cannot listen on 127.0.0.1 port " + std::to_string(options_.port) + ": " +
                     std::strerror(errno);
        http_.reset();
        port_ = 0;
        return false;
    }
    // httplib listens with a backlog of 5: the SYNs of a burst of connections beyond it are dropped,
    // and each of those clients waits a second or more for its retry.
    for (const auto& [fd, peer] : socketsOn(port_))
        if (peer == 0) ::listen(fd, SOMAXCONN);
    std::atomic<bool> listenerEnded{false};
    listener_ = std::thread([this, &listenerEnded] {
        http_->listen_after_bind();
        listenerEnded = true;
    });
    // httplib's stop() does nothing until its loop runs: a stop right after start would never end.
    while (!http_->is_running() && !listenerEnded)
        std::this_thread::yield();
    if (!http_->is_running()) {
        listener_.join();
        http_.reset();
        if (error) *error = "the server did not start listening";
        return false;
    }
    return true;
}

void CommunityServer::stop() {
    if (!http_) return;
    if (options_.hook) options_.hook->stopping();
    http_->stop();
    // Idle keep-alive connections would hold httplib's threads for seconds more.
    shutDownConnections(port_, 0);
    if (listener_.joinable()) listener_.join();
    http_.reset();
}

RecordedRequest CommunityServer::record(ServerEndpoint endpoint, const httplib::Request& req) const {
    RecordedRequest rec;
    rec.endpoint = endpoint;
    rec.method = req.method;
    rec.path = req.path;
    const auto question = req.target.find('?');
    if (question != std::string::npos) rec.query = req.target.substr(question + 1);
    rec.queryFields = decodeForm(rec.query);
    std::string multipartType;
    for (const auto& [name, value] : req.headers) {
        // httplib adds the connection's addresses as headers of its own.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT")
            continue;
        if (name == kHiddenContentType) {
            multipartType = value;
            rec.headers.emplace_back("Content-Type", value);
        } else {
            rec.headers.emplace_back(name, value);
        }
    }
    rec.body = req.body;
    if (!multipartType.empty()) {
        if (auto parts = MultipartBody::parse(req.body, MultipartBody::boundaryOf(multipartType)))
            rec.parts = std::move(*parts);
    } else if (strncasecmp(rec.header("Content-Type").c_str(), "application/x-www-form-urlencoded", 33) ==
               0) {
        rec.formFields = decodeForm(req.body);
    }
    return rec;
}

bool CommunityServer::applyHook(const RecordedRequest& rec, const httplib::Request& req,
                                httplib::Response& res) {
    const auto verdict = options_.hook->onRequest(rec);
    switch (verdict.kind) {
        case RequestHook::Verdict::Kind::Serve:
            return true;
        case RequestHook::Verdict::Kind::Drop:
            shutDownConnections(req.local_port, req.remote_port);
            return false;
        case RequestHook::Verdict::Kind::Answer:
            res.status = verdict.status;
            res.set_content(verdict.body, verdict.contentType);
            return false;
    }
    return true;
}

void CommunityServer::route(ServerEndpoint endpoint, const httplib::Request& req, httplib::Response& res) {
    const RecordedRequest rec = record(endpoint, req);
    if (options_.requestLog) options_.requestLog(rec);
    if (options_.hook && !applyHook(rec, req, res)) return;
    answer(endpoint, rec, req, res);
}

void CommunityServer::answer(ServerEndpoint endpoint, const RecordedRequest& rec, const httplib::Request& req,
                             httplib::Response& res) {
    switch (endpoint) {
        case ServerEndpoint::Login:
            return login(rec, res);
        case ServerEndpoint::Logout:
            return logout(rec, res);
        case ServerEndpoint::Register:
            return registerUser(rec, res);
        case ServerEndpoint::UploadPaint:
            return upload(rec, Store::Picture::Paint, res);
        case ServerEndpoint::UploadMixed:
            return upload(rec, Store::Picture::Mixed, res);
        case ServerEndpoint::Delete:
            return deleteBombing(rec, std::strtoll(req.matches[1].str().c_str(), nullptr, 10), res);
        case ServerEndpoint::Rate:
            return rate(rec, res);
        case ServerEndpoint::Gallery:
            return gallery(rec, res);
        case ServerEndpoint::MyBombings:
            return myBombings(rec, res);
        case ServerEndpoint::Picture:
            return picture(req, res);
        case ServerEndpoint::Website:
            return website(req, res);
        // Files are served only by a hook (tests stand in for a content address with it).
        case ServerEndpoint::File:
        case ServerEndpoint::Unknown:
            return sendError(res, 404, "Not found");
    }
}

std::optional<CommunityStore::User> CommunityServer::authorise(const std::string& token,
                                                               httplib::Response& res) {
    auto user = store_->userForToken(token);
    if (!user) sendError(res, 401, "You need to sign in or sign up before continuing.");
    return user;
}

nlohmann::json CommunityServer::bombingJson(const CommunityStore::Bombing& b, std::int64_t viewerId) {
    return json{
        {"id", b.id},
        {"image", picturePath(b, Store::Picture::Paint)},
        // Until its composite arrives a bombing shows its paint layer in both places.
        {"image_mixed", picturePath(b, b.mixedRevision > 0 ? Store::Picture::Mixed : Store::Picture::Paint)},
        {"spotId", b.details.spotId},
        {"title", b.details.title},
        {"created_at", formatTime(b.createdAtMs)},
        // Every rating counts one point, so the score is the number of ratings.
        {"rateScore", b.numberOfRates},
        {"number_of_rates", b.numberOfRates},
        {"rating_average", b.numberOfRates > 0 ? 1.0 : 0.0},
        {"has_rating", viewerId != 0 && store_->hasRated(b.id, viewerId)},
        {"published", b.details.published},
        {"username", b.username},
        {"user_id", b.userId},
        {"user", {{"id", b.userId}, {"username", b.username}}},
    };
}

void CommunityServer::login(const RecordedRequest& rec, httplib::Response& res) {
    if (!rec.hasField("user[username]") || !rec.hasField("user[password]"))
        return sendError(res, 406, "user[username] and user[password] are required");
    Store::User user;
    switch (store_->checkLogin(rec.field("user[username]"), rec.field("user[password]"), &user)) {
        // The game tells these two apart by status alone: 406 asks for the right name and password,
        // 401 also to confirm the account.
        case Store::LoginCheck::Refused:
            return sendError(res, 406, "Invalid username or password.");
        case Store::LoginCheck::Unconfirmed:
            return sendError(res, 401, "You have to confirm your account before continuing.");
        case Store::LoginCheck::Accepted:
            break;
    }
    const std::string token = store_->issueToken(user.id);
    const std::string session = store_->openSession(user.id, token);
    res.set_header("Set-Cookie",
                   std::string(kSessionCookie) + "=" + session + "; Path=/; HttpOnly; SameSite=Lax");
    sendJson(res, 200,
             json{{"token", token},
                  {"user", {{"id", user.id}, {"username", user.username}, {"email", user.email}}}});
}

void CommunityServer::logout(const RecordedRequest& rec, httplib::Response& res) {
    store_->closeSession(cookieValue(rec.header("Cookie"), kSessionCookie));
    // The game's logout carries only the cookie; a client without it may name its token.
    store_->revokeToken(rec.hasField("auth_token") ? rec.field("auth_token") : rec.queryField("auth_token"));
    res.set_header("Set-Cookie", std::string(kSessionCookie) + "=; Path=/; Max-Age=0");
    sendJson(res, 200, json::object());
}

void CommunityServer::registerUser(const RecordedRequest& rec, httplib::Response& res) {
    std::int64_t id = 0;
    const auto errors =
        store_->registerUser({rec.field("user[username]"), rec.field("user[email]"),
                              rec.field("user[password]"), rec.field("user[password_confirmation]")},
                             options_.confirmRegistrations, &id);
    // Refused fields are an answer, not a failure: the game lists them beside the form.
    if (!errors.empty()) return sendJson(res, 200, json{{"error", errors}});
    sendJson(res, 200, json{{"user", {{"id", id}, {"username", rec.field("user[username]")}}}});
}

void CommunityServer::upload(const RecordedRequest& rec, CommunityStore::Picture kind,
                             httplib::Response& res) {
    const auto user = authorise(rec.field("auth_token"), res);
    if (!user) return;
    const auto* file = rec.part("Filedata");
    if (!file) return sendJson(res, 200, json{{"error", "Filedata is missing"}});
    std::string png = file->bytes;
    // The game ends the file in one CRLF more than the form asks for; a PNG never ends in one.
    if (png.size() >= 2 && png.compare(png.size() - 2, 2, "\r\n") == 0) png.resize(png.size() - 2);
    std::string problem;
    const auto sizes = PictureScaler::scale(png, &problem);
    if (!sizes) return sendJson(res, 200, json{{"error", problem}});

    std::int64_t id = std::max<std::int64_t>(0, parseNumber(rec.field("id")).value_or(0));
    if (id > 0 || kind == Store::Picture::Mixed) {
        const auto existing = store_->bombing(id);
        if (!existing) return sendError(res, 404, "Bombing not found");
        if (existing->userId != user->id) return sendError(res, 403, "Only its writer may change a bombing");
    }
    std::optional<Store::Details> details;
    if (kind == Store::Picture::Paint) {
        const std::string spotId = rec.field("spotId");
        if (spotId.empty()) return sendJson(res, 200, json{{"error", "spotId is missing"}});
        details = Store::Details{spotId, rec.field("title"), truthy(rec.field("isApp")),
                                 truthy(rec.field("is_hardcore")), !truthy(rec.field("hideInGallery"))};
    }
    if (id == 0)
        id = store_->createBombing(user->id, *details, nowMs(), *sizes);
    else if (!store_->storePicture(id, kind, *sizes, details))
        id = 0;
    // A delete may have come in between: the bombing is read again, not assumed.
    const auto stored = id == 0 ? std::nullopt : store_->bombing(id);
    if (!stored) return sendError(res, 500, "The picture could not be stored");
    sendJson(res, 200, bombingJson(*stored, user->id));
}

void CommunityServer::deleteBombing(const RecordedRequest& rec, std::int64_t id, httplib::Response& res) {
    const auto user = authorise(rec.field("auth_token"), res);
    if (!user) return;
    const auto existing = store_->bombing(id);
    if (!existing) return sendError(res, 404, "Bombing not found");
    if (existing->userId != user->id) return sendError(res, 403, "Only its writer may delete a bombing");
    store_->deleteBombing(id);
    sendJson(res, 200, json{{"id", id}});
}

void CommunityServer::rate(const RecordedRequest& rec, httplib::Response& res) {
    const auto user = authorise(rec.field("auth_token"), res);
    if (!user) return;
    const auto existing = store_->bombing(parseNumber(rec.field("id")).value_or(0));
    // A hidden bombing is seen only by its writer, so only they can reach it to rate it.
    if (!existing || (!existing->details.published && existing->userId != user->id))
        return sendError(res, 404, "Bombing not found");
    store_->rate(existing->id, user->id);
    const auto rated = store_->bombing(existing->id);
    if (!rated) return sendError(res, 404, "Bombing not found");
    sendJson(res, 200, bombingJson(*rated, user->id));
}

void CommunityServer::gallery(const RecordedRequest& rec, httplib::Response& res) {
    const std::string type = rec.queryField("type").empty() ? "latest" : rec.queryField("type");
    if (type != "best" && type != "latest" && type != "random" && type != "botd" && type != "botw")
        return sendError(res, 400, "Unknown gallery type");
    const std::int64_t page = std::max<std::int64_t>(1, parseNumber(rec.queryField("page")).value_or(1));
    const std::int64_t num =
        std::clamp<std::int64_t>(parseNumber(rec.queryField("num")).value_or(12), 1, kMaxPageSize);
    // The gallery is public: without a valid token it is shown to nobody in particular.
    const auto viewer = store_->userForToken(rec.queryField("auth_token"));

    std::vector<std::string> spotIds;
    const std::string spotList = rec.queryField("spot_ids");
    for (size_t start = 0; !spotList.empty() && start <= spotList.size();) {
        auto end = spotList.find(',', start);
        if (end == std::string::npos) end = spotList.size();
        if (end > start) spotIds.push_back(spotList.substr(start, end - start));
        start = end + 1;
    }
    const std::int64_t since = type == "botd" ? nowMs() - kDayMs : type == "botw" ? nowMs() - 7 * kDayMs : 0;
    std::vector<Store::Bombing> shown;
    for (auto& b : store_->galleryBombings()) {
        if (b.createdAtMs < since) continue;
        if (!spotIds.empty() && !options_.spots.listed(b.details.spotId, spotIds)) continue;
        shown.push_back(std::move(b));
    }
    if (type == "random") {
        std::shuffle(shown.begin(), shown.end(), std::mt19937(std::random_device{}()));
    } else if (type != "latest") {
        std::stable_sort(shown.begin(), shown.end(),
                         [](const auto& a, const auto& b) { return a.numberOfRates > b.numberOfRates; });
    }
    const auto count = static_cast<std::int64_t>(shown.size());
    json bombings = json::array();
    // The page may have 18 digits: past the last page the window is empty, so (page - 1) * num is only
    // formed when it lies within the list.
    const std::int64_t first = page - 1 <= count / num ? (page - 1) * num : count;
    for (std::int64_t i = first; i < std::min(count, first + num); ++i)
        bombings.push_back(bombingJson(shown[static_cast<size_t>(i)], viewer ? viewer->id : 0));
    sendJson(res, 200,
             json{{"pages", (count + num - 1) / num},
                  {"page", page},
                  {"count", count},
                  {"pageCount", bombings.size()},
                  {"bombings", bombings}});
}

void CommunityServer::myBombings(const RecordedRequest& rec, httplib::Response& res) {
    const auto user = authorise(rec.queryField("auth_token"), res);
    if (!user) return;
    json list = json::array();
    for (const auto& b : store_->bombingsOf(user->id))
        list.push_back(bombingJson(b, user->id));
    sendJson(res, 200, list);
}

void CommunityServer::picture(const httplib::Request& req, httplib::Response& res) {
    const std::string size = req.matches[2].str();
    const auto file =
        store_->pictureFile(std::strtoll(req.matches[1].str().c_str(), nullptr, 10),
                            req.matches[3].str() == "paint" ? Store::Picture::Paint : Store::Picture::Mixed,
                            size == "medium"  ? Store::Size::Medium
                            : size == "small" ? Store::Size::Small
                                              : Store::Size::Original,
                            std::atoi(req.matches[4].str().c_str()), req.matches[5].str());
    std::string bytes;
    if (file) {
        std::ifstream in(*file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (!file || bytes.empty()) return sendError(res, 404, "Not found");
    res.status = 200;
    res.set_content(bytes, "image/png");
}

void CommunityServer::website(const httplib::Request& req, httplib::Response& res) {
    const auto page = WebsitePages(*store_).page(req.path, !options_.webRoot.empty());
    if (!page) return sendError(res, 404, "Not found");
    res.status = page->status;
    res.set_content(page->html, "text/html; charset=utf-8");
}

}  // namespace server
