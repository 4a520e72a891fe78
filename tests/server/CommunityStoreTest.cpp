/*
 * Checks that the store computes password hashes without holding its lock, and what happens when
 * two registrations overlap because of it. Each test gives the store a hash function that can stop
 * midway, parks one call there on a second thread and meanwhile uses the store from another. The
 * order matters: arm, start the call, wait until it is inside, act, release, join.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "server/CommunityStore.h"
#include "server/ServerSecrets.h"
#include "tests/support/TestRuntime.h"

using server::CommunityStore;
using server::ServerSecrets;

namespace {

// A password hash whose next call, once armed, waits inside the hashing until the test lets it go.
class HeldHash {
public:
    // The returned function keeps a pointer to this object, so a HeldHash must outlive the store
    // that uses it; the tests declare it before the store.
    CommunityStore::PasswordHash function() {
        return [this](const std::string& password, const std::string& salt, int iterations) {
            std::unique_lock lock(mutex_);
            if (armed_) {
                // Disarming before the wait holds one call only: a second hash arriving meanwhile
                // finds armed_ false and runs straight through, which is possible because the wait
                // gives up the mutex.
                armed_ = false;
                inside_ = true;
                changed_.notify_all();
                changed_.wait_for(lock, std::chrono::seconds(10), [&] { return released_; });
            }
            return ServerSecrets::hashPassword(password, salt, iterations);
        };
    }
    void arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
        inside_ = released_ = false;
    }
    bool waitInside() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return inside_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false, inside_ = false, released_ = false;
};

// Hashing takes tens of milliseconds on purpose (100,000 rounds): while a login or a registration
// hashes, the store answers everyone else.
TEST(CommunityStore, HashesPasswordsOutsideItsLock) {
    const std::pair<const char*, std::function<void(CommunityStore&)>> hashing[] = {
        {"login", [](CommunityStore& store) { store.checkLogin("anna", "secret1", nullptr); }},
        {"registration",
         [](CommunityStore& store) {
             store.registerUser({"bob", "bob@example.org", "secret2", "secret2"}, true);
         }},
    };
    for (const auto& [what, call] : hashing) {
        SCOPED_TRACE(what);
        testsupport::TestRuntime t;
        HeldHash hash;
        CommunityStore store(t.tempDir() / "community", 1000, CommunityStore::kTokenLifetime,
                             hash.function());
        ASSERT_TRUE(store.open(nullptr));
        // Registering hashes too, so this comes before arm(); otherwise this call would be the
        // held one and the test thread would wait out the 10 seconds itself.
        store.registerUser({"anna", "anna@example.org", "secret1", "secret1"}, true);
        hash.arm();
        std::thread hashingThread([&, call = call] { call(store); });
        ASSERT_TRUE(hash.waitInside());
        std::promise<void> answered;
        std::thread reader([&] {
            store.galleryBombings();
            store.user("anna");
            answered.set_value();
        });
        // Well within the held hash's own limit of 10 s.
        EXPECT_EQ(answered.get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready)
            << "the store waited for the hashing";
        hash.release();
        reader.join();
        hashingThread.join();
    }
}

// Two registrations of one name that hash at the same time: the second is refused as taken.
TEST(CommunityStore, ARegistrationThatLostTheRaceForItsNameIsRefusedAsTaken) {
    testsupport::TestRuntime t;
    HeldHash hash;
    CommunityStore store(t.tempDir() / "community", 1000, CommunityStore::kTokenLifetime, hash.function());
    ASSERT_TRUE(store.open(nullptr));
    hash.arm();
    CommunityStore::FieldErrors late;
    std::thread first([&] {
        late = store.registerUser({"anna", "anna@example.org", "secret1", "secret1"}, true);
    });
    ASSERT_TRUE(hash.waitInside());
    // This registration starts later but finishes while the first is still held, so the first
    // finds the name taken only after its own hashing.
    EXPECT_TRUE(store.registerUser({"anna", "other@example.org", "secret1", "secret1"}, true).empty());
    hash.release();
    first.join();
    // late is written by the other thread, so it is read only after join(). The addresses differ,
    // which leaves the name as the one clash.
    EXPECT_EQ(late["username"], std::vector<std::string>{"has already been taken"});
    EXPECT_EQ(late.count("email"), 0u);
}

}  // namespace
