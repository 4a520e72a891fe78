/*
 * Sends extreme page numbers and sizes to the gallery query, first on a server without bombings
 * and then on one with three, and checks the same four fields of each answer. The table holds what
 * three bombings give; with none, the page number is expected unchanged and the counts become 0.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/CommunityTestServer.h"
#include "tests/support/HttpTestClient.h"

using nlohmann::json;
using platform::HttpRequest;
using testsupport::CommunityTestServer;

namespace {

// Page numbers and sizes come from anyone's query: whatever they are, the answer is a page and the
// server stays up.
TEST(GalleryPaging, AnyPageAndSizeFromTheQueryGivesAPage) {
    struct Case {
        const char* query;
        std::int64_t page;
        std::int64_t pages;
        std::size_t shown;
    };
    // With three bombings, num=2 makes two pages, and page=2 shows the one left over. Values below
    // 1 count as 1, so page=0&num=0 gives page 1 of 3 with one bombing, while a page past the end
    // keeps its number and shows nothing.
    const Case cases[] = {
        {"page=184467440737095517&num=100", 184467440737095517, 1, 0},
        {"page=999999999999999999&num=1", 999999999999999999, 3, 0},
        {"page=-999999999999999999&num=2", 1, 2, 2},
        {"page=3&num=1", 3, 3, 1},
        {"page=4&num=1", 4, 3, 0},
        {"page=2&num=2", 2, 2, 1},
        {"page=0&num=0", 1, 3, 1},
        {"page=1&num=999999999999999999", 1, 1, 3},
        // Beyond 18 digits a number is not read at all.
        {"page=99999999999999999999&num=99999999999999999999", 1, 1, 3},
    };
    for (const bool empty : {true, false}) {
        testsupport::TestRuntime t;
        CommunityTestServer server;
        ASSERT_TRUE(server.start());
        testsupport::HttpTestClient http{t};
        if (!empty) {
            server.addUser("anna", "secret1");
            for (int i = 0; i < 3; ++i)
                server.addBombing({.owner = "anna"});
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.query) + (empty ? " (no bombings)" : ""));
            const auto result = http.fetch(
                HttpRequest::get(server.url("/api/v2/bombings.json?type=latest&" + std::string(c.query))));
            ASSERT_EQ(result.status, 200);
            const json page = json::parse(result.body, nullptr, false);
            EXPECT_EQ(page["page"], c.page);
            EXPECT_EQ(page["pages"], empty ? 0 : c.pages);
            EXPECT_EQ(page["bombings"].size(), empty ? 0 : c.shown);
            // pageCount is the number of bombings on this page, not the number of pages.
            EXPECT_EQ(page["pageCount"], empty ? 0 : c.shown);
        }
    }
}

}  // namespace
