/*
 * Runs the logger set-up command on a fresh runtime and checks which appenders it installs and
 * what they write. StartupFixture provides the settings and a counting socket factory, and
 * runStartup() creates and executes the command on a facade core made for these tests. Settings
 * and system data therefore have to be in place before runStartup() is called. One test sends the
 * log to a local listener and compares the received bytes; the others give no host or a bad port
 * and expect a single appender and no socket.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "coreLib/core/ExtendedSOSApender.h"
#include "games/controller/init/LoggerPrepCommand.h"
#include "platform/host/native/PosixSocketFactory.h"
#include "platform/log/ConsoleAppender.h"
#include "platform/log/LogContext.h"
#include "platform/mvc/Facade.h"
#include "platform/system/Settings.h"
#include "platform/system/SystemInfo.h"
#include "tests/support/TestListener.h"
#include "tests/support/TestRuntime.h"

using platform::Level;

namespace {

// Counts the sockets made, so a test can tell that no connection was tried.
class CountingSocketFactory : public platform::SocketFactory {
public:
    explicit CountingSocketFactory(platform::RunLoop& loop) : real_(loop) {}
    std::shared_ptr<platform::SocketClient> createSocket() override {
        // Counted before the real factory is asked, so an attempt that fails counts too.
        ++created;
        return real_.createSocket();
    }
    int created = 0;

private:
    platform::PosixSocketFactory real_;
};

// A plain struct and not a gtest fixture, so that one test can make several in a row, each with
// its own runtime, settings and socket counter.
struct StartupFixture {
    testsupport::TestRuntime t;
    std::shared_ptr<platform::Settings> settings = std::make_shared<platform::Settings>();
    // Members are initialised in the order of declaration, and this one needs the loop of t, so it
    // has to stay below it.
    std::shared_ptr<CountingSocketFactory> sockets = std::make_shared<CountingSocketFactory>(t.loop());
    std::shared_ptr<platform::Facade> facade = platform::Facade::getInstance("LoggerPrepCommandTest");

    StartupFixture() {
        t.runtime().provide(settings);
        // The type is named so that the factory is provided as a SocketFactory; deduced from the
        // argument it would be CountingSocketFactory.
        t.runtime().provide<platform::SocketFactory>(sockets);
    }
    // Cores are found by name, so without this the next fixture would get the core of the one
    // before.
    ~StartupFixture() { platform::Facade::removeCore("LoggerPrepCommandTest"); }

    void runStartup() {
        games::LoggerPrepCommand command;
        // The command is made by hand here, so it is tied to its core before it executes.
        command.initializeNotifier(facade.get());
        command.execute(platform::Notification("startup"));
    }
};

// The logger name as it appears in the console lines and in the messages to the viewer.
const std::string kName = "games.controller.init::LoggerPrepCommand";

}  // namespace

TEST(LoggerPrepCommand, SendsEverythingFromTraceToTheConsoleAndTheLogViewer) {
    StartupFixture f;
    f.t.runtime().provide(std::make_shared<platform::SystemInfo>("Linux", "LNX 0,1,0,0"));
    testsupport::TestListener viewer;
    f.settings->set("logViewer.host", "127.0.0.1");
    // The listener tells its own port, so the setting has to be made from it at run time.
    f.settings->set("logViewer.port", std::to_string(viewer.port()));

    testing::internal::CaptureStderr();
    f.runStartup();
    // The capture ends before the first check, so that only the output of the set-up is in the
    // text.
    const std::string console = testing::internal::GetCapturedStderr();

    auto& context = platform::LogContext::current();
    EXPECT_EQ(context.rootLevel(), Level::Trace);
    ASSERT_EQ(context.appenders().size(), 2u);
    EXPECT_NE(dynamic_cast<platform::ConsoleAppender*>(context.appenders()[0].get()), nullptr);
    EXPECT_EQ(context.appenders()[0]->threshold(), Level::Trace);
    // The order of the appenders counts: the console comes first and the viewer second.
    auto* sos = dynamic_cast<corelib::ExtendedSOSApender*>(context.appenders()[1].get());
    ASSERT_NE(sos, nullptr);
    EXPECT_EQ(sos->threshold(), Level::Trace);
    EXPECT_EQ(sos->host(), "127.0.0.1");
    EXPECT_EQ(sos->port(), viewer.port());

    const size_t init = console.find(kName + " - init Logger!");
    const size_t os = console.find(kName + " - OS: Linux version: LNX 0,1,0,0");
    // npos is the largest size_t, so without these two checks a missing OS line would still pass
    // the order test below.
    ASSERT_NE(init, std::string::npos) << console;
    ASSERT_NE(os, std::string::npos) << console;
    EXPECT_LT(init, os);

    // Logged before the viewer accepted; a logger made before the set-up writes through it too.
    platform::Logger("tests.games::Early").debug("later");
    ASSERT_TRUE(viewer.accept(f.t.loop()));
    // Three messages: the two lines of the set-up, held until the viewer was there, and the one
    // logged just above.
    ASSERT_TRUE(viewer.receiveMessages(f.t.loop(), 3));
    // Each message ends with a zero byte. Written inside a literal it would cut the text off when
    // appended as a C string, so it is a string of length one.
    const std::string z(1, '\0');
    EXPECT_EQ(viewer.received(),
              "!SOS<showMessage key=\"TRACE\">" + kName + ": <![CDATA[init Logger!]]></showMessage>\n" + z +
                  "!SOS<showMessage key=\"ERROR\">" + kName +
                  ": <![CDATA[OS: Linux version: LNX 0,1,0,0]]></showMessage>\n" + z +
                  "!SOS<showMessage key=\"DEBUG\">tests.games::Early: <![CDATA[later]]></showMessage>\n" + z);
}

TEST(LoggerPrepCommand, WithoutAViewerHostNoConnectionIsTried) {
    StartupFixture f;
    // A valid port alone must not switch the viewer on; the host is what is missing here.
    f.settings->set("logViewer.port", "4444");
    testing::internal::CaptureStderr();
    f.runStartup();
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(f.sockets->created, 0);
    ASSERT_EQ(platform::LogContext::current().appenders().size(), 1u);
    EXPECT_NE(console.find(kName + " - init Logger!"), std::string::npos) << console;
    // No SystemInfo was provided in this test, so both the system and its version read as unknown.
    EXPECT_NE(console.find(kName + " - OS: unknown version: unknown"), std::string::npos) << console;
}

TEST(LoggerPrepCommand, ABadPortIsReportedAndLeavesTheViewerOff) {
    // Each text fails in its own way: a trailing letter, zero, one above the highest port 65535, a
    // minus sign, and a leading space that a lenient number parser would skip.
    for (const char* port : {"44x", "0", "65536", "-1", " 4444"}) {
        SCOPED_TRACE(port);
        StartupFixture f;
        f.settings->set("logViewer.host", "127.0.0.1");
        f.settings->set("logViewer.port", port);
        testing::internal::CaptureStderr();
        f.runStartup();
        const std::string console = testing::internal::GetCapturedStderr();

        EXPECT_EQ(f.sockets->created, 0);
        EXPECT_EQ(platform::LogContext::current().appenders().size(), 1u);
        // The warning quotes the setting as it was given, so the leading space of the last case
        // must show up between the quotation marks.
        EXPECT_NE(console.find("WARN  " + kName + " - logViewer.port \"" + port + "\" is not a port number"),
                  std::string::npos)
            << console;
    }
}
