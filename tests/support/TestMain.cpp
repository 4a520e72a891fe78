// The main of every test program: GoogleTest's, with each test's stderr held until it fails
// (HeldOutput). MUROVANT_TEST_OUTPUT=all lets everything through as it comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/HeldOutput.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const char* output = std::getenv("MUROVANT_TEST_OUTPUT");
    if (output == nullptr || std::string(output) != "all")
        testing::UnitTest::GetInstance()->listeners().Append(new testsupport::HeldOutput);
    return RUN_ALL_TESTS();
}
