#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "tests/load/CommunityClient.h"
#include "tests/support/CommunityTestServer.h"

namespace {

// A client that sends a request's head one line at a time, a line a second (within the server's read
// time-out), and never ends it.
class SlowClients {
public:
    SlowClients(int port, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                sockets_.push_back(fd);
                send(fd, "GET /api/v2/bombings.json?type=latest HTTP/1.1\r\nHost: 127.0.0.1\r\n");
            } else {
                ::close(fd);
            }
        }
        trickle_ = std::thread([this] {
            while (!stopped_) {
                for (const int fd : sockets_)
                    send(fd, "X-Slow: 1\r\n");
                for (int i = 0; i < 10 && !stopped_; ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~SlowClients() {
        stopped_ = true;
        trickle_.join();
        for (const int fd : sockets_)
            ::close(fd);
    }
    std::size_t connected() const { return sockets_.size(); }

private:
    static void send(int fd, const std::string& text) { ::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    std::vector<int> sockets_;
    std::atomic<bool> stopped_{false};
    std::thread trickle_;
};

// Clients that trickle their requests in hold a worker each, but every other client is answered
// while they wait.
TEST(SlowConnections, SixtyFourSlowClientsLeaveTheOthersAnswered) {
    testsupport::CommunityTestServer server;
    ASSERT_TRUE(server.start());
    server.addUser("anna", "secret1");
    server.addBombing({.owner = "anna"});
    // Declared before the slow clients, so that a failing test lets them go before it waits for these.
    std::future<int> others;
    SlowClients slow(server.port(), 64);
    ASSERT_EQ(slow.connected(), 64u);
    // Let the server take them all in before the others come.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    others = std::async(std::launch::async, [&] {
        int answered = 0;
        for (int i = 0; i < 20; ++i) {
            testload::CommunityClient client(server.url());
            answered += client.gallery("latest", 1).ok() && client.myBombings().status == 401;
        }
        return answered;
    });
    // Far more than 40 answers need; without a free worker they would wait until the slow ones leave.
    ASSERT_TRUE(others.wait_for(std::chrono::seconds(20)) == std::future_status::ready)
        << "the others waited for the slow clients";
    EXPECT_EQ(others.get(), 20);
}

}  // namespace
