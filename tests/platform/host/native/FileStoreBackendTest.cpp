/*
 * Tests how key-value stores are kept as JSON files: where the root folder lies, which permissions
 * files and folders get, and what happens when a write or a clean-up can't be done. The fixture's
 * reopen plays a restart, so values read after it come from disk. Two guard objects make writing
 * fail while they live and undo this in their destructors, so the scope around them decides which
 * calls fail.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "platform/host/native/FileStoreBackend.h"
#include "tests/support/StoreValuePrinter.h"
#include "tests/support/TestRuntime.h"

using platform::FileStoreBackend;
using platform::Level;
using platform::StoreValue;
namespace fs = std::filesystem;

namespace {
// A directory is listed in no fixed order, so the names are sorted to be comparable with a literal
// list.
std::vector<std::string> filesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// When stat fails the mode stays 0, which matches none of the expected modes.
unsigned modeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// A folder in which no file can be made or renamed while it lives. Modes alone don't stop root, so
// then the folder is also marked immutable.
class UnwritableFolder {
public:
    explicit UnwritableFolder(fs::path dir) : dir_(std::move(dir)) {
        ::chmod(dir_.c_str(), 0500);
        if (writable()) setImmutable(true);
    }
    // The immutable flag must go first: while it is set, even root can't change the folder's mode.
    ~UnwritableFolder() {
        if (immutable_) setImmutable(false);
        ::chmod(dir_.c_str(), 0700);
    }
    bool works() const { return !writable(); }

private:
    // Tries to make a file instead of reading the mode, since the mode says nothing about root or
    // the immutable flag. O_EXCL makes sure that the file removed afterwards is the one made here.
    bool writable() const {
        const fs::path probe = dir_ / "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }
    // Reads the present flags first so that the others are kept. immutable_ changes only when the
    // system took the new flags; on a file system without them it stays false and works() tells
    // the test.
    void setImmutable(bool on) {
        const int fd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) immutable_ = on;
        }
        if (fd >= 0) ::close(fd);
    }

    fs::path dir_;
    bool immutable_ = false;
};

// No file of the process may grow beyond a few bytes while it lives: a write stops half way, as on a
// full disk.
class FileSizeLimit {
public:
    // By default SIGXFSZ ends the process. With the signal ignored, a write past the limit fails
    // with an error the store can handle.
    FileSizeLimit() : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered, so the destructor can raise it again without special
        // rights.
        limit.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old signal handling returns; the other way round, a write in
    // between could end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }

private:
    void (*previousSignal_)(int);
    rlimit previous_{};
};

class FileStoreBackendTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::KeyValueStore> reopen() { return rt.restartStorage().open("Murovant", "/"); }
    fs::path storeFile() const { return rt.storeRoot() / "Murovant.json"; }

    testsupport::TestRuntime rt;
};
}  // namespace

// XDG_DATA_HOME counts only as an absolute path: "relative/data" is passed over for the folder
// below home. Without an absolute home either, there is no root.
TEST(FileStoreBackend, DefaultRootFollowsTheXdgRules) {
    const struct {
        const char* xdgDataHome;
        const char* home;
        const char* root;
    } cases[] = {
        {"/data", "/home/u", "/data/murovant"},
        {nullptr, "/home/u", "/home/u/.local/share/murovant"},
        {"", "/home/u", "/home/u/.local/share/murovant"},
        {"relative/data", "/home/u", "/home/u/.local/share/murovant"},
        {nullptr, nullptr, ""},
        {nullptr, "relative", ""},
    };
    for (const auto& c : cases) {
        const auto root = FileStoreBackend::rootFor(c.xdgDataHome, c.home);
        EXPECT_EQ(root ? root->string() : "", c.root) << c.root;
    }
}

TEST_F(FileStoreBackendTest, TheTemporaryFilesOfFlushesCutShortGoWhenTheStoreNextOpens) {
    auto store = reopen();
    store->set("best", 12);
    ASSERT_TRUE(store->flush());
    // What a killed flush leaves beside the file, and what is not such a leftover.
    const char* leftovers[] = {"Murovant.json.tmp-a1B2c3", "Murovant.json.tmp-ZZZZZZ"};
    // Near misses that must stay: another store's file, an ending of three characters instead of
    // six, one with an underscore, and a damaged copy set aside.
    const char* kept[] = {"other.json.tmp-a1B2c3", "Murovant.json.tmp-abc", "Murovant.json.tmp-ab_c12",
                          "Murovant.json.damaged-1"};
    for (const char* name : leftovers)
        testsupport::writeFile(rt.storeRoot() / name, "{\"values\": {}}");
    for (const char* name : kept)
        testsupport::writeFile(rt.storeRoot() / name, "x");
    EXPECT_EQ(reopen()->get("best").number(0), 12);
    for (const char* name : leftovers)
        EXPECT_FALSE(fs::exists(rt.storeRoot() / name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(fs::exists(rt.storeRoot() / name)) << name;
}

TEST_F(FileStoreBackendTest, StoresLiveInPrivateFilesBelowTheRoot) {
    auto store = rt.storage().open("scores", "/game/v2/");
    store->set("best", 12);
    ASSERT_TRUE(store->flush());
    // A second flush with nothing new to write must succeed too, and leave just the one file.
    ASSERT_TRUE(store->flush());

    const fs::path dir = rt.storeRoot() / "game" / "v2";
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"scores.json"});
    EXPECT_EQ(modeOf(dir / "scores.json"), 0600u);
    EXPECT_EQ(modeOf(rt.storeRoot()), 0700u);
    EXPECT_EQ(modeOf(dir), 0700u);
}

TEST_F(FileStoreBackendTest, FailedFlushKeepsThePreviousFileWhole) {
    const struct {
        const char* name;
        // A shared_ptr<void> can hold either guard and still runs the right destructor. Null means
        // that the failure can't be brought about here, and the test is skipped.
        std::function<std::shared_ptr<void>(const fs::path& dir)> block;
    } cases[] = {
        {"unwritable folder",
         [](const fs::path& dir) -> std::shared_ptr<void> {
             auto folder = std::make_shared<UnwritableFolder>(dir);
             return folder->works() ? folder : nullptr;
         }},
        {"write cut short", [](const fs::path&) { return std::make_shared<FileSizeLimit>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = reopen();
        store->set("muted", false);
        ASSERT_TRUE(store->flush());
        const std::string before = testsupport::readFile(storeFile());

        store->set("muted", true);
        store->set("savedBombings",
                   StoreValue::List{StoreValue::Record{{"image", "/pictures/bombing_-815.png"}}});
        {
            auto blocked = c.block(rt.storeRoot());
            if (!blocked) GTEST_SKIP() << "no way to make a folder unwritable here";
            // The guard ends with this block, so the checks below and the second flush run with
            // writing possible again.
            EXPECT_FALSE(store->flush());
        }
        EXPECT_EQ(testsupport::readFile(storeFile()), before);
        EXPECT_EQ(filesIn(rt.storeRoot()), std::vector<std::string>{"Murovant.json"});
        EXPECT_TRUE(rt.log().contains("not written", Level::Warn, "platform.storage::KeyValueStore"));
        // The failed flush does not undo the change in memory, so the next flush can still write
        // it.
        EXPECT_TRUE(store->get("muted").flag());

        ASSERT_TRUE(store->flush());
        EXPECT_TRUE(reopen()->get("muted").flag());
        // Without this, the warning of the first row would satisfy the log check of the second.
        rt.log().clear();
    }
}

TEST_F(FileStoreBackendTest, DamagedFileThatCannotBeSetAsideIsNeverReplaced) {
    testsupport::writeFile(storeFile(), "{damaged");
    std::shared_ptr<platform::KeyValueStore> store;
    {
        UnwritableFolder folder(rt.storeRoot());
        if (!folder.works()) GTEST_SKIP() << "no way to make a folder unwritable here";
        // Opened while the folder is locked, so the damaged file can't be renamed out of the way.
        store = reopen();
    }
    EXPECT_TRUE(rt.log().contains("nor moved aside", Level::Error, "platform.storage::LocalStorage"));
    store->set("firstStart", true);
    // The folder is writable again by now, yet the store still refuses to write, because that
    // would replace the only copy of the damaged data.
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->get("firstStart").flag());
    EXPECT_EQ(testsupport::readFile(storeFile()), "{damaged");
}
