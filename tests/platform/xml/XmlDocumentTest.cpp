/*
 * Checks how XML text is read into nodes, how absent nodes behave and how parse errors are
 * reported. Most reading tests share one sample configuration. Lookups may be chained without
 * checking each step, because a missing element or attribute gives a node that tests false or an
 * empty list.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/XmlDocument.h"

using platform::XmlDocument;
using platform::XmlNode;

namespace {

// Mixes the cases that reading must handle: a declaration and a comment before the root, a value
// padded with line breaks, an entity, and text interleaved with an element and CDATA.
const char* const kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- shipped configuration -->
<data>
    <environments>
        <environment host="default"><xmlPath>relative</xmlPath></environment>
        <environment host="local"><xmlPath>localDevelopment</xmlPath></environment>
    </environments>
    <globals>
        <relative>
            <loginUrl>
                /login.json
            </loginUrl>
            <getBombingsUrl>/api?page=%PAGE%&amp;num=%NUM%</getBombingsUrl>
            <note>a <b>bold</b> <![CDATA[<raw> & kept]]> end</note>
        </relative>
    </globals>
    <empty></empty>
    <spots id="career"><spot/><spot/><other/><spot/></spots>
</data>
)";

}  // namespace

TEST(XmlDocument, ReadsElementsAttributesAndTexts) {
    const XmlDocument doc = XmlDocument::parse(kConfig);
    ASSERT_TRUE(doc.ok()) << doc.error();
    EXPECT_EQ(doc.error(), "");
    const XmlNode& root = doc.root();
    EXPECT_TRUE(root.isElement());
    EXPECT_EQ(root.name(), "data");

    const auto environments = root.children("environments").children("environment");
    ASSERT_EQ(environments.size(), 2u);
    EXPECT_EQ(environments[1].attribute("host").text(), "local");
    EXPECT_TRUE(environments[1].attribute("host").isAttribute());
    EXPECT_EQ(environments[1].attribute("host").name(), "host");
    // Asking a list gathers the attribute from its elements and joins the texts in document order.
    EXPECT_EQ(environments.attribute("host").text(), "defaultlocal");
    EXPECT_EQ(environments[0].child("xmlPath").text(), "relative");

    const XmlNode relative = root.child("globals").child("relative");
    EXPECT_EQ(relative.child("loginUrl").text(), "/login.json")
        << "layout white space is not part of a value";
    EXPECT_EQ(relative.child("getBombingsUrl").text(), "/api?page=%PAGE%&num=%NUM%");
    // The pieces are "a ", "bold", "<raw> & kept" and " end". The lone blank between </b> and the
    // CDATA section is dropped, while blanks beside other characters stay.
    EXPECT_EQ(relative.child("note").text(), "a bold<raw> & kept end")
        << "blanks alone between tags are layout";
    EXPECT_EQ(root.child("empty").text(), "");
    // An element without content is present, unlike a missing one, although both have empty text.
    EXPECT_TRUE(root.child("empty"));

    EXPECT_EQ(root.child("spots").children("spot").size(), 3u) << "only elements of that name";
    EXPECT_FALSE(root.child("Spots")) << "names are case-sensitive";
    // The second step starts from a node that does not exist and still yields just another absent
    // one.
    EXPECT_FALSE(root.child("missing").child("spot"));
    EXPECT_TRUE(root.children("missing").children("spot").empty());
    EXPECT_FALSE(root.attribute("missing"));
    EXPECT_FALSE(root.children("missing").first());
}

TEST(XmlDocument, NodesKeepTheirDocumentAlive) {
    // Declared outside the block so that it outlives the document it is assigned from.
    XmlNode loginUrl;
    {
        const XmlDocument doc = XmlDocument::parse(kConfig);
        loginUrl = doc.root().child("globals").child("relative").child("loginUrl");
    }
    EXPECT_EQ(loginUrl.text(), "/login.json");
}

TEST(XmlDocument, ReportsMalformedTextWithItsPlace) {
    // Texts are std::string because one case contains a zero byte, where a C string would end; its
    // length of 16 is passed explicitly. Lines and columns count from 1.
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"<data><spot></data>", "XML error at line 1, column 19: invalid closing tag name"},
        {"<data>\n  <spot id=\"a>\n</data>", "XML error at line 3, column 8: expected ' or \""},
        {"<data>\n  <spot>", "XML error at line 2, column 9: unexpected end of data"},
        {"just text", "XML error at line 1, column 1: expected <"},
        {"", "XML error at line 1, column 1: no root element"},
        {"<!-- nothing -->\n", "XML error at line 2, column 1: no root element"},
        {"<a/>\n<b/>", "XML error at line 2, column 2: a second root element"},
        {std::string("<data>x\0y</data>", 16), "XML error at line 1, column 8: zero byte in the text"},
        {"<data a=\"1\" a=\"2\" <", "XML error at line 1, column 19: expected >"},
    };
    for (const auto& c : cases) {
        const XmlDocument doc = XmlDocument::parse(c.text);
        EXPECT_FALSE(doc.ok()) << c.text;
        // A failed parse exposes no root, even when elements were read before the error.
        EXPECT_FALSE(doc.root()) << c.text;
        EXPECT_EQ(doc.error(), c.error) << c.text;
    }
}

TEST(XmlDocument, EmptyDocumentHasNoRootAndNoError) {
    // Neither ok nor in error: nothing has been parsed, so ok() alone does not tell this state
    // from a failure.
    const XmlDocument doc;
    EXPECT_FALSE(doc.ok());
    EXPECT_EQ(doc.error(), "");
    EXPECT_EQ(doc.root().name(), "");
    EXPECT_EQ(doc.root().text(), "");
}
