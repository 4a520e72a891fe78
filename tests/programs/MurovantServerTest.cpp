/*
 * Runs the server program as a separate process and drives it over HTTP to check what a whole
 * process must keep: data across a restart, the refusal of a taken port, and the optional record
 * of requests. Each test declares its TestRuntime first, so it outlives the servers and clients
 * built after it, and takes its data folders from its temporary directory. An empty url() is how
 * the tests see that a server did not come up; line() then gives the text it reported. The value
 * of stop() is compared as the exit status, 0 after a normal run and 1 after a refused start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/load/ServerProcess.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/UploadRequest.h"

using nlohmann::json;
using platform::HttpRequest;

namespace {

// The program under test, on a free port unless one is given.
class ServerProcess : public testload::ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> more = {},
                           int port = 0)
        : testload::ServerProcess(MUROVANT_SERVER_EXE, dataDir, std::move(more), port) {}
};

// The picture's address and the token are kept outside the inner block, because they are what the
// second process is asked about. The block ends the first process before another one opens the
// same folder.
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
        // The id "0" asks for a new bombing. The token goes along as an ordinary form field next
        // to the file.
        const auto uploaded = http.fetch(testsupport::UploadRequest::make(
            server.url() + "/api/v2/bombings.json", {{"auth_token", token}, {"spotId", "4"}, {"id", "0"}},
            "bombing_1.png", testsupport::CommunityTestServer::solidPng(16, 8, 0x102030FF)));
        // The answer gives a path without host or port. That matters later: the second process may
        // listen on another free port, so the path is joined to the new url.
        picture = json::parse(uploaded.body).value("image", "");
        ASSERT_FALSE(picture.empty()) << uploaded.body;
        EXPECT_EQ(server.stop(), 0);
    }

    ServerProcess server(data);
    ASSERT_FALSE(server.url().empty());
    testsupport::HttpTestClient http{t};
    // A fresh login shows that the account and its password survived, apart from the token issued
    // earlier.
    const auto login = http.fetch(HttpRequest::postForm(
        server.url() + "/login.json", {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
    EXPECT_FALSE(json::parse(login.body).value("token", "").empty()) << login.body;
    // This sends the token of the first process, not the one from the login just made, so it
    // passes only if tokens are kept across the restart.
    const auto mine =
        http.fetch(HttpRequest::get(server.url() + "/api/v2/mybombings.json", {{"auth_token", token}}));
    ASSERT_TRUE(mine.ok()) << mine.status;
    const json list = json::parse(mine.body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["spotId"], "4");
    const auto stored = http.fetch(HttpRequest::get(server.url() + picture));
    EXPECT_EQ(stored.status, 200);
    // The same arguments give the same PNG, so the stored original must come back byte for byte,
    // not merely as a picture that looks alike.
    EXPECT_EQ(stored.body, testsupport::CommunityTestServer::solidPng(16, 8, 0x102030FF));
}

TEST(MurovantServer, APortInUseIsRefused) {
    testsupport::TestRuntime t;
    ServerProcess first(t.tempDir() / "first");
    ASSERT_FALSE(first.url().empty()) << first.line();
    // The second server has its own data folder, so the port is all the two share and the refusal
    // can come from nothing else. The empty list only fills the place before the port argument.
    ServerProcess second(t.tempDir() / "second", {}, first.port());
    EXPECT_TRUE(second.url().empty());
    EXPECT_NE(second.line().find("cannot listen on 127.0.0.1 port " + std::to_string(first.port())),
              std::string::npos)
        << second.line();
    EXPECT_EQ(second.stop(), 1);
    EXPECT_EQ(first.stop(), 0);
}

// The test switch: every request as a line of JSON, passwords and tokens masked.
TEST(MurovantServer, RecordsTheRequestsItGetsOnlyWhenAsked) {
    testsupport::TestRuntime t;
    const auto record = t.tempDir() / "requests.jsonl";
    // The record is placed beside the community folder, not in it, and its path is handed over as
    // an extra program argument.
    ServerProcess server(t.tempDir() / "community", {"--record-requests", record.string()});
    ASSERT_FALSE(server.url().empty()) << server.line();
    testsupport::HttpTestClient http{t};
    http.fetch(HttpRequest::postForm(server.url() + "/api/v2/register.json",
                                     {{"user[username]", "anna"},
                                      {"user[password]", "secret1"},
                                      {"user[password_confirmation]", "secret1"},
                                      {"user[email]", "anna@example.org"}}));
    const auto login = http.fetch(HttpRequest::postForm(
        server.url() + "/login.json", {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
    const std::string token = json::parse(login.body).value("token", "");
    http.fetch(testsupport::UploadRequest::make(
        server.url() + "/api/v2/bombings.json",
        {{"auth_token", token}, {"spotId", "wall_berlin"}, {"id", "0"}}, "bombing_1.png",
        testsupport::CommunityTestServer::solidPng(16, 8, 0x102030FF)));
    http.fetch(HttpRequest::get(server.url() + "/api/v2/bombings.json?page=1&type=latest&auth_token=null"));
    // The server is stopped before the record is read, so no line can still be on its way to the
    // file.
    ASSERT_EQ(server.stop(), 0);

    std::vector<json> lines;
    std::istringstream in(testsupport::readFile(record));
    for (std::string line; std::getline(in, line);)
        lines.push_back(json::parse(line));
    // One line for each request in the order sent: register, login, upload, list. The indexes 0, 2
    // and 3 below rely on that order.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["path"], "/api/v2/register.json");
    EXPECT_EQ(lines[0]["fields"]["user[username]"], "anna");
    EXPECT_EQ(lines[0]["fields"]["user[password]"], "<secret>");
    EXPECT_EQ(lines[0]["fields"]["user[password_confirmation]"], "<secret>");
    EXPECT_EQ(lines[2]["method"], "POST");
    EXPECT_EQ(lines[2]["fields"]["auth_token"], "<secret>");
    EXPECT_EQ(lines[2]["fields"]["spotId"], "wall_berlin");
    EXPECT_EQ(lines[2]["files"]["Filedata"]["filename"], "bombing_1.png");
    EXPECT_EQ(lines[3]["query"]["auth_token"], "null") << "no token is no secret";
    EXPECT_EQ(lines[3]["query"]["type"], "latest");
    // The checks above look at single fields; this searches the whole text, so a token or password
    // that slipped into any other place, such as the login's line, is found too.
    EXPECT_EQ(testsupport::readFile(record).find(token), std::string::npos);
    EXPECT_EQ(testsupport::readFile(record).find("secret1"), std::string::npos);
}

}  // namespace
