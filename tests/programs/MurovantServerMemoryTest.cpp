#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/load/CommunityClient.h"
#include "tests/load/NoisePicture.h"
#include "tests/load/ServerProcess.h"
#include "tests/support/TestRuntime.h"

namespace {

// The program players run keeps nothing of a request once it is answered: uploads of pictures that
// weigh 800 KB each leave its memory where it was.
TEST(MurovantServerMemory, UploadsLeaveNothingBehindInTheProgram) {
    // Freed memory must be given back at once for the resident size to tell; the sanitizers would
    // otherwise hold it in quarantine.
    const char* options = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(options ? options : "") + ":quarantine_size_mb=0").c_str(), 1);
    testsupport::TestRuntime t;
    testload::ServerProcess server(MUROVANT_SERVER_EXE, t.tempDir() / "community");
    ASSERT_FALSE(server.url().empty());
    testload::CommunityClient client(server.url());
    ASSERT_TRUE(client.registerUser("anna", "secret1").ok());
    ASSERT_TRUE(client.login("anna", "secret1").ok());
    const std::string png = testload::NoisePicture::png(500, 400, 7);
    ASSERT_GT(png.size(), 750'000u);

    auto upload = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const auto answer = client.uploadPaint(0, png, false);
            ASSERT_TRUE(answer.ok()) << answer.status << " " << answer.body;
        }
    };
    upload(10);
    const std::size_t before = server.residentBytes();
    upload(30);
    const std::size_t after = server.residentBytes();
    // Kept requests would add about 1.6 MB an upload (the body and its parts): 48 MB.
    EXPECT_LT(after, before + 16 * 1024 * 1024) << "from " << before << " to " << after << " bytes";
}

}  // namespace
