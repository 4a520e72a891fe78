#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/load/ServerProcess.h"
#include "tests/server/PictureScaler.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/UploadRequest.h"

using nlohmann::json;
using platform::HttpRequest;

namespace {

// The program players run, on its own data folder.
class ServerProcess : public testload::ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataDir)
        : testload::ServerProcess(MUROVANT_SERVER_EXE, dataDir) {}
};

TEST(MurovantServer, KeepsAccountsTokensAndBombingsAcrossARestart) {
    testsupport::TestRuntime t;
    const auto data = t.tempDir() / "community";
    std::string token, picture;
    {
        ServerProcess server(data);
        ASSERT_FALSE(server.url().empty());
        testsupport::HttpTestClient http{t};
        const auto registered = http.fetch(HttpRequest::postForm(server.url() + "/api/v2/register.json",
                                                                 {{"user[username]", "anna"},
                                                                  {"user[password]", "secret1"},
                                                                  {"user[password_confirmation]", "secret1"},
                                                                  {"user[email]", "anna@example.org"}}));
        ASSERT_TRUE(registered.ok());
        EXPECT_FALSE(json::parse(registered.body).contains("error")) << registered.body;
        const auto login = http.fetch(HttpRequest::postForm(
            server.url() + "/login.json", {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
        token = json::parse(login.body).value("token", "");
        ASSERT_FALSE(token.empty()) << login.body;
        const auto uploaded = http.fetch(testsupport::UploadRequest::make(
            server.url() + "/api/v2/bombings.json", {{"auth_token", token}, {"spotId", "4"}, {"id", "0"}},
            "bombing_1.png", testserver::PictureScaler::solidPng(16, 8, 0x102030FF)));
        picture = json::parse(uploaded.body).value("image", "");
        ASSERT_FALSE(picture.empty()) << uploaded.body;
        EXPECT_EQ(server.stop(), 0);
    }

    ServerProcess server(data);
    ASSERT_FALSE(server.url().empty());
    testsupport::HttpTestClient http{t};
    const auto login = http.fetch(HttpRequest::postForm(
        server.url() + "/login.json", {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
    EXPECT_FALSE(json::parse(login.body).value("token", "").empty()) << login.body;
    const auto mine =
        http.fetch(HttpRequest::get(server.url() + "/api/v2/mybombings.json", {{"auth_token", token}}));
    ASSERT_TRUE(mine.ok()) << mine.status;
    const json list = json::parse(mine.body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["spotId"], "4");
    const auto stored = http.fetch(HttpRequest::get(server.url() + picture));
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, testserver::PictureScaler::solidPng(16, 8, 0x102030FF));
}

}  // namespace
