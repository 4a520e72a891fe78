/*
 * Runs the native file system against real files in each test's own temporary folder. One test
 * follows files from writing to deletion, one checks which leftovers of interrupted writes are
 * removed, and one checks that failed calls report a reason through the shared error string and
 * leave existing data alone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/host/native/NativeFileSystem.h"
#include "tests/support/TestRuntime.h"

using platform::NativeFileSystem;

TEST(NativeFileSystemTest, FilesAreWrittenWholeReadListedAndDeleted) {
    testsupport::TestRuntime t;
    NativeFileSystem files((t.tempDir() / "app").string(), (t.tempDir() / "home").string());
    EXPECT_EQ(files.applicationStorageDirectory(), (t.tempDir() / "app").string());
    EXPECT_EQ(files.userDirectory(), (t.tempDir() / "home").string());

    const std::string folder = (t.tempDir() / "app" / "images").string();
    std::string error;
    ASSERT_TRUE(files.createDirectories(folder, error)) << error;
    ASSERT_TRUE(files.createDirectories(folder, error)) << "an existing folder is fine";
    // The explicit length of 6 keeps the zero byte; built from the bare literal, the string would
    // end after "PNG" and the read below would not prove that binary data survives.
    const std::string bytes("\x89PNG\0\x01", 6);
    ASSERT_TRUE(files.writeFile(folder + "/b.png", bytes, error)) << error;
    ASSERT_TRUE(files.writeFile(folder + "/a.json", "[]", error)) << error;
    // Writing to an existing path replaces its content: "[1]" is read back below, not "[]".
    ASSERT_TRUE(files.writeFile(folder + "/a.json", "[1]", error)) << error;
    EXPECT_EQ(files.readFile(folder + "/b.png", error), bytes);
    EXPECT_EQ(files.readFile(folder + "/a.json", error), "[1]");
    struct stat info {};
    ASSERT_EQ(::stat((folder + "/a.json").c_str(), &info), 0);
    // Read and write for the owner, nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Names come back without the folder and in name order, although b.png was written first.
    EXPECT_EQ(files.list(folder, error), (std::vector<std::string>{"a.json", "b.png"}))
        << "no temporary files stay";

    EXPECT_TRUE(files.exists(folder + "/b.png"));
    EXPECT_TRUE(files.deleteFile(folder + "/b.png", error));
    EXPECT_FALSE(files.exists(folder + "/b.png"));
}

TEST(NativeFileSystemTest, UnfinishedWritesAreRemovedAndWholeFilesKept) {
    testsupport::TestRuntime t;
    NativeFileSystem files((t.tempDir() / "app").string(), (t.tempDir() / "home").string());
    const std::string folder = (t.tempDir() / "app").string();
    std::string error;
    ASSERT_TRUE(files.writeFile(folder + "/bombing_1.png", "png", error)) << error;
    // The first two names end in ".tmp-" and six characters, and count as unfinished writes.
    // "notes.tmp-1" has only one character there, so it is kept as somebody's own file.
    testsupport::writeFile(t.tempDir() / "app" / "bombing_1.png.tmp-Qw3rTy", "half a png");
    testsupport::writeFile(t.tempDir() / "app" / "bombings.json.tmp-000000", "[");
    testsupport::writeFile(t.tempDir() / "app" / "notes.tmp-1", "mine");
    EXPECT_EQ(files.removeUnfinishedWrites(folder), 2);
    EXPECT_EQ(files.list(folder, error), (std::vector<std::string>{"bombing_1.png", "notes.tmp-1"}));
    // A folder that does not exist gives 0, not a failure.
    EXPECT_EQ(files.removeUnfinishedWrites(folder + "/missing"), 0);
}

TEST(NativeFileSystemTest, FailuresComeBackWithAReasonAndChangeNothing) {
    testsupport::TestRuntime t;
    NativeFileSystem files(t.tempDir().string(), t.tempDir().string());
    const std::string missing = (t.tempDir() / "missing.json").string();
    std::string error;
    EXPECT_FALSE(files.readFile(missing, error).has_value());
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    // Emptied so that the check after the deletion sees a reason set by deleteFile, not the one
    // left by readFile.
    error.clear();
    EXPECT_FALSE(files.deleteFile(missing, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(files.list(missing, error).has_value());

    // A file where a folder should be.
    testsupport::writeFile(t.tempDir() / "plain", "x");
    EXPECT_FALSE(files.createDirectories((t.tempDir() / "plain").string(), error));
    EXPECT_FALSE(files.writeFile((t.tempDir() / "plain" / "inside.png").string(), "x", error));
    EXPECT_EQ(testsupport::readFile(t.tempDir() / "plain"), "x");
}
