#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/ManualClock.h"
#include "platform/core/Runtime.h"
#include "platform/log/CaptureAppender.h"
#include "platform/log/LogContext.h"
#include "platform/storage/LocalStorage.h"

namespace testsupport {

// A runtime on a manual clock with a fixed random seed, whose log goes to a capture appender (and,
// at warnings and above, to the console), and a fresh temporary folder. The runtime's LocalStorage
// keeps its files in storeRoot(); MP3 streams decode with libmpg123, as in the program. Everything is
// undone when it goes out of scope.
class TestRuntime {
public:
    TestRuntime();
    ~TestRuntime();

    platform::Runtime& runtime() { return *runtime_; }
    platform::RunLoop& loop() { return runtime_->loop(); }
    // Moves the manual clock on, running every timer and frame on the way.
    void advance(double ms) { loop().advance(ms); }
    platform::CaptureAppender& log() { return *capture_; }
    // A folder that exists for the test's lifetime.
    const std::filesystem::path& tempDir() const { return tempDir_; }
    // The root folder of the runtime's local stores, inside tempDir().
    std::filesystem::path storeRoot() const { return tempDir_ / "data"; }
    platform::LocalStorage& storage() { return *runtime_->find<platform::LocalStorage>(); }
    // Gives the runtime a new LocalStorage on storeRoot(), as the program's next run has.
    platform::LocalStorage& restartStorage();

private:
    std::unique_ptr<platform::Runtime> runtime_;
    std::shared_ptr<platform::CaptureAppender> capture_;
    std::shared_ptr<platform::LogContext> previousLog_;
    std::filesystem::path tempDir_;
};

// The whole content of a file (empty when it can't be read), and a file made with its folders.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& bytes);

// The source tree, for fixtures under tests/.
std::filesystem::path sourceDir();
// The built content folder (fonts and packages).
std::filesystem::path contentDir();

}  // namespace testsupport
