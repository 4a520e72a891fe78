#include "tests/load/SoakRun.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "tests/load/CommunityClient.h"
#include "tests/load/LoadStats.h"
#include "tests/load/NoisePicture.h"
#include "tests/load/ServerProcess.h"

namespace testload {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr const char* kGalleryTypes[] = {"latest", "best", "random", "botd", "botw"};
constexpr double kMb = 1024.0 * 1024.0;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string format(const char* pattern, ...) {
    char text[512];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

std::string withSize(std::string address, const char* size) {
    const auto at = address.find("original");
    return at == std::string::npos ? address : address.replace(at, 8, size);
}

// A client's steps at a steady rate; one that falls behind goes on at once, without a burst to catch up.
class Pace {
public:
    explicit Pace(double perSecond)
        : interval_(perSecond > 0 ? std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(1 / perSecond))
                                  : Clock::duration::zero()),
          next_(Clock::now()) {}
    void wait() {
        next_ = std::max(next_ + interval_, Clock::now());
        std::this_thread::sleep_until(next_);
    }

private:
    Clock::duration interval_;
    Clock::time_point next_;
};

bool isObject(const CommunityClient::Answer& answer) {
    return answer.ok() && json::parse(answer.body, nullptr, false).is_object();
}

}  // namespace

struct SoakRun::Shared {
    std::string url;
    LoadStats stats;
    std::mutex mutex;
    // Every bombing whose upload was answered and that no answered delete has removed, by id: its
    // writer's index.
    std::map<std::int64_t, int> stored;
    std::set<std::int64_t> deleted;
    // Uploads answered with their bombing's id, the writers' first ones included.
    std::size_t uploaded = 0;
};

// One client: a writer of its own, logged in, with the bombings it uploaded.
class SoakRun::Writer {
public:
    Writer(Shared& shared, int index, int kept)
        : shared_(shared),
          index_(index),
          kept_(kept),
          client_(shared.url),
          random_(static_cast<unsigned>(index) + 1) {
        // Uploads weigh what sprayed pictures may: a paint layer of 240 KB, a composite of 380 KB.
        for (int i = 0; i < 2; ++i) {
            paint_[i] = NoisePicture::png(400, 150, random_());
            mixed_[i] = NoisePicture::png(400, 240, random_());
        }
    }

    bool setUp() {
        const std::string name = "writer" + std::to_string(index_);
        if (!client_.registerUser(name, "secret-" + name).ok() || !client_.login(name, "secret-" + name).ok())
            return false;
        for (int i = 0; i < kept_; ++i)
            if (!upload(false)) return false;
        return true;
    }

    // One step of the mix: mostly gallery pages and their pictures, then the writer's own bombings,
    // uploads (each deleting the oldest beyond the kept number) and logins.
    void act() {
        switch (kinds_(random_)) {
            case 0:
                return gallery(shared_.stats);
            case 1:
                return picture();
            case 2:
                return mine();
            case 3:
                if (upload(random_() % 2 == 0) && own_.size() > static_cast<std::size_t>(kept_))
                    removeOldest();
                return;
            default:
                return relogin();
        }
    }

    void gallery(LoadStats& stats) {
        const char* type = kGalleryTypes[random_() % std::size(kGalleryTypes)];
        const auto answer = timed(stats, "gallery",
                                  [&] { return client_.gallery(type, 1 + static_cast<int>(random_() % 3)); });
        const auto page = json::parse(answer.body, nullptr, false);
        if (!answer.ok() || !page.is_object() || !page.contains("bombings") || !page["bombings"].is_array())
            return fail(stats, "gallery", answer);
        if (page["bombings"].empty()) return;
        seen_.clear();
        for (const auto& b : page["bombings"])
            if (b.is_object() && b.contains("image_mixed") && b["image_mixed"].is_string())
                seen_.push_back(b["image_mixed"]);
    }

