/*
 * Checks the text the appender builds for a log message and that the same text reaches a viewer
 * over a socket. The first test calls format directly on a table of messages, without a runtime or
 * connection. The second needs a runtime with a socket factory, a listener that is already open,
 * and an appender that is initialised and then added to the log context, before it logs and reads
 * what arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "coreLib/core/ExtendedSOSApender.h"
#include "platform/host/native/PosixSocketFactory.h"
#include "platform/log/Logger.h"
#include "tests/support/TestListener.h"
#include "tests/support/TestRuntime.h"

using corelib::ExtendedSOSApender;
using platform::Level;

TEST(ExtendedSOSApender, FormatsFoldAndPlainMessages) {
    struct Case {
        const char* name;
        Level level;
        std::string message;
        std::string expected;
    };
    const std::string n = "games.view::SomeMediator";
    // A ":::" or a line feed after the first character gives a fold message, anything else a plain
    // one. Plain text loses its CDATA markers repeatedly: taking "]]>" out of "x]]]]>>y" leaves
    // "x]]>y", which holds a new one. "<![CDATA[\nbody" stays plain because, once cleaned, its
    // line feed comes first.
    const std::vector<Case> cases = {
        {"heading and body", Level::Info, "Heading:::the body",
         "!SOS<showFoldMessage key=\"INFO\"><title><![CDATA[" + n +
             ": Heading]]></title><message><![CDATA[the body]]></message></showFoldMessage>\n"},
        {"a second ::: cuts the body", Level::Warn, "H:::body:::not sent:::either",
         "!SOS<showFoldMessage key=\"WARN\"><title><![CDATA[" + n +
             ": H]]></title><message><![CDATA[body]]></message></showFoldMessage>\n"},
        {"a fold message is not cleaned", Level::Debug, "<![CDATA[x:::]]>",
         "!SOS<showFoldMessage key=\"DEBUG\"><title><![CDATA[" + n +
             ": <![CDATA[x]]></title><message><![CDATA[]]>]]></message></showFoldMessage>\n"},
        {"two lines", Level::Error, "first line\nsecond line",
         "!SOS<showFoldMessage key=\"ERROR\"><title><![CDATA[" + n +
             " -- first line]]></title><message><![CDATA[\nsecond line]]></message></showFoldMessage>\n"},
        {"a leading line feed stays plain", Level::Trace, "\nafter\nmore",
         "!SOS<showMessage key=\"TRACE\">" + n + ": <![CDATA[\nafter\nmore]]></showMessage>\n"},
        {"plain", Level::Fatal, "all is lost",
         "!SOS<showMessage key=\"FATAL\">" + n + ": <![CDATA[all is lost]]></showMessage>\n"},
        {"CDATA markers removed", Level::Info, "a<![CDATA[b]]>c]]>",
         "!SOS<showMessage key=\"INFO\">" + n + ": <![CDATA[abc]]></showMessage>\n"},
        {"markers joined by a removal are removed too", Level::Info, "x]]]]>>y<!<![CDATA[[CDATA[z",
         "!SOS<showMessage key=\"INFO\">" + n + ": <![CDATA[xyz]]></showMessage>\n"},
        {"cleaning comes before the line-feed test", Level::Info, "<![CDATA[\nbody",
         "!SOS<showMessage key=\"INFO\">" + n + ": <![CDATA[\nbody]]></showMessage>\n"},
    };
    const ExtendedSOSApender appender;
    for (const auto& c : cases) {
        // Names the failing case in the output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(appender.format({c.level, n, c.message, 0}), c.expected);
    }
}

TEST(ExtendedSOSApender, SendsItsFormatToTheViewerOnPort4444ByDefault) {
    EXPECT_EQ(ExtendedSOSApender().port(), 4444);

    testsupport::TestRuntime t;
    t.runtime().provide<platform::SocketFactory>(std::make_shared<platform::PosixSocketFactory>(t.loop()));
    testsupport::TestListener viewer;
    // Uses the port the listener got, so the test does not depend on the default port being free.
    auto appender = std::make_shared<ExtendedSOSApender>("127.0.0.1", viewer.port());
    appender->init();
    platform::LogContext::current().addAppender(appender);
    platform::Logger("tests.coreLib.core::ExtendedSOSApenderTest").info("Grüße:::body");
    ASSERT_TRUE(viewer.accept(t.loop()));
    ASSERT_TRUE(viewer.receiveMessages(t.loop(), 1));
    // The message ends in a zero byte. It is added as a counted string because a literal "\0"
    // would be read as empty.
    EXPECT_EQ(viewer.received(),
              "!SOS<showFoldMessage key=\"INFO\"><title><![CDATA[tests.coreLib.core::ExtendedSOSApenderTest: "
              "Grüße]]></title><message><![CDATA[body]]></message></showFoldMessage>\n" +
                  std::string(1, '\0'));
}
