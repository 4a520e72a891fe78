// murovant-server --port N --data DIR [--content DIR] [--web DIR] [--token-days N]
// [--record-requests FILE]: the community server for local play, on 127.0.0.1. Its users, tokens and
// bombings live in DIR (SQLite and picture files), so they survive a restart. The game's content folder
// (default: "content" beside the program) gives the spots' ids, by which the galleries list bombings.
// With --web, the browser edition's page folder is served under /play/. A login's token lets its writer
// in for --token-days (30 by default). It keeps no request in memory; --record-requests, a switch for
// tests, writes every request as a line of JSON, secrets masked.
// New accounts can log in at once: there is no mail to confirm them with.

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "server/CommunityServer.h"

namespace {

constexpr const char* kUsage =
    "usage: murovant-server --port N --data DIR [--content DIR] [--web DIR] [--token-days N]"
    " [--record-requests FILE]";

int usage(const std::string& message) {
    std::fprintf(stderr, "murovant-server: %s\n%s\n", message.c_str(), kUsage);
    return 2;
}

// Passwords and tokens stay out of the record: a given token reads "<secret>", while "null" and an
// empty one, which the game sends when it has none, stay as they are.
std::string recorded(const std::string& name, const std::string& value) {
    const bool secret = name == "auth_token" || name.find("password") != std::string::npos;
    return secret && !value.empty() && value != "null" ? "<secret>" : value;
}

nlohmann::json fieldsOf(const server::RecordedRequest::Pairs& pairs) {
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& [name, value] : pairs)
        fields[name] = recorded(name, value);
    return fields;
}

std::string requestLine(const server::RecordedRequest& request) {
    nlohmann::json fields = fieldsOf(request.formFields), files = nlohmann::json::object();
    for (const auto& part : request.parts) {
        if (part.filename.empty())
            fields[part.name] = recorded(part.name, part.bytes);
        else
            files[part.name] = {{"filename", part.filename}, {"bytes", part.bytes.size()}};
    }
    const nlohmann::json line{{"method", request.method},
                              {"path", request.path},
                              {"query", fieldsOf(request.queryFields)},
                              {"fields", fields},
                              {"files", files}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

int main(int argc, char** argv) {
    server::CommunityServer::Options options;
    bool havePort = false;
    std::filesystem::path content = std::filesystem::absolute(argv[0]).parent_path() / "content";
    std::filesystem::path requestFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool takesValue = arg == "--port" || arg == "--data" || arg == "--web" || arg == "--content" ||
                                arg == "--token-days" || arg == "--record-requests";
        if (takesValue && i + 1 == argc) return usage("a value is missing");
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
        } else if (arg == "--content") {
            content = argv[++i];
        } else if (arg == "--record-requests") {
            requestFile = argv[++i];
        } else {
            return usage("unknown argument " + arg);
        }
    }
    if (!havePort || options.dataDir.empty()) return usage("--port and --data are required");
    options.confirmRegistrations = true;
    std::string error;
    if (auto spots = server::SpotAliases::read(content / "config.xml", &error))
        options.spots = std::move(*spots);
    else
        std::fprintf(stderr, "murovant-server: %s: the galleries list bombings by their exact spot id only\n",
                     error.c_str());
    static std::mutex output;
    options.accessLog = [](const std::string& line) {
        std::lock_guard lock(output);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    static std::ofstream requests;
    if (!requestFile.empty()) {
        requests.open(requestFile, std::ios::binary | std::ios::trunc);
        if (!requests) {
            std::fprintf(stderr, "murovant-server: cannot write %s\n", requestFile.c_str());
            return 1;
        }
        // Written as each request arrives, so a test reads what came so far.
        options.requestLog = [](const server::RecordedRequest& request) {
            std::lock_guard lock(output);
            requests << requestLine(request) << '\n' << std::flush;
        };
    }

    // The server's threads inherit this mask, so the stop signals reach only sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::CommunityServer server(options);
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