    // Checks, after the run, that every bombing the server answered for is there with its pictures and
    // that every answered delete stayed done; the problems go to problems.
    std::size_t verify(const std::set<std::int64_t>& expected, const std::set<std::int64_t>& deleted,
                       std::vector<std::string>& problems) {
        const auto answer = client_.myBombings();
        const auto list = json::parse(answer.body, nullptr, false);
        if (!answer.ok() || !list.is_array()) {
            problems.push_back(format("writer%d: own bombings not answered (%d)", index_, answer.status));
            return 0;
        }
        std::map<std::int64_t, json> found;
        for (const auto& b : list)
            found[b.value("id", std::int64_t{0})] = b;
        std::size_t present = 0;
        for (const auto id : expected) {
            const auto b = found.find(id);
            if (b == found.end()) {
                problems.push_back(
                    format("writer%d: bombing %lld is gone", index_, static_cast<long long>(id)));
                continue;
            }
            bool whole = true;
            for (const char* field : {"image", "image_mixed"})
                for (const char* size : {"original", "medium", "small"})
                    whole = whole && client_.get(withSize(b->second.value(field, ""), size)).ok();
            if (!whole)
                problems.push_back(format("writer%d: a picture of bombing %lld is missing", index_,
                                          static_cast<long long>(id)));
            present += whole;
        }
        for (const auto& [id, b] : found)
            if (deleted.count(id))
                problems.push_back(
                    format("writer%d: deleted bombing %lld is back", index_, static_cast<long long>(id)));
        return present;
    }

private:
    template <typename Request>
    CommunityClient::Answer timed(LoadStats& stats, const char* kind, Request request) {
        const auto start = Clock::now();
        auto answer = request();
        stats.record(kind, msSince(start), answer.ok());
        if (!answer.ok())
            stats.noteError(kind, format("status %d: %.120s", answer.status, answer.body.c_str()));
        return answer;
    }
    // An answer with the right status whose body is wrong.
    void fail(LoadStats& stats, const char* kind, const CommunityClient::Answer& answer) {
        if (!answer.ok()) return;
        stats.record(kind, 0, false);
        stats.noteError(kind, format("unusable answer: %.120s", answer.body.c_str()));
    }

    void picture() {
        if (seen_.empty()) return gallery(shared_.stats);
        const std::string address =
            withSize(seen_[random_() % seen_.size()], random_() % 2 ? "small" : "medium");
        const auto start = Clock::now();
        const auto answer = client_.get(address);
        // A page may show a bombing that its writer deletes a moment later: only the picture of one that
        // is still there must come.
        const bool gone = answer.status == 404 && !stillStored(address);
        shared_.stats.record("picture", msSince(start), answer.ok() || gone);
        if (!answer.ok() && !gone)
            shared_.stats.noteError("picture", format("status %d for %s", answer.status, address.c_str()));
        if (answer.ok() && answer.body.empty()) fail(shared_.stats, "picture", answer);
    }

    bool stillStored(const std::string& address) {
        const std::int64_t id = std::atoll(address.c_str() + std::string("/pictures/").size());
        std::lock_guard lock(shared_.mutex);
        return shared_.stored.count(id) > 0;
    }

    void mine() {
        const auto answer = timed(shared_.stats, "mybombings", [&] { return client_.myBombings(); });
        if (!json::parse(answer.body, nullptr, false).is_array()) fail(shared_.stats, "mybombings", answer);
    }

    // The game's login: a logout, then a login with the stored name and password.
    void relogin() {
        timed(shared_.stats, "logout", [&] { return client_.logout(); });
        const std::string name = "writer" + std::to_string(index_);
        const auto answer =
            timed(shared_.stats, "login", [&] { return client_.login(name, "secret-" + name); });
        if (!isObject(answer)) fail(shared_.stats, "login", answer);
    }

    bool upload(bool hidden) {
        const auto created = timed(shared_.stats, "upload",
                                   [&] { return client_.uploadPaint(0, paint_[random_() % 2], hidden); });
        const auto answer = json::parse(created.body, nullptr, false);
        const std::int64_t id = answer.is_object() ? answer.value("id", std::int64_t{0}) : 0;
        if (id == 0) {
            fail(shared_.stats, "upload", created);
            return false;
        }
        own_.push_back(id);
        {
            std::lock_guard lock(shared_.mutex);
            shared_.stored[id] = index_;
            ++shared_.uploaded;
        }
        const auto mixed = timed(shared_.stats, "upload mixed",
                                 [&] { return client_.uploadMixed(id, mixed_[random_() % 2]); });
        if (!isObject(mixed)) fail(shared_.stats, "upload mixed", mixed);
        return mixed.ok();
    }

