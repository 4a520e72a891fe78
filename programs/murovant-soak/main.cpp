// murovant-soak [--seconds N] [--clients N] [--rate R] [--server PATH]: a soak and load run of the
// community server program on loopback (tests/load/SoakRun.h). It starts the server on a fresh data
// folder, which it removes afterwards, and exits with 0 only when every goal held.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/load/SoakRun.h"

namespace {

// Turns the command line into options for a SoakRun, runs it on a data folder made for this run
// and maps the outcome to the exit status: 2 for arguments it can't use or when no temporary
// folder can be made, 1 for a missed goal. Options come as pairs of name and value, so each pass
// of the loop takes two arguments. The folder is made only after the whole command line was
// accepted, so a refused one leaves nothing on disk.
int usage(const char* message) {
    std::fprintf(
        stderr,
        "murovant-soak: %s\nusage: murovant-soak [--seconds N] [--clients N] [--rate R] [--server PATH]\n"
        "  --seconds  how long the load runs (default 600)\n"
        "  --clients  how many clients at once (default 32)\n"
        "  --rate     requests a second of each client, 0 for as fast as answered (default 10)\n"
        "  --server   the server program (default: murovant-server beside this program)\n",
        message);
    return 2;
}

// A whole number from min to max, or -1.
long number(const char* text, long min, long max) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text is refused: "10x" stops at the x and gives -1. An overflowing number makes
    // strtol return the largest or smallest long, which falls outside the callers' ranges.
    return *end == '\0' && value >= min && value <= max ? value : -1;
}

}  // namespace

int main(int argc, char** argv) {
    testload::SoakRun::Options options;
    options.serverProgram = std::filesystem::canonical("/proc/self/exe").parent_path() / "murovant-server";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 == argc) return usage(("a value is missing after " + arg).c_str());
        const char* value = argv[++i];
        if (arg == "--seconds") {
            const long seconds = number(value, 1, 24 * 3600);
            if (seconds < 0) return usage("--seconds takes 1 to 86400");
            options.duration = std::chrono::seconds(seconds);
        } else if (arg == "--clients") {
            // The range check comes before the cast takes effect, so the value fits an int, and -1
            // keeps its sign for the test below.
            options.clients = static_cast<int>(number(value, 1, 256));
            if (options.clients < 0) return usage("--clients takes 1 to 256");
        } else if (arg == "--rate") {
            options.requestsPerSecond = static_cast<double>(number(value, 0, 1000));
            if (options.requestsPerSecond < 0) return usage("--rate takes 0 to 1000");
        } else if (arg == "--server") {
            options.serverProgram = value;
        } else {
            return usage(("unknown argument " + arg).c_str());
        }
    }
    std::string folder = (std::filesystem::temp_directory_path() / "murovant-soak-XXXXXX").string();
    // mkdtemp replaces the X letters in place, so folder holds the real name from here on.
    if (!mkdtemp(folder.data())) return usage("cannot make a temporary folder");
    options.dataDir = std::filesystem::path(folder) / "community";
    // The SoakRun is a temporary that ends with this statement, before its folder is removed.
    const bool met = testload::SoakRun(options,
                                       [](const std::string& line) {
                                           std::printf("%s\n", line.c_str());
                                           std::fflush(stdout);
                                       })
                         .run()
                         .goalsMet();
    // With an error code remove_all does not throw for a file it can't delete, and the exit status
    // still tells only about the goals.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return met ? 0 : 1;
}
