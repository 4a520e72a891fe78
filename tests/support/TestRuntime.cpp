/*
 * Sets up the surroundings a test runs in and takes them down again. The constructor builds the
 * runtime, swaps the current log context for one that captures, makes the temporary folder and
 * then provides the storage and decoders. The destructor goes back through the log, the runtime
 * and the folder. The free functions below read and write whole files and locate the source and
 * content trees.
 */
#include "tests/support/TestRuntime.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/host/native/FileStoreBackend.h"
#include "platform/host/native/Mpg123Decoding.h"
#include "platform/host/native/TurboJpegDecoding.h"
#include "platform/log/ConsoleAppender.h"

namespace testsupport {

TestRuntime::TestRuntime()
    : runtime_(std::make_unique<platform::Runtime>(std::make_shared<platform::ManualClock>())),
      capture_(std::make_shared<platform::CaptureAppender>()),
      previousLog_(platform::LogContext::currentShared()) {
    // The same seed in each test makes the runtime's random numbers repeat from run to run.
    runtime_->random().seed(12345);
    auto context = std::make_shared<platform::LogContext>();
    context->addAppender(capture_);
    auto console = std::make_shared<platform::ConsoleAppender>();
    // The threshold is the console's alone; the capture appender is given none here.
    console->setThreshold(platform::Level::Warn);
    context->addAppender(console);
    platform::LogContext::setCurrent(context);

    std::random_device rd;
    // The random suffix keeps test programs that run at the same time out of each other's folders.
    tempDir_ = std::filesystem::temp_directory_path() / ("murovant-test-" + std::to_string(rd()));
    std::filesystem::create_directories(tempDir_);
    // storeRoot() derives from tempDir_, so this must follow its assignment.
    restartStorage();
    // As the program has: MP3 streams and JPEG pictures decode through the host's libraries.
    runtime_->provide<platform::Mp3Decoding>(std::make_shared<platform::Mpg123Decoding>());
    runtime_->provide<platform::JpegDecoding>(std::make_shared<platform::TurboJpegDecoding>());
}

TestRuntime::~TestRuntime() {
    platform::LogContext::setCurrent(previousLog_);
    // The runtime goes before the folder, so that its storage no longer uses the files being
    // removed.
    runtime_.reset();
    std::error_code ignored;
    // With an error code the removal does not throw on a file system error, which in a destructor
    // would end the process.
    std::filesystem::remove_all(tempDir_, ignored);
}

platform::LocalStorage& TestRuntime::restartStorage() {
    // A new backend on the same folder finds the files that the one before it wrote there.
    auto storage =
        std::make_shared<platform::LocalStorage>(std::make_shared<platform::FileStoreBackend>(storeRoot()));
    runtime_->provide(storage);
    return *storage;
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are out before the
    // function returns; an existing file is replaced.
    std::ofstream(file, std::ios::binary) << bytes;
}

std::filesystem::path sourceDir() {
    // Without the variable, the tests must be started from the root of the source tree.
    if (const char* dir = std::getenv("MUROVANT_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
}

std::filesystem::path contentDir() {
    return MUROVANT_CONTENT_DIR;
}

}  // namespace testsupport
