/*
 * Starts a community server inside the test process, sends it HTTP requests and compares status,
 * body and headers with what the game or a browser needs to read. The fixture gives its tests one
 * running server and one client. Tests that need special options, such as spot aliases or a page
 * folder, build their own server, because the options go in through the constructor before start.
 * Users and bombings are mostly seeded directly through the server object, and the answers are
 * then read back over HTTP. Bombing ids and picture addresses are taken from earlier answers or
 * seeds, so the steps inside a test depend on their order.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlNodeList.h"
#include "server/SpotAliases.h"
#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"
#include "tests/support/UploadRequest.h"

using nlohmann::json;
using platform::HttpRequest;
using platform::HttpResult;
using testsupport::CommunityTestServer;

namespace {

// The width in a PNG's header.
int pngWidth(const std::string& png) {
    // A PNG starts with an 8 byte signature, then the header chunk's length and type of 4 bytes
    // each, so the width sits at bytes 16 to 19 and the height ends at byte 23. A body too short
    // for that, such as an empty one, gives 0, which fails the width checks instead of reading
    // past the end.
    if (png.size() < 24) return 0;
    // The step through unsigned char matters where char is signed: byte 0x90 would otherwise
    // become -112 and its sign bits would spoil the other bytes of the width.
    const auto byte = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(png[i])); };
    // The bytes are stored with the highest first. A width of 400 arrives as 0, 0, 1, 144 and
    // gives 1 * 256 + 144.
    return (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
}

// GoogleTest makes a new object of this class for each TEST_F, so no user, bombing or login passes
// from one test to the next. Within a test all requests go through the same client, which the
// logout check relies on: it sends no cookie of its own and expects the session from the login to
// be known.
class CommunityServerTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so a server that can't start
    // gives one clear failure instead of one for each request.
    void SetUp() override { ASSERT_TRUE(server.start()); }

    // Sends a solid picture of 20 by 10 pixels for spot 7. An id of "0" asks for a new bombing
    // when the path is the one for bombings; another number names the bombing whose picture is to
    // be replaced or completed.
    HttpResult upload(const std::string& path, const std::string& token, const std::string& id) {
        return http.fetch(testsupport::UploadRequest::make(
            server.url(path),
            {{"auth_token", token}, {"spotId", "7"}, {"id", id}, {"hideInGallery", "false"}}, "bombing_1.png",
            testsupport::CommunityTestServer::solidPng(20, 10, 0x00FF00FF)));
    }
    HttpResult post(const std::string& path, const HttpRequest::Fields& fields) {
        return http.fetch(HttpRequest::postForm(server.url(path), fields));
    }
    // For requests that should succeed: a bad status is reported with its address, but the test
    // goes on. Parsing runs with exceptions off, so a body that is no JSON comes back as a
    // discarded value, not as a throw from this line.
    json get(const std::string& pathAndQuery) {
        const auto result = http.fetch(HttpRequest::get(server.url(pathAndQuery)));
        EXPECT_TRUE(result.ok()) << pathAndQuery << ": " << result.status;
        return json::parse(result.body, nullptr, false);
    }

    // The order of these members counts: the client is built from t, so t must be declared before
    // it. Destruction runs the other way round, so the client goes before the runtime it uses and
    // the server goes last.
    CommunityTestServer server;
    testsupport::TestRuntime t;
    testsupport::HttpTestClient http{t};
};

TEST_F(CommunityServerTest, RegistrationWaitsForConfirmationThenLoginGivesATokenAndACookie) {
    auto registration = [&](const std::string& name, const std::string& password,
                            const std::string& confirmation) {
        return json::parse(post("/api/v2/register.json", {{"user[username]", name},
                                                          {"user[password]", password},
                                                          {"user[password_confirmation]", confirmation},
                                                          {"user[email]", name + "@example.org"}})
                               .body);
    };
    // Three faults in one request: a blank name, a password of 3 characters where 6 are needed,
    // and a confirmation that differs. All three must be reported together, each under its own
    // field.
    const json refused = registration("", "abc", "abd");
    EXPECT_EQ(refused["error"]["username"], json({"can't be blank"}));
    EXPECT_EQ(refused["error"]["password"], json({"is too short (minimum is 6 characters)"}));
    EXPECT_EQ(refused["error"]["password_confirmation"], json({"doesn't match Password"}));
    EXPECT_FALSE(registration("anna", "secret1", "secret1").contains("error"));
    // Names are compared without regard to case, so "ANNA" collides with the "anna" registered
    // just before.
    EXPECT_EQ(registration("ANNA", "secret1", "secret1")["error"]["username"],
              json({"has already been taken"}));

    auto login = [&](const std::string& password) {
        return post("/login.json", {{"user[username]", "anna"}, {"user[password]", password}});
    };
    // The game tells the refusals apart by status: 401 asks to confirm the account, 406 for the
    // right name and password.
    const auto unconfirmed = login("secret1");
    EXPECT_EQ(unconfirmed.status, 401);
    EXPECT_EQ(json::parse(unconfirmed.body),
              json({{"error", "You have to confirm your account before continuing."}}));
    // The account is still unconfirmed here, yet a wrong password gets 406 and not 401. The
    // password is therefore checked first, and the request to confirm goes only to someone who
    // knows it.
    EXPECT_EQ(login("wrong!").status, 406);
    ASSERT_TRUE(server.confirmRegistration("anna"));
    EXPECT_EQ(login("wrong!").status, 406);
    // An unknown name and an absent password field get the same status as a wrong password, so the
    // answer doesn't tell which part was wrong.
    EXPECT_EQ(post("/login.json", {{"user[username]", "nobody"}, {"user[password]", "secret1"}}).status, 406);
    EXPECT_EQ(post("/login.json", {{"user[username]", "anna"}}).status, 406);

    const auto accepted = login("secret1");
    const json answer = json::parse(accepted.body);
    EXPECT_EQ(answer["user"]["username"], "anna");
    const std::string token = answer.value("token", "");
    // Fatal, because the rest of the test puts this token into its requests; with an empty one the
    // final 401 would prove nothing.
    ASSERT_EQ(token.size(), 64u);
    // Shows that the token works before logout. Without this step, the 401 at the end could come
    // from a token that never worked.
    EXPECT_TRUE(get("/api/v2/mybombings.json?auth_token=" + token).is_array());

    // Logout ends the session of the cookie and, with it, the token of that login.
    ASSERT_TRUE(http.fetch(HttpRequest::postEmpty(server.url("/logout.json"))).ok());
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json?auth_token=" + token))).status,
              401);
}

TEST_F(CommunityServerTest, RequestsThatNeedAWriterRefuseUnknownAndNullTokens) {
    server.addUser("anna", "secret1");
    // The bombing really exists, so the refusals below can only be about the token and not about
    // an unknown id.
    const auto id = std::to_string(server.addBombing({.owner = "anna"}));
    // The three cases are the text "null", an empty value and a token that was never issued. They
    // take different paths in the store: the first two are turned away before any lookup, the
    // third finds no row.
    for (const std::string token : {"null", "", "0123456789abcdef"}) {
        SCOPED_TRACE("token '" + token + "'");
        EXPECT_EQ(upload("/api/v2/bombings.json", token, "0").status, 401);
        EXPECT_EQ(upload("/api/v2/bombingUploadMixed.json", token, id).status, 401);
        EXPECT_EQ(post("/api/v2/delete/" + id + ".json", {{"auth_token", token}, {"id", id}}).status, 401);
        EXPECT_EQ(post("/api/v2/rate", {{"auth_token", token}, {"id", id}}).status, 401);
        EXPECT_EQ(
            http.fetch(HttpRequest::get(server.url("/api/v2/mybombings.json?auth_token=" + token))).status,
            401);
        // The galleries are public.
        EXPECT_EQ(get("/api/v2/bombings.json?page=1&num=12&type=latest&auth_token=" + token)["count"], 1);
    }
}

TEST_F(CommunityServerTest, OnlyItsWriterMayReplaceOrDeleteABombing) {
    server.addUser("anna", "secret1");
    server.addUser("bob", "secret2");
    const std::string anna = server.tokenFor("anna"), bob = server.tokenFor("bob");

    const json created = json::parse(upload("/api/v2/bombings.json", anna, "0").body);
    // A reply without an id gives 0 here instead of throwing, and the address check that follows
    // then fails.
    const std::string id = std::to_string(created.value("id", 0));
    // The number after "paint-" is the picture's revision. It starts at 1 with the first upload
    // and is part of the address.
    EXPECT_EQ(created["image"], "/pictures/" + id + "/original/paint-1.png");
    ASSERT_TRUE(upload("/api/v2/bombingUploadMixed.json", anna, id).ok());

    // Bob's token is valid, so these are 403 (known, but not the writer) and not 401. An id that
    // no bombing has is told apart from that with 404.
    EXPECT_EQ(upload("/api/v2/bombings.json", bob, id).status, 403);
    EXPECT_EQ(upload("/api/v2/bombingUploadMixed.json", bob, id).status, 403);
    EXPECT_EQ(post("/api/v2/delete/" + id + ".json", {{"auth_token", bob}, {"id", id}}).status, 403);
    EXPECT_EQ(post("/api/v2/delete/999.json", {{"auth_token", bob}, {"id", "999"}}).status, 404);

    // Replacing keeps the id and raises the revision from 1 to 2, so the picture gets a new
    // address and a cached copy of the old one can't be taken for it. The old address must stop
    // answering.
    const json replaced = json::parse(upload("/api/v2/bombings.json", anna, id).body);
    EXPECT_EQ(replaced["image"], "/pictures/" + id + "/original/paint-2.png");
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url(created["image"].get<std::string>()))).status, 404);
    ASSERT_TRUE(post("/api/v2/delete/" + id + ".json", {{"auth_token", anna}, {"id", id}}).ok());
    // Deleting must take away both the entry in the writer's list and the picture behind the last
    // valid address.
    EXPECT_TRUE(get("/api/v2/mybombings.json?auth_token=" + anna).empty());
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url(replaced["image"].get<std::string>()))).status, 404);
}

TEST_F(CommunityServerTest, GalleryPagesShowPublishedBombingsWithRatingsAndPicturesInThreeSizes) {
    const auto annaId = server.addUser("anna", "secret1");
    const auto bobId = server.addUser("bob", "secret2");
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    // Eight days back puts this bombing outside the "botw" listing below, while the other types
    // still show it. Creation times are set by hand so that the order doesn't depend on how fast
    // the seeding runs.
    const auto old =
        server.addBombing({.owner = "anna", .spotId = "1", .createdAtMs = now - 8LL * 24 * 3600 * 1000});
    // A picture 400 pixels wide is larger than both scaled sizes, so the three widths checked at
    // the end all differ.
    const auto rated =
        server.addBombing({.owner = "anna",
                           .spotId = "2",
                           .createdAtMs = now - 3000,
                           .paintPng = testsupport::CommunityTestServer::solidPng(400, 200, 0xFF00FFFF)});
    const auto newest = server.addBombing({.owner = "anna", .spotId = "3", .createdAtMs = now - 1000});
    server.addBombing({.owner = "anna", .published = false});
    // This gives rated 2 ratings, old 1 and newest 0. The order by rating (rated, old, newest)
    // then differs from the order by date (newest, rated, old), so a listing sorted by the wrong
    // key can't pass.
    server.store().rate(rated, annaId);
    server.store().rate(rated, bobId);
    server.store().rate(old, bobId);

    auto ids = [](const json& page) {
        std::vector<std::int64_t> found;
        for (const auto& b : page["bombings"])
            found.push_back(b["id"]);
        return found;
    };
    const std::string bob = server.tokenFor("bob");
    // Bob's token decides has_rating: he rated the first entry but not the third. The unpublished
    // bombing must not turn up in this list, although its spot is among those asked for.
    const json best = get("/api/v2/bombings.json?page=1&num=12&type=best&spot_ids=1,2,3&auth_token=" + bob);
    EXPECT_EQ(ids(best), (std::vector<std::int64_t>{rated, old, newest}));
    EXPECT_EQ(best["bombings"][0]["rateScore"], 2);
    EXPECT_EQ(best["bombings"][0]["has_rating"], true);
    EXPECT_EQ(best["bombings"][2]["has_rating"], false);
    EXPECT_EQ(best["bombings"][0]["user"]["username"], "anna");
    // The old bombing has a rating and newest has none, yet old is left out: age decides who takes
    // part, and ratings only order the rest. The token "null" is enough here.
    EXPECT_EQ(ids(get("/api/v2/bombings.json?page=1&num=12&type=botw&auth_token=null")),
              (std::vector<std::int64_t>{rated, newest}));
    EXPECT_EQ(ids(get("/api/v2/bombings.json?page=1&num=12&type=latest&spot_ids=2,3&auth_token=null")),
              (std::vector<std::int64_t>{newest, rated}));
    // Three published bombings at two to a page make two pages. The second holds one entry, the
    // oldest; "count" is the total over all pages and "pageCount" the number on this one.
    const json second = get("/api/v2/bombings.json?page=2&num=2&type=latest&auth_token=null");
    EXPECT_EQ(second["pages"], 2);
    EXPECT_EQ(second["page"], 2);
    EXPECT_EQ(second["count"], 3);
    EXPECT_EQ(second["pageCount"], 1);
    EXPECT_EQ(ids(second), (std::vector<std::int64_t>{old}));

    // The game makes the other sizes by putting "medium" or "small" in place of "original".
    std::string address = best["bombings"][0]["image"];
    // The address is used as received before the calls below change it: replace edits the string
    // in place, and 8 is the length of "original".
    const auto original = http.fetch(HttpRequest::get(server.url(address)));
    EXPECT_EQ(original.status, 200);
    EXPECT_EQ(pngWidth(original.body), 400);
    EXPECT_EQ(pngWidth(http.fetch(HttpRequest::get(
                                      server.url(address.replace(address.find("original"), 8, "medium"))))
                           .body),
              300);
    // Read again from the answer, since address now holds the medium one. The seed gave no mixed
    // picture, so this one is the server's own default, scaled like an uploaded one.
    address = best["bombings"][0]["image_mixed"];
    EXPECT_EQ(pngWidth(http.fetch(HttpRequest::get(
                                      server.url(address.replace(address.find("original"), 8, "small"))))
                           .body),
              150);
}

TEST(CommunityServerSpots, TheGalleriesListABombingByAnyIdOfItsSpot) {
    testsupport::TestRuntime t;
    CommunityTestServer::Options options;
    // The first spot has three names and the second has two. The options must be complete before
    // the server is built from them.
    options.spots.add({"wall_berlin", "1", "east_side_gallery"});
    options.spots.add({"s_bahn", "2"});
    CommunityTestServer server(options);
    ASSERT_TRUE(server.start());
    testsupport::HttpTestClient http{t};
    server.addUser("anna", "secret1");
    // Maps the spot id a bombing was stored under to the bombing's id. "unknown" belongs to no
    // spot added above.
    std::map<std::string, std::int64_t> ids;
    for (const char* spot : {"wall_berlin", "1", "east_side_gallery", "s_bahn", "unknown"})
        ids[spot] = server.addBombing({.owner = "anna", .spotId = spot});
    // Returns the stored spot ids of all bombings the filter lets through. A set is used because
    // the order is not the point here.
    const auto listed = [&](const std::string& filter) {
        const auto result = http.fetch(HttpRequest::get(server.url(
            "/api/v2/bombings.json?page=1&num=12&type=latest&spot_ids=" + filter + "&auth_token=null")));
        std::set<std::string> spots;
        const json page = json::parse(result.body);
        for (const auto& b : page["bombings"]) {
            // Each answers with the spot id it was stored under, which the game finds by id or alternative
            // id.
            EXPECT_EQ(b["id"], ids[b["spotId"].get<std::string>()]);
            spots.insert(b["spotId"].get<std::string>());
        }
        return spots;
    };
    const std::set<std::string> wall{"wall_berlin", "1", "east_side_gallery"};
    // Of "1,3,4" only "1" names a spot that was added, and it stands for the whole group, so all
    // three bombings come back, including the two stored under other names.
    EXPECT_EQ(listed("1,3,4"), wall);
    EXPECT_EQ(listed("wall_berlin"), wall);
    EXPECT_EQ(listed("2"), (std::set<std::string>{"s_bahn"}));
    // An id outside the alias groups still matches itself as plain text, while 27, which nothing
    // was stored under, adds nothing. Alone it gives an empty list, not an unfiltered one.
    EXPECT_EQ(listed("unknown,27"), (std::set<std::string>{"unknown"}));
    EXPECT_EQ(listed("27"), (std::set<std::string>{}));
}

TEST(CommunityServerSpots, TheSpotsComeFromTheGamesConfiguration) {
    std::string error;
    const auto shipped = server::SpotAliases::read(testsupport::contentDir() / "config.xml", &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_GE(shipped->spotCount(), 1u);
    // Every shipped spot is known to the galleries' filter by its number: exactly one of 1 to 27, its
    // own, among its alternative ids.
    const auto config =
        platform::XmlDocument::parse(testsupport::readFile(testsupport::contentDir() / "config.xml"));
    ASSERT_TRUE(config.ok()) << config.error();
    // Collects the numbers over all spots, so that two spots claiming the same one are noticed.
    std::set<int> numbers;
    std::vector<std::string> gallery;
    for (int n = 1; n <= 27; ++n)
        gallery.push_back(std::to_string(n));
    for (const auto& spot : config.root().children("spots").children("spot")) {
        const std::string id = spot.children("id").text();
        int found = 0;
        for (const auto& other : spot.children("alternativeIds").children("id")) {
            const std::string text = other.text();
            // The order of the conditions protects std::stoi, which throws on text without digits
            // and on numbers too large for an int. "s_bahn" stops at the digit check and "1234" at
            // the length check; "0" and "28" get through to the range check and fail there.
            const bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos &&
                                text.size() <= 2 && std::stoi(text) >= 1 && std::stoi(text) <= 27;
            if (!number) continue;
            ++found;
            // The insert reports false when the number is already in the set, which means an
            // earlier spot has it.
            EXPECT_TRUE(numbers.insert(std::stoi(text)).second) << id << ": " << text << " is taken";
        }
        EXPECT_EQ(found, 1) << id;
        // Asks the alias reader the same question as the XML walk above: a filter of all the
        // numbers 1 to 27 must let this spot through under its main id.
        EXPECT_TRUE(shipped->listed(id, gallery)) << id;
    }
    // With one number for each spot and none used twice, the set is as large as the number of
    // spots. A difference means that the reader and this loop saw different spots.
    EXPECT_EQ(numbers.size(), shipped->spotCount());

    testsupport::TestRuntime t;
    // Two ways to fail with different reasons: a file that isn't there, and one that is
    // well-formed XML but has the wrong root element.
    EXPECT_FALSE(server::SpotAliases::read(t.tempDir() / "none.xml", &error));
    EXPECT_NE(error.find("can't read"), std::string::npos) << error;
    testsupport::writeFile(t.tempDir() / "bad.xml", "<settings/>");
    EXPECT_FALSE(server::SpotAliases::read(t.tempDir() / "bad.xml", &error));
    EXPECT_NE(error.find("is no configuration"), std::string::npos) << error;
}

TEST_F(CommunityServerTest, TheWebsitePagesTheGameOpensArePlainPages) {
    // The angle brackets are there on purpose: a page that printed the name unescaped would
    // contain "<anna>" as a tag, which the loop below looks for on each page.
    server.addUser("<anna>", "secret1");
    const auto published = server.addBombing({.owner = "<anna>"});
    const auto hidden = server.addBombing({.owner = "<anna>", .published = false});
    const auto writer = server.store().user("<anna>")->id;
    // Each row is an address, its status and a text the page must hold. A hidden bombing and an id
    // that doesn't exist share status and text, so visitors can't tell them apart. The closing
    // quote in the writer's row ends the link's address, so bombing 1 isn't mistaken for bombing
    // 10.
    const struct {
        std::string path;
        int status;
        std::string holds;
    } pages[] = {
        {"/", 200, "Murovant"},
        {"/bombings/" + std::to_string(published), 200, "&lt;anna&gt;"},
        {"/bombings/" + std::to_string(hidden), 404, "not in the galleries"},
        {"/bombings/999", 404, "not in the galleries"},
        {"/writer/" + std::to_string(writer), 200, "/bombings/" + std::to_string(published) + "\""},
        {"/writer/999", 404, "No such writer"},
        {"/users/sign_up", 200, "Register in the game"},
        {"/apps/android", 200, "Android"},
        {"/apps/ios", 200, "iOS"},
        {"/community", 200, "community"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        const auto result = http.fetch(HttpRequest::get(server.url(page.path)));
        EXPECT_EQ(result.status, page.status);
        EXPECT_NE(result.body.find(page.holds), std::string::npos) << result.body;
        EXPECT_EQ(result.body.find("<anna>"), std::string::npos) << "names are escaped";
        // rfind with position 0 can match only at the very start, so this checks that the body
        // begins with the doctype. It holds for the 404 rows too: they are full pages.
        EXPECT_EQ(result.body.rfind("<!DOCTYPE html>", 0), 0u);
    }
    // The writer's unpublished bombing is not linked.
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url("/writer/" + std::to_string(writer))))
                  .body.find("/bombings/" + std::to_string(hidden) + "\""),
              std::string::npos);
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url("/nothing/here"))).status, 404);
}

}  // namespace

// The browser edition's page is served beside the server's requests, so both have one origin; nothing
// outside the page folder is reachable through it.
TEST(CommunityServerPage, ServesThePageFolderUnderPlayOnly) {
    testsupport::TestRuntime t;
    const auto page = t.tempDir() / "page";
    std::filesystem::create_directories(page);
    // The stream is a temporary that closes at the end of the statement, so the content is in the
    // file before the server starts.
    std::ofstream(page / "index.html") << "<canvas id=\"murovant\"></canvas>";
    // Placed one level above the page folder, exactly where "/play/../secret.txt" would lead if
    // the dots were followed.
    std::ofstream(t.tempDir() / "secret.txt") << "not for the page";
    CommunityTestServer::Options options;
    options.webRoot = page;
    CommunityTestServer server(options);
    ASSERT_TRUE(server.start());
    testsupport::HttpTestClient http{t};
    const auto index = http.fetch(HttpRequest::get(server.url("/play/index.html")));
    EXPECT_TRUE(index.ok());
    EXPECT_EQ(index.body, "<canvas id=\"murovant\"></canvas>");
    // The folder's own address answers with its index.html.
    EXPECT_EQ(http.fetch(HttpRequest::get(server.url("/play/"))).body, index.body);
    // The ways out are tried as plain dots, as encoded dots (%2e), with encoded slashes (%2f) and
    // with encoded backslashes (%5c), which separate folders on Windows. They get the same 404 as
    // a file that simply isn't in the folder.
    for (const char* outside :
         {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/play/x/..%2f..%2fsecret.txt",
          "/play/%5c..%5csecret.txt", "/play/missing.js"})
        EXPECT_EQ(http.fetch(HttpRequest::get(server.url(outside))).status, 404) << outside;

    // A page folder that doesn't exist must stop the start and give the reason, not lead to a
    // server that answers 404 for the whole page.
    CommunityTestServer::Options missing;
    missing.webRoot = t.tempDir() / "nothing";
    std::string error;
    EXPECT_FALSE(CommunityTestServer(missing).start(&error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
}

// The page as a browser loads it: each file with its type, compressed when the build left a ".gz"
// twin and the browser takes gzip, kept for good under a version and checked again without one.
TEST(CommunityServerPage, AnswersEachFileWithItsTypeEncodingAndCacheRule) {
    testsupport::TestRuntime t;
    const auto page = t.tempDir() / "page";
    std::filesystem::create_directories(page);
    // Only game.js and game.wasm have a ".gz" twin. The twins hold their own plain text instead of
    // real gzip data, so the body alone shows which file was sent; this also means the client must
    // not try to unpack it.
    const std::map<std::string, std::string> files = {{"index.html", "<script src=\"game.js?v=1\"></script>"},
                                                      {"game.js", "plain script"},
                                                      {"game.js.gz", "gzip script"},
                                                      {"game.wasm", "plain wasm"},
                                                      {"game.wasm.gz", "gzip wasm"},
                                                      {"game.data", "plain data"},
                                                      {"favicon.svg", "<svg/>"}};
    for (const auto& [name, bytes] : files)
        std::ofstream(page / name, std::ios::binary) << bytes;
    CommunityTestServer::Options options;
    options.webRoot = page;
    CommunityTestServer server(options);
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    // The bytes as sent: the test reads the encoding itself.
    client.set_decompress(false);

    // An empty acceptEncoding means that the test adds no such header. An empty encoding means
    // that the answer must carry no Content-Encoding, since an absent header reads as an empty
    // string.
    struct Case {
        const char* path;
        const char* acceptEncoding;
        int status;
        const char* type;
        const char* encoding;
        const char* body;
        const char* cache;
    };
    // The encoding rows cover a list that names gzip, no wish at all, gzip refused by "q=0" and
    // the wildcard "*". game.data accepts gzip but has no twin, so it goes out plain. The cache
    // rule hangs on the "?v=" query alone: with it 31536000 seconds, which is 365 days, without it
    // "no-cache".
    const Case cases[] = {
        {"/play/", "gzip", 200, "text/html; charset=utf-8", "", "<script src=\"game.js?v=1\"></script>",
         "no-cache"},
        {"/play/game.js?v=1", "gzip, deflate, br", 200, "text/javascript; charset=utf-8", "gzip",
         "gzip script", "public, max-age=31536000, immutable"},
        {"/play/game.js?v=1", "", 200, "text/javascript; charset=utf-8", "", "plain script",
         "public, max-age=31536000, immutable"},
        {"/play/game.js", "br, gzip;q=0", 200, "text/javascript; charset=utf-8", "", "plain script",
         "no-cache"},
        {"/play/game.js", "*", 200, "text/javascript; charset=utf-8", "gzip", "gzip script", "no-cache"},
        {"/play/game.wasm?v=2", "gzip", 200, "application/wasm", "gzip", "gzip wasm",
         "public, max-age=31536000, immutable"},
        {"/play/game.data?v=3", "gzip", 200, "application/octet-stream", "", "plain data",
         "public, max-age=31536000, immutable"},
        {"/play/favicon.svg", "gzip", 200, "image/svg+xml", "", "<svg/>", "no-cache"},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        if (*c.acceptEncoding) headers.emplace("Accept-Encoding", c.acceptEncoding);
        const auto res = client.Get(c.path, headers);
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.path;
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding) << c.path << " " << c.acceptEncoding;
        EXPECT_EQ(res->body, c.body) << c.path << " " << c.acceptEncoding;
        EXPECT_EQ(res->get_header_value("Cache-Control"), c.cache) << c.path;
        // Expected even for files without a twin. It tells caches between server and browser to
        // keep answers apart by Accept-Encoding, so a gzip body doesn't reach a client that can't
        // unpack it.
        EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding") << c.path;

        // A second load with the tag of the first costs no body; another encoding has another tag.
        const std::string tag = res->get_header_value("ETag");
        EXPECT_FALSE(tag.empty()) << c.path;
        // The valid tag comes second in the list, so the server has to go through all the tags
        // given and not compare the header as a whole.
        headers.emplace("If-None-Match", "\"old\", " + tag);
        const auto again = client.Get(c.path, headers);
        ASSERT_TRUE(again) << c.path;
        EXPECT_EQ(again->status, 304) << c.path;
        EXPECT_EQ(again->body, "") << c.path;
    }
    const auto plain = client.Get("/play/game.js");
    const auto gzip = client.Get("/play/game.js", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(plain && gzip);
    // If both forms shared a tag, a client holding the gzip bytes could be told 304 when it asks
    // for the plain ones.
    EXPECT_NE(plain->get_header_value("ETag"), gzip->get_header_value("ETag"));

    // Without the slash the page's relative addresses would miss its folder; the query goes along.
    for (const auto& [path, location] : std::vector<std::pair<std::string, std::string>>{
             {"/play", "/play/"}, {"/play?hardcoreMode=true&sound=1", "/play/?hardcoreMode=true&sound=1"}}) {
        // The client doesn't follow redirects unless told to, so the 301 itself can be checked. A
        // page at "/play" would look for game.js at "/game.js"; at "/play/" it finds
        // "/play/game.js".
        const auto res = client.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 301) << path;
        EXPECT_EQ(res->get_header_value("Location"), location) << path;
    }
}
