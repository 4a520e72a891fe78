#include "tests/load/CommunityClient.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace testload {

namespace {

CommunityClient::Answer answerOf(const httplib::Result& result) {
    if (!result) return {};
    return {result->status, result->body};
}

std::string encode(const std::string& text) {
    return httplib::detail::encode_query_param(text);
}

}  // namespace

CommunityClient::CommunityClient(const std::string& url, std::string token)
    : http_(std::make_unique<httplib::Client>(url)), token_(std::move(token)) {
    http_->set_keep_alive(true);
    // A form goes out as headers and body in two writes; Nagle would hold the body for the server's
    // delayed ACK (40 ms). The game's client sends without delay too.
    http_->set_tcp_nodelay(true);
    http_->set_connection_timeout(10);
    // Generous: under load an upload may wait its turn, but a stalled server must still end a run.
    http_->set_read_timeout(60);
    http_->set_write_timeout(60);
}

CommunityClient::~CommunityClient() = default;

CommunityClient::Answer CommunityClient::postForm(const std::string& path, const std::string& body) {
    return answerOf(http_->Post(path, body, "application/x-www-form-urlencoded"));
}

CommunityClient::Answer CommunityClient::registerUser(const std::string& username,
                                                      const std::string& password) {
    return postForm("/api/v2/register.json", "user[username]=" + encode(username) +
                                                 "&user[password]=" + encode(password) +
                                                 "&user[password_confirmation]=" + encode(password) +
                                                 "&user[email]=" + encode(username + "@example.org"));
}

CommunityClient::Answer CommunityClient::login(const std::string& username, const std::string& password) {
    auto answer =
        postForm("/login.json", "user[username]=" + encode(username) + "&user[password]=" + encode(password));
    const auto body = nlohmann::json::parse(answer.body, nullptr, false);
    if (answer.ok() && body.is_object() && body.contains("token") && body["token"].is_string())
        token_ = body["token"];
    return answer;
}

CommunityClient::Answer CommunityClient::logout() {
    auto answer = postForm("/logout.json", "auth_token=" + encode(token_));
    token_.clear();
    return answer;
}

CommunityClient::Answer CommunityClient::upload(const std::string& path, std::int64_t id,
                                                const std::string& png, bool hidden) {
    const httplib::MultipartFormDataItems items{
        {"auth_token", token_, "", ""},
        {"spotId", "1", "", ""},
        {"id", std::to_string(id), "", ""},
        {"hideInGallery", hidden ? "true" : "false", "", ""},
        {"Filedata", png, "bombing.png", "application/octet-stream"},
    };
    return answerOf(http_->Post(path, items));
}

CommunityClient::Answer CommunityClient::uploadPaint(std::int64_t id, const std::string& png, bool hidden) {
    return upload("/api/v2/bombings.json", id, png, hidden);
}

CommunityClient::Answer CommunityClient::uploadMixed(std::int64_t id, const std::string& png) {
    return upload("/api/v2/bombingUploadMixed.json", id, png, false);
}

CommunityClient::Answer CommunityClient::remove(std::int64_t id) {
    const std::string number = std::to_string(id);
    return postForm("/api/v2/delete/" + number + ".json", "auth_token=" + encode(token_) + "&id=" + number);
}

CommunityClient::Answer CommunityClient::gallery(const std::string& type, int page) {
    return get(
        "/api/v2/bombings.json?page=" + std::to_string(page) + "&num=12&type=" + type +
        "&spot_ids=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27&auth_token=" +
        (token_.empty() ? "null" : token_));
}

CommunityClient::Answer CommunityClient::myBombings() {
    return get("/api/v2/mybombings.json?auth_token=" + encode(token_));
}

CommunityClient::Answer CommunityClient::get(const std::string& path) {
    return answerOf(http_->Get(path));
}

}  // namespace testload
