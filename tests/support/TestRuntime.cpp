#include "tests/support/TestRuntime.h"

#include <cstdlib>
#include <random>

#include "platform/log/ConsoleAppender.h"

namespace testsupport {

TestRuntime::TestRuntime()
    : runtime_(std::make_unique<platform::Runtime>(std::make_shared<platform::ManualClock>())),
      capture_(std::make_shared<platform::CaptureAppender>()),
      previousLog_(platform::LogContext::currentShared()) {
    runtime_->random().seed(12345);
    auto context = std::make_shared<platform::LogContext>();
    context->addAppender(capture_);
    auto console = std::make_shared<platform::ConsoleAppender>();
    console->setThreshold(platform::Level::Warn);
    context->addAppender(console);
    platform::LogContext::setCurrent(context);

    std::random_device rd;
    tempDir_ = std::filesystem::temp_directory_path() / ("murovant-test-" + std::to_string(rd()));
    std::filesystem::create_directories(tempDir_);
}

TestRuntime::~TestRuntime() {
    platform::LogContext::setCurrent(previousLog_);
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

std::filesystem::path sourceDir() {
    if (const char* dir = std::getenv("MUROVANT_SOURCE_DIR")) return dir;
    return std::filesystem::current_path();
}

std::filesystem::path contentDir() { return MUROVANT_CONTENT_DIR; }

}  // namespace testsupport
