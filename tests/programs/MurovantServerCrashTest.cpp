#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/load/CommunityClient.h"
#include "tests/load/NoisePicture.h"
#include "tests/load/ServerProcess.h"
#include "tests/support/TestRuntime.h"

using nlohmann::json;

namespace {

// What the writers were told: bombings whose upload was answered (and no delete since), and bombings
// whose delete was answered. What was on its way at a kill may have been done or not.
struct Acknowledged {
    std::mutex mutex;
    std::set<std::int64_t> stored;
    std::set<std::int64_t> deleted;
};

// Uploads, completes and deletes bombings until the server goes away.
void write(const std::string& url, const std::string& token, Acknowledged& acknowledged, std::uint32_t seed) {
    testload::CommunityClient client(url, token);
    std::mt19937 random(seed);
    for (int i = 0;; ++i) {
        const auto created =
            client.uploadPaint(0, testload::NoisePicture::png(240, 120, random()), i % 2 == 0);
        const auto answer = json::parse(created.body, nullptr, false);
        if (!created.ok() || !answer.is_object()) return;
        const auto id = answer.value("id", std::int64_t{0});
        {
            std::lock_guard lock(acknowledged.mutex);
            acknowledged.stored.insert(id);
        }
        if (!client.uploadMixed(id, testload::NoisePicture::png(240, 144, random())).ok()) return;
        if (i % 3 != 2) continue;
        {
            std::lock_guard lock(acknowledged.mutex);
            acknowledged.stored.erase(id);
        }
        if (!client.remove(id).ok()) return;
        std::lock_guard lock(acknowledged.mutex);
        acknowledged.deleted.insert(id);
    }
}

// After a crash the writer finds what it was told, each bombing whole, and the folder holds its
// pictures and nothing else.
void expectWhole(const std::filesystem::path& data, testload::CommunityClient& client,
                 Acknowledged& acknowledged) {
    const auto mine = client.myBombings();
    ASSERT_TRUE(mine.ok()) << mine.status;
    std::set<std::int64_t> found;
    std::size_t pictures = 0;
    for (const auto& b : json::parse(mine.body)) {
        found.insert(b["id"].get<std::int64_t>());
        const std::set<std::string> addresses{b["image"].get<std::string>(),
                                              b["image_mixed"].get<std::string>()};
        pictures += addresses.size();
        // Each picture's other sizes are counted among the files below.
        for (const auto& address : addresses)
            EXPECT_EQ(client.get(address).status, 200) << address;
    }
    std::lock_guard lock(acknowledged.mutex);
    for (const auto id : acknowledged.stored)
        EXPECT_TRUE(found.count(id)) << "bombing " << id << " was answered but is gone";
    for (const auto id : acknowledged.deleted)
        EXPECT_FALSE(found.count(id)) << "bombing " << id << " was deleted but is back";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "pictures")) {
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 3 * pictures);
    // What was on its way is settled now, one way or the other.
    acknowledged.stored = found;
}

// kill -9 at any moment of uploads and deletes: every answered upload is there afterwards, with its
// pictures, every answered delete stays done, and no half-made bombing or stray file is left.
TEST(MurovantServerCrash, KilledAtAnyMomentTheServerKeepsWhatItAnsweredAndNothingHalfMade) {
    testsupport::TestRuntime t;
    const auto data = t.tempDir() / "community";
    Acknowledged acknowledged;
    std::string token;
    std::mt19937 random(18);
    for (int trial = 0; trial < 8; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        testload::ServerProcess server(MUROVANT_SERVER_EXE, data);
        ASSERT_FALSE(server.url().empty());
        testload::CommunityClient client(server.url(), token);
        if (trial == 0) {
            ASSERT_TRUE(client.registerUser("anna", "secret1").ok());
            ASSERT_TRUE(client.login("anna", "secret1").ok());
            token = client.token();
        }
        expectWhole(data, client, acknowledged);
        // Several writers at once, so that a kill finds some of them in the middle of a step.
        std::vector<std::thread> writers;
        for (int i = 0; i < 8; ++i)
            writers.emplace_back(write, server.url(), token, std::ref(acknowledged), random());
        std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 600));
        server.kill();
        for (auto& writer : writers)
            writer.join();
    }
    testload::ServerProcess server(MUROVANT_SERVER_EXE, data);
    testload::CommunityClient client(server.url(), token);
    expectWhole(data, client, acknowledged);
    EXPECT_GT(acknowledged.stored.size(), 10u);
}

}  // namespace