    void removeOldest() {
        const std::int64_t id = own_.front();
        own_.pop_front();
        {
            // From here on it may be gone or not, until the answer says.
            std::lock_guard lock(shared_.mutex);
            shared_.stored.erase(id);
        }
        if (!timed(shared_.stats, "delete", [&] { return client_.remove(id); }).ok()) return;
        std::lock_guard lock(shared_.mutex);
        shared_.deleted.insert(id);
    }

    Shared& shared_;
    const int index_;
    const int kept_;
    CommunityClient client_;
    std::mt19937 random_;
    // Gallery pages, pictures, own bombings, uploads, logins.
    std::discrete_distribution<int> kinds_{50, 15, 10, 12, 5};
    std::string paint_[2], mixed_[2];
    std::deque<std::int64_t> own_;
    std::vector<std::string> seen_;
};

SoakRun::SoakRun(Options options, std::function<void(const std::string&)> print)
    : options_(std::move(options)), print_(std::move(print)) {}

SoakRun::Outcome SoakRun::run() {
    Outcome outcome;
    ServerProcess server(options_.serverProgram, options_.dataDir);
    if (server.url().empty()) {
        print_("soak: the server did not start: " + options_.serverProgram.string());
        return outcome;
    }
    Shared shared;
    shared.url = server.url();
    print_(format("soak: %s at %s, %d clients, %lld s", options_.serverProgram.c_str(), shared.url.c_str(),
                  options_.clients, static_cast<long long>(options_.duration.count())));

    std::vector<std::unique_ptr<Writer>> writers;
    for (int i = 0; i < options_.clients; ++i)
        writers.push_back(std::make_unique<Writer>(shared, i, options_.keptBombings));
    {
        std::atomic<int> ready{0};
        std::vector<std::thread> setUps;
        for (auto& writer : writers)
            setUps.emplace_back([&] { ready += writer->setUp(); });
        for (auto& thread : setUps)
            thread.join();
        if (ready != options_.clients) {
            print_("soak: setting up the writers failed");
            return outcome;
        }
    }

    // The idle server's reads at the clients' own pace, so that both measures wait alike for the
    // threads to wake.
    LoadStats idle;
    {
        Pace pace(options_.requestsPerSecond);
        for (int i = 0; i < options_.idleReads; ++i) {
            writers[0]->gallery(idle);
            pace.wait();
        }
    }
    const auto idleGallery = idle.summaries()["gallery"];
    outcome.started = true;
    print_(format("idle server: gallery p50 %.2f ms, p99 %.2f ms (%zu reads, one client)", idleGallery.p50Ms,
                  idleGallery.p99Ms, idleGallery.count));
    shared.stats.clear();

    std::atomic<bool> stopping{false};
    const auto start = Clock::now();
    const double cpuAtStart = server.cpuSeconds();
    std::vector<std::thread> clients;
    for (auto& writer : writers)
        clients.emplace_back([&, w = writer.get()] {
            Pace pace(options_.requestsPerSecond);
            while (!stopping) {
                w->act();
                pace.wait();
            }
        });

    // Resident memory every 5 s; a progress line every reportEvery.
    std::vector<std::pair<double, double>> memory;
    std::size_t lastCount = 0;
    double lastReport = 0;
    for (double elapsed = 0; elapsed < static_cast<double>(options_.duration.count());) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        elapsed = msSince(start) / 1000;
        if (memory.empty() || elapsed - memory.back().first >= 5)
            memory.emplace_back(elapsed, static_cast<double>(server.residentBytes()) / kMb);
        if (elapsed - lastReport >= static_cast<double>(options_.reportEvery.count())) {
            const std::size_t count = shared.stats.count();
            print_(format("%5.0f s: %6.1f requests/s, %zu errors, server memory %.1f MB", elapsed,
                          static_cast<double>(count - lastCount) / (elapsed - lastReport),
                          shared.stats.errors(), memory.back().second));
            lastCount = count;
            lastReport = elapsed;
        }
    }
    stopping = true;
    for (auto& thread : clients)
        thread.join();
    const double seconds = msSince(start) / 1000;
    memory.emplace_back(seconds, static_cast<double>(server.residentBytes()) / kMb);
    const double serverCores = (server.cpuSeconds() - cpuAtStart) / seconds;

    const auto total = shared.stats.total();
    print_(format("load: %zu requests in %.0f s, %.1f requests/s, %zu errors; the server used %.2f cores",
                  total.count, seconds, static_cast<double>(total.count) / seconds, total.errors,
                  serverCores));
    print_(format("  %-13s %8s %7s %9s %9s %9s", "kind", "count", "errors", "p50 ms", "p99 ms", "max ms"));
    for (const auto& [kind, s] : shared.stats.summaries())
        print_(format("  %-13s %8zu %7zu %9.2f %9.2f %9.2f", kind.c_str(), s.count, s.errors, s.p50Ms,
                      s.p99Ms, s.maxMs));
    for (const auto& [kind, what] : shared.stats.firstErrors())
        print_("  first " + kind + " error: " + what);

    std::string timeline = "server memory (MB) by time:";
    double atMinute = 0, highest = 0;
    for (const auto& [time, mb] : memory) {
        if (static_cast<long>(time) % 60 < 5 || &mb == &memory.back().second)
            timeline += format(" %.0fs %.1f", time, mb);
        if (time < 60) atMinute = mb;
        if (time >= 60) highest = std::max(highest, mb);
    }
    print_(timeline);

    std::set<std::int64_t> deleted;
    std::map<int, std::set<std::int64_t>> expected;
    std::size_t uploaded = 0;
    {
        std::lock_guard lock(shared.mutex);
        deleted = shared.deleted;
        uploaded = shared.uploaded;
        for (const auto& [id, writer] : shared.stored)
            expected[writer].insert(id);
    }
    std::vector<std::string> problems;
    std::size_t present = 0, answered = 0;
    for (int i = 0; i < options_.clients; ++i) {
        answered += expected[i].size();
        present += writers[static_cast<std::size_t>(i)]->verify(expected[i], deleted, problems);
    }
    print_(
        format("uploads: %zu answered; %zu of them deleted by answered deletes; %zu kept, %zu present "
               "with all their pictures",
               uploaded, deleted.size(), answered, present));
    for (std::size_t i = 0; i < problems.size() && i < 20; ++i)
        print_("  " + problems[i]);

    outcome.requests = total.count;
    outcome.errors = total.errors;
    outcome.idleGalleryP99Ms = idleGallery.p99Ms;
    outcome.galleryP99Ms = shared.stats.summaries()["gallery"].p99Ms;
    outcome.memoryJudged = seconds >= 120;
    outcome.memoryGrowthMb = highest - atMinute;
    outcome.uploadsKept = answered;
    outcome.uploadsPresent = present;
    outcome.uploadsWhole = problems.empty() && present == answered;
    const auto verdict = [](bool ok) { return ok ? "ok" : "FAILED"; };
    print_(format(
        "goals: errors %zu == 0 %s; gallery p99 %.2f ms <= 10 x idle %.2f ms %s; memory after the first "
        "minute %+.1f MB within 20 MB %s; uploads present %s",
        outcome.errors, verdict(outcome.errors == 0), outcome.galleryP99Ms, outcome.idleGalleryP99Ms,
        verdict(outcome.galleryP99Ms <= 10 * std::max(outcome.idleGalleryP99Ms, 0.1)),
        outcome.memoryJudged ? outcome.memoryGrowthMb : 0.0,
        outcome.memoryJudged ? verdict(outcome.memoryGrowthMb <= 20)
                             : "(not judged: shorter than two minutes)",
        verdict(outcome.uploadsWhole)));
    return outcome;
}

}  // namespace testload
