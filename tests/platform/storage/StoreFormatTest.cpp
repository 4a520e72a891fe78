#include <gtest/gtest.h>

#include <cmath>

#include "platform/storage/StoreFormat.h"
#include "tests/support/StoreValuePrinter.h"

using platform::StoreFormat;
using platform::StoreValue;

namespace {
std::string fileWith(const std::string& values) {
    return R"({"format":"murovant-store","version":1,"values":)" + values + "}";
}

StoreValue decodeOne(const std::string& json, std::string& error) {
    auto values = StoreFormat::decode(fileWith(R"({"k":)" + json + "}"), error);
    return values ? (*values)["k"] : StoreValue(u"(not decoded)");
}
}  // namespace

// Files written by earlier runs must still read: the stored forms are fixed.
TEST(StoreFormat, WritesEachKindInItsDocumentedForm) {
    const struct {
        StoreValue value;
        const char* json;
    } cases[] = {
        {nullptr, "null"},
        {true, "true"},
        {-2.5, "-2.5"},
        {3, "3"},
        {-1684871200.0, "-1684871200"},
        {1e300, "1e+300"},
        {-0.0, "-0.0"},
        {std::nan(""), R"({"$number":"NaN"})"},
        {-HUGE_VAL, R"({"$number":"-Infinity"})"},
        {std::u16string(u"a\0\u00e9", 3), "\"a\\u0000\u00e9\""},
        {u"\xdc00x", R"({"$units":[56320,120]})"},
        {StoreValue::List{StoreValue(), 1}, R"([{"$absent":true},1])"},
        {StoreValue::Record{{"$units", 1}}, R"({"$record":{"$units":1}})"},
        {StoreValue::Record{{"$a", 1}, {"b", 2}}, R"({"$a":1,"b":2})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoreFormat::encodeValue(c.value), c.json);
        std::string error;
        EXPECT_EQ(decodeOne(c.json, error), c.value) << c.json << ": " << error;
    }
}

TEST(StoreFormat, ReadsPlainJsonNumbersAndSkipsAbsentValues) {
    std::string error;
    EXPECT_EQ(decodeOne("12", error), StoreValue(12));
    const auto values =
        StoreFormat::decode(StoreFormat::encode({{"gone", StoreValue()}, {"kept", 1}}), error);
    ASSERT_TRUE(values) << error;
    EXPECT_EQ(values->count("gone"), 0u);
}

TEST(StoreFormat, RefusesWhatItDidNotWrite) {
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"format\":", "not JSON"},
        {fileWith(R"({"k":"\xff"})"), "not JSON"},
        {"[]", "not a store file"},
        {R"({"format":7,"version":1,"values":{}})", "not a store file"},
        {R"({"format":"murovant-store","version":1,"values":[]})", "not a store file"},
        {R"({"format":"murovant-store","version":2,"values":{}})", "unknown version 2"},
        {R"({"format":"murovant-store","values":{}})", "unknown version (none)"},
        {fileWith(R"({"list":[1,{"$nope":1}]})"), "value list[1]: unknown form \"$nope\""},
        {fileWith(R"({"r":{"a":{"$number":"nan"}}})"), "value r.a: unknown number \"nan\""},
        {fileWith(R"({"t":{"$units":[65536]}})"),
         "value t: a text unit must be a whole number from 0 to 65535"},
        {fileWith(R"({"t":{"$units":[-1]}})"), "value t: a text unit must be a whole number from 0 to 65535"},
        {fileWith(R"({"t":{"$absent":false}})"), "value t: unknown form \"$absent\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StoreFormat::decode(c.bytes, error)) << c.bytes;
        EXPECT_EQ(error, c.error) << c.bytes;
    }
}
