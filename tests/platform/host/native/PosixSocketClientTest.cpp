/*
 * Drives the socket client over real loopback connections, turning the event loop by hand and
 * recording the events it dispatches. The tests cover the order of sent data, failed targets, the
 * timeout, closing early and a vanished peer. Results of connect are expected on a later turn of
 * the loop, never inside the call.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/native/PosixSocketFactory.h"
#include "tests/support/TestListener.h"
#include "tests/support/TestRuntime.h"

using platform::SocketClient;

namespace {

// Members are initialised in this order: the factory needs the runtime's loop, and the socket
// needs the factory.
struct SocketFixture {
    testsupport::TestRuntime t;
    platform::PosixSocketFactory factory{t.loop()};
    std::shared_ptr<SocketClient> socket = factory.createSocket();
    std::vector<std::string> events;

    SocketFixture() {
        for (const char* type : {SocketClient::CONNECT, SocketClient::IO_ERROR, SocketClient::SECURITY_ERROR})
            socket->addEventListener(type, [this](platform::Event& e) { events.push_back(e.type()); });
    }
};

}  // namespace

TEST(PosixSocketClient, ConnectsOnALaterTurnAndSendsEverythingInOrder) {
    SocketFixture f;
    testsupport::TestListener viewer;
    f.socket->connect("127.0.0.1", viewer.port());
    EXPECT_TRUE(f.events.empty());
    // Refused, not queued: these bytes must be absent from what the viewer receives below.
    EXPECT_FALSE(f.socket->send("too early"));
    // The connection completes before the viewer accepts it, because the system finishes the
    // handshake for a listening socket by itself.
    ASSERT_TRUE(viewer.turnUntil(f.t.loop(), [&] { return !f.events.empty(); }));
    EXPECT_EQ(f.events, (std::vector<std::string>{"connect"}));
    EXPECT_TRUE(f.socket->connected());

    // More than the system buffers at once while nobody reads: the rest waits in the client.
    const std::string big(16 * 1024 * 1024, 'x');
    EXPECT_TRUE(f.socket->send("first"));
    EXPECT_TRUE(f.socket->send(big));
    // The only zero byte of the whole stream comes last, so waiting for one message covers all
    // three sends.
    EXPECT_TRUE(f.socket->send(std::string("last\0", 5)));
    ASSERT_TRUE(viewer.accept(f.t.loop()));
    ASSERT_TRUE(viewer.receiveMessages(f.t.loop(), 1));
    EXPECT_EQ(viewer.received(), "first" + big + std::string("last\0", 5));
    EXPECT_EQ(f.events.size(), 1u);
}

TEST(PosixSocketClient, RefusedAndInvalidTargetsFailOnALaterTurn) {
    testsupport::TestListener closed(false);
    // A port nobody listens on, an empty host, and ports just outside 1 to 65535. All must end in
    // the same ioError event, none in an exception or a security error.
    const std::vector<std::pair<std::string, int>> targets = {
        {"127.0.0.1", closed.port()}, {"", 4444}, {"127.0.0.1", 0}, {"127.0.0.1", 65536}};
    for (const auto& [host, port] : targets) {
        SCOPED_TRACE(host + ":" + std::to_string(port));
        SocketFixture f;
        f.socket->connect(host, port);
        EXPECT_TRUE(f.events.empty());
        ASSERT_TRUE(closed.turnUntil(f.t.loop(), [&] { return !f.events.empty(); }));
        EXPECT_EQ(f.events, (std::vector<std::string>{"ioError"}));
        EXPECT_FALSE(f.socket->connected());
        EXPECT_FALSE(f.socket->send("x"));
        EXPECT_NE(f.socket->errorText().find(host + ":" + std::to_string(port) + ": "), std::string::npos)
            << f.socket->errorText();
    }
}

TEST(PosixSocketClient, APendingConnectTimesOutOnTheLoopsClock) {
    SocketFixture f;
    // A listener whose queue is full drops further connection requests, so the connect stays pending.
    testsupport::TestListener busy(true, 0);
    // This plain socket takes the place in the queue and is never accepted, so it must stay open
    // until the timeout has been checked.
    const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(busy.port());
    ASSERT_EQ(::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    f.socket->setTimeout(5000);
    f.socket->connect("127.0.0.1", busy.port());
    // One millisecond before the limit nothing has happened; the next one reaches 5000 and fails
    // the attempt.
    f.t.advance(4999);
    EXPECT_TRUE(f.events.empty());
    f.t.advance(1);
    EXPECT_EQ(f.events, (std::vector<std::string>{"ioError"}));
    EXPECT_NE(f.socket->errorText().find("timed out"), std::string::npos) << f.socket->errorText();
    ::close(filler);
}

TEST(PosixSocketClient, ClosingEndsTheAttemptWithoutAnEvent) {
    SocketFixture f;
    testsupport::TestListener closed(false);
    f.socket->connect("127.0.0.1", closed.port());
    f.socket->close();
    // The same kind of target gives an ioError when left open, so these turns give a late refusal
    // the chance to show up.
    for (int i = 0; i < 10; ++i)
        f.t.loop().turn();
    EXPECT_TRUE(f.events.empty());
}

// Writing to a connection the peer has reset raises SIGPIPE by default, which would end the test
// process; getting to the checks at all is part of the result.
TEST(PosixSocketClient, APeerThatWentAwayGivesAnIoErrorNotASignal) {
    SocketFixture f;
    testsupport::TestListener viewer;
    f.socket->connect("127.0.0.1", viewer.port());
    ASSERT_TRUE(viewer.accept(f.t.loop()));
    // The viewer can accept before the client has handled its own connect, so both sides are
    // waited for.
    ASSERT_TRUE(viewer.turnUntil(f.t.loop(), [&] { return f.socket->connected(); }));
    viewer.closeConnection();
    // The first bytes after the peer closed are answered with a reset; a later write then fails.
    ASSERT_TRUE(viewer.turnUntil(f.t.loop(), [&] {
        // Sent again on each check, since the first write after the close can still succeed. The
        // connect event is already recorded, so a second event ends the wait.
        f.socket->send("ping");
        return f.events.size() > 1;
    }));
    EXPECT_EQ(f.events, (std::vector<std::string>{"connect", "ioError"}));
    EXPECT_FALSE(f.socket->connected());
}
