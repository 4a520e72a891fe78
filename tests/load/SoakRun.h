#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace testload {

// A soak and load run of the server program on loopback: it starts the program on a fresh data folder,
// gives every client a writer with a few bombings, measures gallery reads on the idle server, then lets
// the clients mix gallery pages, pictures, their own bombings, logins, uploads and deletes for the
// duration, sampling the server's resident memory. Afterwards every answered upload must still be there
// with its pictures, and every answered delete gone. It reports requests a second, errors, p50/p99 by
// kind and memory over time, and whether the goals held: no error, gallery p99 within 10x of the idle
// server's, memory within 20 MB after the first minute, every upload present.
class SoakRun {
public:
    struct Options {
        std::filesystem::path serverProgram;
        // Where the server keeps its data; it must not exist yet.
        std::filesystem::path dataDir;
        int clients = 32;
        std::chrono::seconds duration{600};
        // Each client's pace; 0: as fast as the answers come.
        double requestsPerSecond = 10;
        // Each client keeps at most this many bombings: an upload beyond it deletes the oldest, so the
        // data stays the size it started with and memory can be judged.
        int keptBombings = 6;
        std::chrono::seconds reportEvery{30};
        // Gallery reads of one client on the idle server, the measure for the loaded ones.
        int idleReads = 200;
    };

    // What a run found.
    struct Outcome {
        // False when the server or the writers could not be set up.
        bool started = false;
        std::size_t requests = 0;
        std::size_t errors = 0;
        double idleGalleryP99Ms = 0;
        double galleryP99Ms = 0;
        // Growth of the server's resident memory after the first minute, judged for runs of two minutes
        // or more.
        bool memoryJudged = false;
        double memoryGrowthMb = 0;
        // Bombings whose upload was answered and that were not deleted, and those found whole afterwards
        // (with every answered delete still done).
        std::size_t uploadsKept = 0;
        std::size_t uploadsPresent = 0;
        bool uploadsWhole = false;

        bool goalsMet() const {
            return started && errors == 0 && galleryP99Ms <= 10 * std::max(idleGalleryP99Ms, 0.1) &&
                   (!memoryJudged || memoryGrowthMb <= 20) && uploadsWhole;
        }
    };

    explicit SoakRun(Options options, std::function<void(const std::string&)> print);
    Outcome run();

private:
    struct Shared;
    class Writer;

    Options options_;
    std::function<void(const std::string&)> print_;
};

}  // namespace testload
