/*
 * Runs the HTTP client over real connections to servers the tests start, and compares both the
 * result handed to the caller and the request the server recorded. Faults set on the server decide
 * how an endpoint answers. Results arrive through the runtime's loop: a test either calls fetch,
 * which returns the finished result, or calls send and turns the loop until its callback has
 * filled an optional. The time-out test moves the loop's clock by hand, so a limit of 60000 ms
 * costs no real wait.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/host/native/CurlHttpClient.h"
#include "platform/system/Settings.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/SocketTestServer.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/UploadRequest.h"

using platform::HttpRequest;
using platform::HttpResult;
using server::ServerEndpoint;
using testsupport::ServerFault;
using Outcome = HttpResult::Outcome;

namespace {

// googletest builds a new fixture for each test, so recorded requests, faults and cookies of one
// test are not seen by the next.
class CurlHttpClientTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes googletest leave out the test body, so no test runs against a
    // server that did not start.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    testsupport::CommunityTestServer server;
    testsupport::TestRuntime t;
    // Takes the runtime by name, so it must be declared after t. Members die in reverse order,
    // which ends the client before the runtime it works on.
    testsupport::HttpTestClient http{t};
};

// An answer with a status outside 2xx is still a whole answer and keeps its status and body; only
// a request without an answer ends with status 0 and an empty body.
TEST_F(CurlHttpClientTest, OutcomesFollowTheStatusAndTheConnection) {
    testsupport::CommunityTestServer stopped;
    ASSERT_TRUE(stopped.start());
    // The address is taken while the server still runs; once it is stopped, nothing listens on
    // that port.
    const std::string nobodyListens = stopped.url("/api/v2/bombings.json");
    stopped.stop();

    const std::string gallery = server.url("/api/v2/bombings.json?page=1&num=12&type=best");
    // A row without a fault gets whatever its address gives by itself: the server's own 401, or no
    // connection.
    const struct {
        const char* name;
        std::optional<ServerFault> fault;
        std::string url;
        Outcome outcome;
        int status;
        std::string body;
    } cases[] = {
        {"2xx with JSON", ServerFault::answer(201, R"({"id":17})"), gallery, Outcome::Answer, 201,
         R"({"id":17})"},
        {"2xx not JSON", ServerFault::notJson(), gallery, Outcome::Answer, 200,
         "<html><body>Maintenance</body></html>"},
        {"JSON null", ServerFault::jsonNull(), gallery, Outcome::Answer, 200, "null"},
        {"the server's own answer, late", ServerFault::delay(20), gallery, Outcome::Answer, 200,
         R"({"bombings":[],"count":0,"page":1,"pageCount":0,"pages":0})"},
        {"the server's own 401", std::nullopt, server.url("/api/v2/mybombings.json?auth_token=null"),
         Outcome::ErrorStatus, 401, R"({"error":"You need to sign in or sign up before continuing."})"},
        {"406", ServerFault::answer(406, "{}"), gallery, Outcome::ErrorStatus, 406, "{}"},
        {"500", ServerFault::answer(500, "oops", "text/plain"), gallery, Outcome::ErrorStatus, 500, "oops"},
        {"dropped connection", ServerFault::dropConnection(), gallery, Outcome::TransportFailure, 0, ""},
        {"nobody listens", std::nullopt, nobodyListens, Outcome::TransportFailure, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // failEvery lasts beyond one request, so the fault of one row has to be cleared before the
        // next row runs.
        server.clearFaults();
        // Every request, not just the next: curl repeats a request whose reused connection died silently.
        if (c.fault) server.failEvery(ServerEndpoint::Gallery, *c.fault);
        const HttpResult result = http.fetch(HttpRequest::get(c.url));
        EXPECT_EQ(result.outcome, c.outcome) << result.outcomeName();
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        // ok() is tied to the outcome and not to the presence of a body: the 406 row receives "{}"
        // but is not ok and carries an error text.
        EXPECT_EQ(result.ok(), c.outcome == Outcome::Answer);
        EXPECT_EQ(result.error.empty(), c.outcome == Outcome::Answer) << result.error;
    }
}

// Requests the client will not send are reported through the same callback as the others, with an
// outcome of their own and status 0.
TEST_F(CurlHttpClientTest, RefusedRequestsFailOnALaterTurnWithoutReachingTheNetwork) {
    // The value in the last row holds CR LF, which would begin a second header line if it went out
    // unchanged.
    const struct {
        const char* name;
        HttpRequest request;
    } cases[] = {
        {"empty address", HttpRequest::get("")},
        {"not an address", HttpRequest::postEmpty("login please")},
        {"no host", HttpRequest::get("http://")},
        {"ftp", HttpRequest::get("ftp://127.0.0.1:" + std::to_string(server.port()) + "/x")},
        {"file", HttpRequest::get("file:///etc/passwd")},
        {"header with a line break",
         HttpRequest::postRaw(server.url("/api/v2/rate"), "x", {{"X-Note", "a\r\nAuthorization: evil"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResult> result;
        const auto call = http.client().send(c.request, [&](const HttpResult& r) { result = r; });
        // The callback must not run inside send, where the caller does not have the returned call
        // yet. One turn of the loop is then enough to deliver the refusal.
        EXPECT_FALSE(result) << "completed inside send";
        t.loop().turn();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, Outcome::Refused);
        EXPECT_EQ(result->status, 0);
        EXPECT_FALSE(result->error.empty());
    }
    // The row with the header uses a good address of the running server, so a request let through
    // would be recorded here.
    EXPECT_TRUE(server.requests().empty());
}

// The login answer sets the session cookie, and the logout that follows must carry it without the
// caller doing anything.
TEST_F(CurlHttpClientTest, CookiesOfOneAnswerGoWithTheNextRequestOfTheRunOnly) {
    server.addUser("anna", "secret1");
    const auto login = http.fetch(HttpRequest::postForm(
        server.url("/login.json"), {{"user[username]", "anna"}, {"user[password]", "secret1"}}));
    ASSERT_TRUE(login.ok()) << login.body;
    const auto logout = http.fetch(HttpRequest::postEmpty(server.url("/logout.json")));
    ASSERT_TRUE(logout.ok());

    const auto sent = server.requests(ServerEndpoint::Logout);
    ASSERT_EQ(sent.size(), 1u);
    // Only the cookie's name is looked for, since the server picks the value.
    EXPECT_NE(sent[0].header("Cookie").find(std::string(server::CommunityServer::kSessionCookie) + "="),
              std::string::npos);
    // The empty POST: no body, no content type, no fields.
    EXPECT_EQ(sent[0].body, "");
    EXPECT_EQ(sent[0].header("Content-Length"), "0");
    EXPECT_FALSE(sent[0].hasHeader("Content-Type"));

    // Another run starts with an empty jar.
    testsupport::HttpTestClient otherRun{t};
    // This client shares the runtime with the first one, so a missing cookie shows that the jar
    // belongs to the client. The server has now recorded two logouts, and back() is the one sent
    // here.
    ASSERT_TRUE(otherRun.fetch(HttpRequest::postEmpty(server.url("/logout.json"))).ok());
    EXPECT_FALSE(server.requests(ServerEndpoint::Logout).back().hasHeader("Cookie"));
}

TEST_F(CurlHttpClientTest, FieldsArrivePercentEncodedInUtf8) {
    // Holds two letters outside ASCII and the characters that have a meaning of their own in a
    // form: space, &, =, + and %.
    const std::string name = "J\xC3\xB6rg & S\xC3\xB6hne=1+2 %";
    http.fetch(
        HttpRequest::postForm(server.url("/login.json"), {{"user[username]", name}, {"user[password]", ""}}));
    const auto form = server.requests(ServerEndpoint::Login).at(0);
    EXPECT_EQ(form.header("Content-Type"), "application/x-www-form-urlencoded");
    // Names are encoded like values, so [ becomes %5B. A space becomes %20 and a real plus %2B,
    // which keeps the two apart; the letter stored as the bytes C3 B6 becomes %C3%B6. A field
    // without text is still sent, with its name and the equals sign.
    EXPECT_EQ(form.body, "user%5Busername%5D=J%C3%B6rg%20%26%20S%C3%B6hne%3D1%2B2%20%25&user%5Bpassword%5D=");
    EXPECT_EQ(form.field("user[username]"), name);

    http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json?v=7"), {{"auth_token", "a b"}}));
    const auto query = server.requests(ServerEndpoint::MyBombings).at(0);
    // The address already has a query, so the field is joined to it with & and the part already
    // there stays as it was.
    EXPECT_EQ(query.query, "v=7&auth_token=a%20b");
    EXPECT_EQ(query.queryField("auth_token"), "a b");
}

TEST_F(CurlHttpClientTest, ARawMultipartBodyArrivesByteForByte) {
    // Past 1 MB curl would otherwise wait for "100 Continue"; every byte value occurs.
    std::string file(1200 * 1024, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 bytes(7);
    for (char& c : file)
        c = static_cast<char>(bytes());
    const HttpRequest::Fields fields{
        {"auth_token", "t"}, {"username", "J\xC3\xB6rg"}, {"spotId", "3"}, {"id", "0"}};
    // Built separately from the request below, as the yardstick for what the server receives.
    const std::string body = testsupport::UploadRequest::body(fields, "bombing_1.png", file);
    server.failNext(ServerEndpoint::UploadPaint, ServerFault::answer(200, R"({"id":17})"));

    const auto result = http.fetch(
        testsupport::UploadRequest::make(server.url("/api/v2/bombings.json"), fields, "bombing_1.png", file));
    EXPECT_EQ(result.body, R"({"id":17})");

    const auto sent = server.requests(ServerEndpoint::UploadPaint).at(0);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print more than a megabyte of binary
    // data on a mismatch.
    EXPECT_TRUE(sent.body == body);
    EXPECT_FALSE(sent.hasHeader("Expect"));
    EXPECT_EQ(sent.header("Content-Type"), "multipart/form-data; boundary=abcdefghijklmnopqrstuvwxyabcdefg");
    EXPECT_EQ(sent.header("Cache-Control"), "no-cache");
    ASSERT_NE(sent.part("Filedata"), nullptr);
    // The part ends with a CR LF after the file's own bytes, and the comparison includes it.
    EXPECT_TRUE(sent.part("Filedata")->bytes == file + "\r\n");
    EXPECT_EQ(sent.part("Filedata")->filename, "bombing_1.png");
    EXPECT_EQ(sent.field("username"), "J\xC3\xB6rg");
    // This field is not among those passed in; UploadRequest adds it.
    EXPECT_EQ(sent.field("Upload"), "Submit Query");
}

TEST_F(CurlHttpClientTest, ADroppedRequestNeverCompletes) {
    // Held answers wait for releaseHeld, so both requests are surely still running when one of
    // them is dropped.
    server.failEvery(ServerEndpoint::Gallery, ServerFault::held());
    std::optional<HttpResult> kept, dropped;
    auto keptCall = http.client().send(HttpRequest::get(server.url("/api/v2/bombings.json?page=1")),
                                       [&](const HttpResult& r) { kept = r; });
    auto droppedCall = http.client().send(HttpRequest::get(server.url("/api/v2/bombings.json?page=2")),
                                          [&](const HttpResult& r) { dropped = r; });
    // Waits until both requests have reached the server, so that the drop hits one already under
    // way and not one yet to be sent.
    ASSERT_TRUE(http.turnUntil([&] { return server.requests().size() == 2; }));

    droppedCall.drop();
    t.loop().turn();
    // Of the two running requests only the kept one is left after the drop, before any answer has
    // come.
    EXPECT_EQ(http.client().runningCount(), 1u);
    server.releaseHeld();
    ASSERT_TRUE(http.turnUntil([&] { return kept.has_value(); }));
    EXPECT_TRUE(kept->ok());
    EXPECT_FALSE(dropped);

    // A completion already queued is dropped too.
    std::optional<HttpResult> refused;
    auto refusedCall = http.client().send(HttpRequest::get(""), [&](const HttpResult& r) { refused = r; });
    // The refusal is waiting for the next turn at this point, so the drop has to take back a
    // completion and not a transfer.
    refusedCall.drop();
    t.loop().turn();
    EXPECT_FALSE(refused);
}

TEST_F(CurlHttpClientTest, TheLogNamesMethodPathStatusAndFailureButNoSecret) {
    // The password, query, answer body and header value all contain the same marker word, so one
    // search of the log covers the four of them.
    server.addUser("anna", "pw-SECRET");
    const auto login =
        http.fetch(HttpRequest::postForm(server.url("/login.json?from=QUERYSECRET"),
                                         {{"user[username]", "anna"}, {"user[password]", "pw-SECRET"}}));
    const std::string token = nlohmann::json::parse(login.body).value("token", "");
    // An empty string is found in any text, so an empty token would make the search below fail for
    // the wrong reason. The cookie is checked likewise.
    ASSERT_FALSE(token.empty());
    http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json"), {{"auth_token", token}}));
    server.failEvery(ServerEndpoint::Rate, ServerFault::answer(500, "BODYSECRET"));
    http.fetch(HttpRequest::postRaw(server.url("/api/v2/rate"), "x", {{"X-Token", "HEADERSECRET"}}));

    const auto& log = t.log();
    EXPECT_TRUE(log.contains("POST /login.json"));
    EXPECT_TRUE(log.contains("GET /api/v2/mybombings.json -> 200"));
    // An error status is logged as a failure with its number; the body of the answer must stay
    // out.
    EXPECT_TRUE(log.contains("POST /api/v2/rate failed: error status, status 500"));
    const std::string cookie = server.requests(ServerEndpoint::MyBombings).at(0).header("Cookie");
    ASSERT_FALSE(cookie.empty());
    for (const std::string& secret :
         std::vector<std::string>{"SECRET", token, cookie.substr(cookie.find('=') + 1)})
        for (const auto& record : log.records())
            EXPECT_EQ(record.message.find(secret), std::string::npos) << record.message;
}

}  // namespace

TEST_F(CurlHttpClientTest, AReaderOfPiecesGetsA2xxBodyInOrderBeforeTheCompletion) {
    std::string file(3 * 1024 * 1024, '\0');
    // The pattern shifts by one with each block of 4096 bytes: byte 0 is 0 and byte 4096 is 1.
    // Neighbouring blocks that changed places would therefore show.
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<char>(i * 7 + i / 4096);
    testsupport::writeFile(t.tempDir() / "files" / "track.wav", file);
    server.serveFiles(t.tempDir() / "files");

    const struct {
        const char* path;
        bool ok;
    } cases[] = {{"/files/track.wav", true}, {"/files/missing.wav", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string pieces;
        int count = 0;
        std::optional<HttpResult> result;
        HttpRequest request = HttpRequest::get(server.url(c.path));
        // append copies the bytes at once, so nothing here depends on how long the view stays
        // valid.
        request.onChunk = [&](std::string_view bytes) {
            EXPECT_FALSE(result) << "a piece after the completion";
            pieces.append(bytes);
            ++count;
        };
        auto call = http.client().send(std::move(request), [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(http.turnUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->ok(), c.ok);
        if (c.ok) {
            EXPECT_GT(count, 0);
            // The pieces come first and whatever the result still holds comes after them; together
            // they must give the file once, with no byte missing or doubled.
            EXPECT_TRUE(pieces + result->body == file);
        } else {
            EXPECT_EQ(count, 0);  // an error answer's body goes with the completion only
            EXPECT_EQ(result->status, 404);
        }
    }
}

namespace {

// A client on its own runtime, with the settings given.
struct SettingsClient {
    explicit SettingsClient(const std::map<std::string, std::string>& values) : settings(of(values)) {}
    // Static, because it runs in the initializer list before any member exists.
    static platform::Settings of(const std::map<std::string, std::string>& values) {
        platform::Settings made;
        for (const auto& [key, value] : values)
            made.set(key, value);
        return made;
    }
    // Members are built in the order of declaration. http takes the runtime and the address of
    // settings, so both must stand above it and outlive it.
    platform::Settings settings;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t, &settings};
};

}  // namespace

// The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999.
TEST_F(CurlHttpClientTest, AnAnswerPastItsCapFailsWhetherOrNotItAnnouncesItsLength) {
    testsupport::SocketTestServer unannounced;
    // There is no Content-Length, so the body ends where the connection closes and the client can
    // learn its size only by counting.
    unannounced.setAnswer("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(1000, 'u'));
    const std::string gallery = server.url("/api/v2/bombings.json");
    const struct {
        const char* name;
        std::string url;
        std::optional<ServerFault> fault;
        std::size_t cap;
        bool streamed;
        bool fits;
    } cases[] = {
        {"announced, at the cap", gallery, ServerFault::answer(200, std::string(1000, 'a')), 1000, false,
         true},
        {"announced, past the cap", gallery, ServerFault::answer(200, std::string(1000, 'a')), 999, false,
         false},
        {"an error answer past the cap", gallery, ServerFault::answer(500, std::string(1000, 'e')), 999,
         false, false},
        {"streamed, past the cap", gallery, ServerFault::answer(200, std::string(1000, 's')), 999, true,
         false},
        {"unannounced, at the cap", unannounced.url(), std::nullopt, 1000, false, true},
        {"unannounced, past the cap", unannounced.url(), std::nullopt, 999, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) server.failNext(ServerEndpoint::Gallery, *c.fault);
        HttpRequest request = HttpRequest::get(c.url);
        request.maxAnswerBytes = c.cap;
        std::size_t chunked = 0;
        if (c.streamed) request.onChunk = [&](std::string_view bytes) { chunked += bytes.size(); };
        std::optional<HttpResult> result;
        const auto call = http.client().send(std::move(request), [&](const HttpResult& r) { result = r; });
        ASSERT_TRUE(http.turnUntil([&] {
            // This server answers when it is served, so the call belongs in the waiting loop. The
            // time-out test below makes no such call, and its server stays silent.
            unannounced.serve();
            return result.has_value();
        }));
        if (c.fits) {
            EXPECT_NE(result->outcome, Outcome::TransportFailure) << result->error;
            EXPECT_EQ(result->body.size(), 1000u);
        } else {
            // Going past the cap outweighs the status: the row with a 500 ends as a transport
            // failure too, not as an error status.
            EXPECT_EQ(result->outcome, Outcome::TransportFailure);
            EXPECT_EQ(result->error, "the answer is larger than the limit of 999 bytes");
            // A reader of pieces may have received part of the body before the failure, but no
            // more than the cap allows.
            EXPECT_LE(chunked, 999u);
        }
    }
}

TEST_F(CurlHttpClientTest, ARequestWithoutNewsTimesOutOnTheRunLoopsClock) {
    testsupport::SocketTestServer stalled;  // takes the connection, never answers
    // Zero and text that is no number fall back to the default of 60000 ms, the same as leaving
    // the setting out.
    for (const auto& [setting, ms] : std::vector<std::pair<std::string, double>>{
             {"", 60000}, {"5000", 5000}, {"0", 60000}, {"a minute", 60000}}) {
        SCOPED_TRACE(setting);
        // Each row has its own runtime, so the clock moved by one row does not count for the next.
        SettingsClient run(setting.empty()
                               ? std::map<std::string, std::string>{}
                               : std::map<std::string, std::string>{{"http.requestTimeoutMs", setting}});
        EXPECT_EQ(run.http.client().requestTimeoutMs(), ms);
        std::optional<HttpResult> result;
        const auto call = run.http.client().send(HttpRequest::get(stalled.url("/api/v2/bombings.json")),
                                                 [&](const HttpResult& r) { result = r; });
        // Stops one millisecond short, at 4999 for a limit of 5000, so the next step of 1 lands
        // exactly on the limit.
        run.t.loop().advance(ms - 1);
        EXPECT_FALSE(result);
        run.t.loop().advance(1);
        run.t.loop().turn();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->outcome, Outcome::TransportFailure);
        EXPECT_EQ(result->error, "no answer within " + platform::formatNumber(ms) + " ms (timed out)");
        EXPECT_EQ(run.http.client().runningCount(), 0u);
    }

    // An answer that comes before the time-out is not touched by it.
    server.failNext(ServerEndpoint::Gallery, ServerFault::delay(30));
    const auto answered = http.fetch(HttpRequest::get(server.url("/api/v2/bombings.json")));
    EXPECT_TRUE(answered.ok());
    // Moves the clock on by the full default once the request is done, so a timer left behind
    // would go off here.
    t.loop().advance(60000);
}
