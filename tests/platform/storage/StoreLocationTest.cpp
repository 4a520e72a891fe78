#include <gtest/gtest.h>

#include "platform/storage/StoreLocation.h"

using platform::StoreLocation;

TEST(StoreLocation, NormalisesThePath) {
    const struct {
        const char* name;
        const char* path;
        const char* key;
    } cases[] = {
        {"Murovant", "/", "/Murovant"},
        {"Murovant", "", "/Murovant"},
        {"a.b-c_9", "//x/y/", "/x/y/a.b-c_9"},
        {"s", "game.v2/..a", "/game.v2/..a/s"},
    };
    for (const auto& c : cases) {
        const auto location = StoreLocation::of(c.name, c.path);
        ASSERT_TRUE(location) << c.name << " at " << c.path;
        EXPECT_EQ(location->key(), c.key);
    }
}

TEST(StoreLocation, RefusesWhatCouldLeaveTheRoot) {
    const struct {
        std::string name;
        std::string path;
    } cases[] = {
        {"", "/"},         {".", "/"},     {"..", "/"},     {"a/b", "/"},
        {"a b", "/"},      {"a\\b", "/"},  {"~", "/"},      {std::string("a\0b", 3), "/"},
        {"\xc3\xa9", "/"}, {"s", "/../x"}, {"s", "/a/./b"}, {"s", "/a/.."},
        {"s", "C:\\x"},    {"s", "/a%2F"}, {"s", "/tmp\n"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(StoreLocation::of(c.name, c.path, &error)) << c.name << " at " << c.path;
        EXPECT_NE(error.find("not allowed"), std::string::npos) << error;
    }
}
