/*
 * Checks the boundary that separates the parts of an upload and the exact bytes of the body built
 * with it. The boundary belongs to the current runtime, so each test creates one first, and the
 * expected body is compared only after its fixed boundary is replaced by the generated one.
 */
#include <gtest/gtest.h>

#include <regex>

#include "coreLib/loader/UploadPostHelper.h"
#include "tests/support/TestRuntime.h"
#include "tests/support/UploadRequest.h"

using corelib::UploadPostHelper;

TEST(UploadPostHelperTest, ARunKeepsOneBoundaryOf32LettersWithoutZ) {
    std::string firstRun;
    {
        testsupport::TestRuntime t;
        firstRun = UploadPostHelper::getBoundary();
        EXPECT_TRUE(std::regex_match(firstRun, std::regex("[a-y]{32}"))) << firstRun;
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(UploadPostHelper::getBoundary(), firstRun);
    }
    testsupport::TestRuntime t;
    // Seeded differently so that the second runtime does not draw the first one's letters again.
    t.runtime().random().seed(999);
    EXPECT_NE(UploadPostHelper::getBoundary(), firstRun) << "a new run makes a new one";
}

TEST(UploadPostHelperTest, TheBodyIsLaidOutAsTheServerReadsIt) {
    testsupport::TestRuntime t;
    UploadPostHelper::Parameters fields{{"id", "0"}, {"username", "J\xC3\xBCrgen"}};
    // The length is given so that the bytes are taken as binary data, whatever they contain.
    const std::string png("\x89PNG\r\n\x1a\n", 8);
    const std::string body = UploadPostHelper::getPostData("bombing_1.png", png, &fields);
    EXPECT_EQ(fields.at("Filename"), "bombing_1.png") << "the file name goes into the map";

    // The test support lays out the same body by hand, with a fixed boundary.
    std::string expected = testsupport::UploadRequest::body(
        {{"Filename", "bombing_1.png"}, {"id", "0"}, {"username", "J\xC3\xBCrgen"}}, "bombing_1.png", png);
    expected = std::regex_replace(expected, std::regex(testsupport::UploadRequest::kBoundary),
                                  UploadPostHelper::getBoundary());
    EXPECT_EQ(body, expected);
    // The closing boundary ends the body with no line break after it.
    EXPECT_EQ(body.substr(body.size() - 2), "--");
    EXPECT_NE(body.find(png + "\r\n\r\n--"), std::string::npos) << "two CRLF after the file's bytes";

    // Without a map, a fresh one holds only the file name.
    const std::string bare = UploadPostHelper::getPostData("f.png", "");
    EXPECT_NE(bare.find("name=\"Filename\"\r\n\r\nf.png\r\n"), std::string::npos);
}
