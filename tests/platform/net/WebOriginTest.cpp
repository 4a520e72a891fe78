/*
 * Checks how WebOrigin cuts the origin out of a web address, moves an address to another origin
 * and recognises loopback hosts. The tests are tables of plain strings, with an empty result
 * standing for "no origin".
 */
#include <gtest/gtest.h>

#include "platform/net/WebOrigin.h"

using platform::WebOrigin;

TEST(WebOriginTest, TheOriginIsSchemeHostAndPortOfAWebAddressOnly) {
    // The origin keeps its spelling, capitals included, and ends before the first slash, question
    // mark or hash after the host. A missing host, a user part or another scheme gives no origin
    // at all.
    const struct {
        const char* address;
        const char* origin;
    } cases[] = {
        {"http://127.0.0.1:8765/api/v2/bombings.json?page=1", "http://127.0.0.1:8765"},
        {"HTTPS://Murovant.example", "HTTPS://Murovant.example"},
        {"https://murovant.example?x=1", "https://murovant.example"},
        {"http://[::1]:9000#top", "http://[::1]:9000"},
        {"/api/v2/rate", ""},
        {"", ""},
        {"ftp://murovant.example/", ""},
        {"http:///path", ""},
        {"http://:8765/path", ""},
        {"http://user@evil.example/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(WebOrigin::of(c.address), c.origin);
    }
    EXPECT_TRUE(WebOrigin::isOrigin("http://127.0.0.1:9000"));
    // An origin has to be the whole text: even one trailing slash disqualifies it, as does a
    // missing scheme.
    for (const char* text : {"", "http://127.0.0.1:9000/", "http://127.0.0.1:9000?a", "127.0.0.1:9000"})
        EXPECT_FALSE(WebOrigin::isOrigin(text)) << text;
}

TEST(WebOriginTest, MovingKeepsPathAndQueryAndPrefixesAnythingElse) {
    const std::string to = "http://localhost:9001";
    // The %ID% placeholder must come through untouched, neither decoded nor escaped.
    EXPECT_EQ(WebOrigin::moveTo("http://127.0.0.1:8765/api/v2/delete/%ID%.json", to),
              "http://localhost:9001/api/v2/delete/%ID%.json");
    // With no path the query follows the new port directly; no slash is put in.
    EXPECT_EQ(WebOrigin::moveTo("https://murovant.example?page=%PAGE%", to),
              "http://localhost:9001?page=%PAGE%");
    EXPECT_EQ(WebOrigin::moveTo("/login.json", to), "http://localhost:9001/login.json");
    EXPECT_EQ(WebOrigin::moveTo("", to), to);
}

TEST(WebOriginTest, LoopbackAddressesAreThoseOfThisMachine) {
    for (const char* local : {"http://127.0.0.1:8765", "http://127.0.0.1:8765/writer/3", "https://LocalHost/",
                              "http://127.1.2.3", "http://[::1]:9000/"})
        EXPECT_TRUE(WebOrigin::isLoopback(local)) << local;
    // Near misses: a longer name that starts with localhost, [::10] which starts like [::1], and a
    // file address with localhost in its path.
    for (const char* other : {"https://murovant.example", "http://localhost.example.org", "http://128.0.0.1",
                              "/writer/3", "", "http://[::10]/", "file:///localhost"})
        EXPECT_FALSE(WebOrigin::isLoopback(other)) << other;
}
