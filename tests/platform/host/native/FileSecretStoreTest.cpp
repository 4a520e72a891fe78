/*
 * Saves secrets with one store object and reads them with a second one on the same path, which
 * stands for a restart, then checks the file's permissions and how bad names and unreadable
 * contents are refused.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/host/native/FileSecretStore.h"
#include "tests/support/TestRuntime.h"

using platform::FileSecretStore;

TEST(FileSecretStoreTest, SecretsSurviveARestartInAFileOnlyTheUserCanRead) {
    testsupport::TestRuntime t;
    const auto file = t.tempDir() / "data" / "secrets.json";
    std::string error;
    {
        // This store ends with the block, so what the next one loads can come only from the file.
        FileSecretStore secrets(file);
        EXPECT_FALSE(secrets.load("login").has_value());
        ASSERT_TRUE(secrets.save("login", "pässwort", error)) << error;
        ASSERT_TRUE(secrets.save("empty", "", error)) << error;
        ASSERT_TRUE(secrets.save("other", "x", error)) << error;
        ASSERT_TRUE(secrets.remove("other", error)) << error;
    }
    // A save killed half-way leaves its temporary file, with the password in it, until the next start.
    testsupport::writeFile(file.string() + ".tmp-p4Ss0k", "{\"login\": \"pässwort\"}");
    FileSecretStore secrets(file);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp-p4Ss0k"));
    EXPECT_EQ(secrets.load("login"), "pässwort");
    EXPECT_EQ(secrets.load("empty"), "") << "empty text counts as stored";
    EXPECT_FALSE(secrets.load("other").has_value());
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The folder was made by the store, so its mode is checked as well as the file's.
    ASSERT_EQ(::stat(file.parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(FileSecretStoreTest, BadNamesAndADamagedFileAreRefusedWithoutLosingIt) {
    testsupport::TestRuntime t;
    const auto file = t.tempDir() / "secrets.json";
    FileSecretStore secrets(file);
    std::string error;
    for (const char* name : {"", "..", "a/b", "a b"})
        EXPECT_FALSE(secrets.save(name, "x", error)) << name;

    // Damaged after the store was built, so load has to look at the file itself to notice.
    testsupport::writeFile(file, "{damaged");
    EXPECT_FALSE(secrets.load("login").has_value());
    EXPECT_TRUE(t.log().contains("can't read the secrets"));
    EXPECT_FALSE(secrets.save("login", "x", error));
    EXPECT_EQ(testsupport::readFile(file), "{damaged") << "kept for rescue";
    // Searched with its quotes, because a bare x may occur in an ordinary word.
    for (const auto& record : t.log().records())
        EXPECT_EQ(record.message.find("\"x\""), std::string::npos);
}
