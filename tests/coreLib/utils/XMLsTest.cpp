/*
 * Checks how XMLs reads strings, numbers and flags from XML nodes, and how it follows a path of
 * child names. The tests share one parsed sample document or wrap a text in a small element.
 * Throughout, a default replaces an absent node, not a present one whose text is empty or
 * unreadable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "coreLib/utils/XMLs.h"
#include "platform/xml/XmlDocument.h"

using corelib::XMLs;
using platform::XmlDocument;
using platform::XmlNode;

namespace {

// An element holding the text; the node keeps its document alive.
XmlNode valueOf(const std::string& text) {
    return XmlDocument::parse("<v>" + text + "</v>").root();
}

// Parsed once, on the first call, and then shared by the tests, which only read it.
const XmlDocument& spot() {
    static const XmlDocument doc = XmlDocument::parse(R"(
        <spot>
            <id>wall_berlin</id>
            <image></image>
            <timeLimit>30.7</timeLimit>
            <alternativeIds><id>wall</id></alternativeIds>
            <imagePosition x="12" y="-3" width="abc"/>
            <a><b><c>deep</c></b><b><c>second</c></b></a>
        </spot>)");
    return doc;
}

}  // namespace

TEST(XMLs, AbsentNodesGiveTheDefault) {
    const XmlNode missing = spot().root().child("missing");
    EXPECT_EQ(XMLs::str(missing), "");
    EXPECT_EQ(XMLs::str(missing, "fallback"), "fallback");
    EXPECT_EQ(XMLs::num(missing), 0);
    EXPECT_EQ(XMLs::num(missing, 0.5), 0.5);
    EXPECT_EQ(XMLs::getInt(missing), 0);
    EXPECT_EQ(XMLs::getInt(missing, 600), 600);
    EXPECT_FALSE(XMLs::getBool(missing));
    EXPECT_TRUE(XMLs::getBool(missing, true));
    EXPECT_EQ(XMLs::getInt(spot().root().child("imagePosition").attribute("height"), 7), 7);
}

TEST(XMLs, ReadsPresentNodes) {
    const XmlNode root = spot().root();
    EXPECT_EQ(XMLs::str(root.child("id"), "x"), "wall_berlin") << "the spot's own id, not the nested one";
    EXPECT_EQ(XMLs::str(root.child("image"), "fallback"), "") << "present but empty is not absent";
    EXPECT_EQ(XMLs::getInt(root.child("timeLimit"), 600), 30);
    EXPECT_EQ(XMLs::num(root.child("timeLimit")), 30.7);
    const XmlNode position = root.child("imagePosition");
    EXPECT_EQ(XMLs::getInt(position.attribute("x")), 12);
    EXPECT_EQ(XMLs::getInt(position.attribute("y")), -3);
    EXPECT_EQ(XMLs::getInt(position.attribute("width"), 5), 0) << "no number reads as 0";
    EXPECT_TRUE(std::isnan(XMLs::num(position.attribute("width"), 5)));
    // A list of nodes can be searched for children in turn, and a list with one match reads as
    // that node's text.
    EXPECT_EQ(XMLs::str(root.children("alternativeIds").children("id")), "wall");
}

TEST(XMLs, ReadsNumbersAndFlagsFromText) {
    // The whole number is cut towards zero and wraps at 32 bits: -2.5 gives -2, 4294967297 (2^32 +
    // 1) gives 1 and 2147483648 (2^31) gives -2147483648. The flag is true when that whole number
    // is 1, so "1.9" counts, or when the text is exactly "true".
    const struct {
        const char* text;
        double num;  // NaN: no number
        int getInt;
        bool getBool;
    } cases[] = {
        {"1", 1, 1, true},
        {"true", NAN, 0, true},
        {"0", 0, 0, false},
        {"false", NAN, 0, false},
        {"True", NAN, 0, false},
        {"yes", NAN, 0, false},
        {"", NAN, 0, false},
        {" 1 ", 1, 1, true},
        {"1.9", 1.9, 1, true},
        {"-2.5", -2.5, -2, false},
        {"2", 2, 2, false},
        {"1abc", NAN, 0, false},
        {"0x10", 16, 16, false},
        {"1e3", 1000, 1000, false},
        {"4294967297", 4294967297.0, 1, true},
        {"2147483648", 2147483648.0, -2147483648, false},
    };
    for (const auto& c : cases) {
        const XmlNode node = valueOf(c.text);
        // The defaults 99 and "fallback" are the expected result of no row, so one used by mistake
        // would show.
        const double num = XMLs::num(node, 99);
        // NaN is unequal to itself, so it needs a check of its own.
        if (std::isnan(c.num))
            EXPECT_TRUE(std::isnan(num)) << c.text;
        else
            EXPECT_EQ(num, c.num) << c.text;
        EXPECT_EQ(XMLs::getInt(node, 99), c.getInt) << c.text;
        EXPECT_EQ(XMLs::getBool(node, true), c.getBool) << c.text;
        EXPECT_EQ(XMLs::str(node, "fallback"), c.text == std::string(" 1 ") ? "1" : c.text) << c.text;
    }
}

TEST(XMLs, GetNodeFollowsThePathToFirstChildren) {
    const XmlNode root = spot().root();
    // Two b elements lie under a; the first one is followed, hence "deep" and not "second".
    EXPECT_EQ(XMLs::getNode(root, "a/b/c").text(), "deep");
    EXPECT_EQ(XMLs::getNode(root, "alternativeIds/id").text(), "wall");
    EXPECT_EQ(XMLs::getNode(root, "id").text(), "wall_berlin");
    // A step without a match and an empty step, as in "a//c", "a/" or "/a", both end in an absent
    // node.
    for (const char* missing : {"a/x/c", "a/b/c/d", "x", "", "a//c", "a/", "/a"})
        EXPECT_FALSE(XMLs::getNode(root, missing)) << missing;
    EXPECT_FALSE(XMLs::getNode(XmlNode(), "a"));
}
