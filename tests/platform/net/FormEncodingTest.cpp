/*
 * Checks how request fields become text: appended to an address's query, percent-encoded byte by
 * byte, or left out when there are none.
 */
#include <gtest/gtest.h>

#include "platform/net/FormEncoding.h"
#include "platform/net/HttpRequest.h"

using platform::FormEncoding;
using platform::HttpRequest;

TEST(FormEncoding, QueryFieldsJoinTheAddressWhereverItsQueryStands) {
    const HttpRequest::Fields token{{"auth_token", "a&b"}};
    // The separator depends on how the address ends: "?" without a query, nothing after a trailing
    // "?" or "&", otherwise "&". A fragment stays last, and the "&" inside the value becomes %26
    // so that it cannot split the field.
    const struct {
        const char* url;
        const char* expected;
    } cases[] = {
        {"http://h/p", "http://h/p?auth_token=a%26b"},
        {"http://h/p?", "http://h/p?auth_token=a%26b"},
        {"http://h/p?page=1", "http://h/p?page=1&auth_token=a%26b"},
        {"http://h/p?page=1&", "http://h/p?page=1&auth_token=a%26b"},
        {"http://h/p?page=1#top", "http://h/p?page=1&auth_token=a%26b#top"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpRequest::get(c.url, token).url, c.expected) << c.url;
    EXPECT_EQ(HttpRequest::get("http://h/p?x=1", {}).url, "http://h/p?x=1");
}

TEST(FormEncoding, EveryByteButTheUnreservedOnesIsEscaped) {
    EXPECT_EQ(FormEncoding::percentEncode("AZaz09-._~"), "AZaz09-._~");
    // A space becomes %20, not "+", and a two-byte UTF-8 character gives two escapes.
    EXPECT_EQ(FormEncoding::percentEncode(" +&=%/?\xC3\xBC\x01"), "%20%2B%26%3D%25%2F%3F%C3%BC%01");
    EXPECT_EQ(FormEncoding::encode({{"a b", ""}, {"c", "d"}}), "a%20b=&c=d");
}

TEST(HttpRequest, AFormPostWithoutFieldsIsAnEmptyPost) {
    const auto request = HttpRequest::postForm("http://h/logout.json", {});
    EXPECT_EQ(request.method, HttpRequest::Method::Post);
    EXPECT_TRUE(request.body.empty());
    EXPECT_TRUE(request.headers.empty());
}
