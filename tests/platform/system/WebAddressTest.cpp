#include <gtest/gtest.h>

#include "platform/system/WebAddress.h"

using platform::WebAddress;

TEST(WebAddress, ResolvesLinksAgainstTheWebsite) {
    const struct {
        const char* link;
        const char* base;
        const char* resolved;
    } cases[] = {
        {"/writer/12", "https://murovant.example", "https://murovant.example/writer/12"},
        {"/users/sign_up", "http://127.0.0.1:8765/", "http://127.0.0.1:8765/users/sign_up"},
        {"/users/sign_up", "https://murovant.example/app/index.html?x=1",
         "https://murovant.example/users/sign_up"},
        {"  /writer/3\n", "https://murovant.example", "https://murovant.example/writer/3"},
        {"writer/3", "https://murovant.example/app/index.html", "https://murovant.example/app/writer/3"},
        {"writer/3", "https://murovant.example", "https://murovant.example/writer/3"},
        {"//cdn.example/x", "https://murovant.example/a", "https://cdn.example/x"},
        {"?page=2", "https://murovant.example/hall?page=1#top", "https://murovant.example/hall?page=2"},
        {"#top", "https://murovant.example/hall?page=1#end", "https://murovant.example/hall?page=1#top"},
        {"https://other.example/a", "https://murovant.example", "https://other.example/a"},
        {"javascript:alert(1)", "https://murovant.example", "javascript:alert(1)"},
        {"/writer/12", "", ""},
        {"/writer/12", "file:///srv/site", ""},
        {"https://other.example/a", "", "https://other.example/a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebAddress::resolve(c.link, c.base), c.resolved) << c.link << " against " << c.base;
}

TEST(WebAddress, OnlyHttpAndHttpsAreWebAddresses) {
    for (const char* yes : {"http://a", "HTTPS://murovant.example/x", "Http://127.0.0.1:8765"})
        EXPECT_TRUE(WebAddress::isWeb(yes)) << yes;
    for (const char* no : {"http://", "file:///etc/passwd", "javascript:alert(1)", "/writer/1", "",
                           " http://a", "httpx://a", "ftp://a"})
        EXPECT_FALSE(WebAddress::isWeb(no)) << no;
}

TEST(WebAddress, TheHostOfAnAddressLeavesOutUserAndPort) {
    const struct {
        const char *address, *host;
    } cases[] = {{"http://127.0.0.1:8765", "127.0.0.1"},
                 {"https://www.murovant.example/bombings/3?x=1#top", "www.murovant.example"},
                 {"http://writer:secret@murovant.example:80/", "murovant.example"},
                 {"http://[::1]:8080/x", "[::1]"},
                 {"http://murovant.example?q=a:b", "murovant.example"},
                 {"murovant.example", ""},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(WebAddress::host(c.address), c.host) << c.address;
}
