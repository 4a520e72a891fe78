/*
 * Checks the readable dump that Objects::toString makes of a JSON value, in its default layout and
 * on one line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "coreLib/utils/Objects.h"

using corelib::Objects;
using nlohmann::json;

TEST(Objects, DumpsValuesReadably) {
    // By default a line break follows the comma between elements and a container ends with one. An
    // array inside an array is the exception, written on one line as in [[1, 2], 3], while an
    // array inside an object keeps its breaks. Scalars other than null are quoted, and -3.0 loses
    // its fraction.
    const struct {
        json value;
        const char* dump;
        const char* oneLine;
    } cases[] = {
        {"wall_berlin", "\"wall_berlin\"", "\"wall_berlin\""},
        {600, "\"600\"", "\"600\""},
        {0.5, "\"0.5\"", "\"0.5\""},
        {-3.0, "\"-3\"", "\"-3\""},
        {true, "\"true\"", "\"true\""},
        {nullptr, "null", "null"},
        {json::array(), "[  ]\n", "[  ]"},
        {json::array({"a", 2}), "[ \"a\", \n\"2\" ]\n", "[ \"a\", \"2\" ]"},
        {json::array({json::array({1, 2}), 3}), "[ [ \"1\", \"2\" ], \n\"3\" ]\n",
         "[ [ \"1\", \"2\" ], \"3\" ]"},
        {json::object(), "{  }\n", "{  }"},
        {json{{"id", "x"}, {"yPos", 30}}, "{ \"id\" : \"x\", \n\"yPos\" : \"30\" }\n",
         "{ \"id\" : \"x\", \"yPos\" : \"30\" }"},
        {json{{"ids", {"a", "b"}}}, "{ \"ids\" : [ \"a\", \n\"b\" ]\n }\n", "{ \"ids\" : [ \"a\", \"b\" ] }"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Objects::toString(c.value), c.dump) << c.value.dump();
        EXPECT_EQ(Objects::toString(c.value, true), c.oneLine) << c.value.dump();
    }
}
