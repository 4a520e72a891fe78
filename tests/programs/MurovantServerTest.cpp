/*
 * Starts the community server's program as a child process and checks over HTTP that what it
 * stored survives a restart. ServerProcess spawns it, learns its address from the first line it
 * prints and stops it with SIGTERM. The test registers a user, logs in and uploads a picture, then
 * starts a second process on the same data folder and asks for everything again.
 */
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/server/PictureScaler.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/UploadRequest.h"

using nlohmann::json;
using platform::HttpRequest;

namespace {

// murovant-server as a child process; its first line of output names the address it listens on.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& dataDir) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        // The child has no use for the read end, which belongs to the parent.
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string data = dataDir.string();
        // The string in data has to outlive the spawn because argv only points into it, and the
        // closing nullptr marks the end of the list. The port actually used is learned from the
        // output.
        const char* argv[] = {MUROVANT_SERVER_EXE, "--port", "0", "--data", data.c_str(), nullptr};
        if (posix_spawn(&pid_, MUROVANT_SERVER_EXE, &actions, nullptr, const_cast<char* const*>(argv),
                        environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the write end; otherwise readLine would never see
        // end of file when the child fails to start or exits early, and would wait out its
        // timeout.
        close(out[1]);
        output_ = out[0];
        const std::string line = readLine();
        const auto at = line.find("http://");
        // Without an address in the line url_ stays empty, which is how a failed start reaches the
        // test.
        if (at != std::string::npos) url_ = line.substr(at);
    }
    ~ServerProcess() {
        stop();
        if (output_ >= 0) close(output_);
    }

    const std::string& url() const { return url_; }
    // SIGTERM, then the exit status.
    int stop() {
        // After a stop or a failed spawn pid_ is -1, and kill with -1 would signal every process
        // this user may signal. The check also lets the destructor call stop again.
        if (pid_ <= 0) return -1;
        kill(pid_, SIGTERM);
        int status = 0;
        // Waiting here means the old process is gone before the caller starts another on the same
        // data.
        waitpid(pid_, &status, 0);
        pid_ = -1;
        // A server ended by the signal itself gives -1, so a 0 shows that it caught SIGTERM and
        // exited normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    std::string readLine() {
        std::string line;
        char c;
        pollfd ready{output_, POLLIN, 0};
        // 30 s for the program to start, far beyond what it needs.
        while (poll(&ready, 1, 30000) == 1 && read(output_, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    std::string url_;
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
        // A missing token gives the empty default, so the ASSERT below fails and prints the reply.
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
    // Uses the token issued before the restart, not one from the new login, to show that tokens
    // are kept as well.
    const auto mine =
        http.fetch(HttpRequest::get(server.url() + "/api/v2/mybombings.json", {{"auth_token", token}}));
    ASSERT_TRUE(mine.ok()) << mine.status;
    const json list = json::parse(mine.body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["spotId"], "4");
    // The stored reply holds only a path, so it is joined to the new process's address.
    const auto stored = http.fetch(HttpRequest::get(server.url() + picture));
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, testserver::PictureScaler::solidPng(16, 8, 0x102030FF));
}

}  // namespace
