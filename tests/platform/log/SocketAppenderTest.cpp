#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/host/native/PosixSocketFactory.h"
#include "platform/log/Logger.h"
#include "platform/log/SocketAppender.h"
#include "tests/support/TestListener.h"
#include "tests/support/TestRuntime.h"

using platform::SocketAppender;

namespace {

struct AppenderFixture {
    testsupport::TestRuntime t;
    platform::Logger log{"tests.platform.log::SocketAppenderTest"};

    AppenderFixture() {
        // Has to be in place before init() runs: with no factory the appender goes straight to
        // Failed, as the last test shows.
        t.runtime().provide<platform::SocketFactory>(
            std::make_shared<platform::PosixSocketFactory>(t.loop()));
    }
    std::shared_ptr<SocketAppender> start(int port, platform::Level threshold = platform::Level::Trace) {
        auto appender = std::make_shared<SocketAppender>("127.0.0.1", port);
        // Set before the appender joins the context, so the first message logged is already
        // filtered.
        appender->setThreshold(threshold);
        appender->init();
        platform::LogContext::current().addAppender(appender);
        return appender;
    }
    // True means just that the attempt has ended, well or badly; callers still check which state
    // it ended in.
    bool settled(testsupport::TestListener& viewer, const SocketAppender& appender) {
        return viewer.turnUntil(t.loop(), [&] { return appender.state() != SocketAppender::State::Pending; });
    }
    static std::string sent(const std::string& level, const std::string& text) {
        // The zero byte is added as a counted string, because appending the literal "\0" would add
        // nothing.
        return level + " tests.platform.log::SocketAppenderTest - " + text + std::string(1, '\0');
    }
};

}  // namespace

TEST(SocketAppender, MessagesBeforeTheConnectionArriveFirstInOrderEachEndingInAZeroByte) {
    AppenderFixture f;
    testsupport::TestListener viewer;
    auto appender = f.start(viewer.port(), platform::Level::Debug);
    f.log.info("one");
    // Trace lies below the Debug threshold, so three messages are awaited further down, not four.
    f.log.trace("below the threshold");
    f.log.warn("two {0}", 2);
    EXPECT_EQ(appender->state(), SocketAppender::State::Pending);

    ASSERT_TRUE(viewer.accept(f.t.loop()));
    ASSERT_TRUE(f.settled(viewer, *appender));
    EXPECT_EQ(appender->state(), SocketAppender::State::Connected);
    f.log.debug("three, héllo");
    ASSERT_TRUE(viewer.receiveMessages(f.t.loop(), 3));
    EXPECT_EQ(viewer.received(),
              f.sent("INFO", "one") + f.sent("WARN", "two 2") + f.sent("DEBUG", "three, héllo"));
}

TEST(SocketAppender, AfterARefusedConnectionNothingIsSentEvenToALaterListener) {
    AppenderFixture f;
    testsupport::TestListener viewer(false);
    // Capture begins before the appender starts, so a note written at any point of the attempt is
    // caught.
    testing::internal::CaptureStderr();
    auto appender = f.start(viewer.port());
    f.log.info("cached, then dropped");
    ASSERT_TRUE(f.settled(viewer, *appender));
    const std::string note = testing::internal::GetCapturedStderr();
    EXPECT_EQ(appender->state(), SocketAppender::State::Failed);
    EXPECT_NE(note.find("127.0.0.1:" + std::to_string(viewer.port())), std::string::npos) << note;
    // One newline means one line in total: the dropped message gets no note of its own.
    EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1) << note;
    EXPECT_FALSE(f.t.log().contains("127.0.0.1")) << "the note must not go through the log";

    viewer.listen();
    // The port accepts connections now, yet a second init() must not try again: Failed is final.
    appender->init();
    f.log.info("after the failure");
    // Gives a connection started by mistake a few turns in which to show up.
    for (int i = 0; i < 10; ++i)
        f.t.loop().turn();
    EXPECT_FALSE(viewer.hasPendingConnection());
    EXPECT_EQ(appender->state(), SocketAppender::State::Failed);
}

TEST(SocketAppender, WithoutSocketsTheAppenderFallsSilent) {
    testsupport::TestRuntime t;
    auto appender = std::make_shared<SocketAppender>("127.0.0.1", 4444);
    testing::internal::CaptureStderr();
    appender->init();
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
    EXPECT_EQ(appender->state(), SocketAppender::State::Failed);
}
