// murovant-server --port N --data DIR [--web DIR]: the community server for local play, on 127.0.0.1.
// Its users, tokens and bombings live in DIR (SQLite and picture files), so they survive a restart.
// With --web, the browser edition's page folder is served under /play/. A login's token lets its writer
// in for --token-days (30 by default).
// New accounts can log in at once: there is no mail to confirm them with.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "tests/server/CommunityServer.h"

namespace {

int usage(const char* message) {
    std::fprintf(
        stderr,
        "murovant-server: %s\nusage: murovant-server --port N --data DIR [--web DIR] [--token-days N]\n",
        message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    testserver::CommunityServer::Options options;
    bool havePort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--port" || arg == "--data" || arg == "--web" || arg == "--token-days") && i + 1 == argc)
            return usage("a value is missing");
        if (arg == "--port") {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                return usage("the port must be a number from 0 to 65535");
            options.port = static_cast<int>(port);
            havePort = true;
        } else if (arg == "--data") {
            options.dataDir = argv[++i];
        } else if (arg == "--token-days") {
            char* end = nullptr;
            const long days = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || days < 1 || days > 3650)
                return usage("the token lifetime must be a number of days from 1 to 3650");
            options.tokenLifetime = std::chrono::hours(24 * days);
        } else if (arg == "--web") {
            options.webRoot = argv[++i];
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    if (!havePort || options.dataDir.empty()) return usage("--port and --data are required");
    options.confirmRegistrations = true;
    options.recordRequests = false;
    static std::mutex output;
    options.accessLog = [](const std::string& line) {
        std::lock_guard lock(output);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    // The server's threads inherit this mask, so the stop signals reach only sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    testserver::CommunityServer server(options);
    std::string error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "murovant-server: %s\n", error.c_str());
        return 1;
    }
    {
        std::lock_guard lock(output);
        std::printf("murovant-server: listening on %s\n", server.url().c_str());
        std::fflush(stdout);
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}
