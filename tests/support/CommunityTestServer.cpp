/*
 * Wraps a real community server for tests and hooks itself into its request handling. Seeding goes
 * straight to the store, without HTTP. Each request the hook receives is recorded first, then
 * meets a fault if one is set for its endpoint, and is otherwise served normally or, for the file
 * endpoint, from a test folder. Test threads and request threads share the records, faults and
 * flags under one mutex, and one condition variable wakes those waiting for a request, a release
 * or the stop.
 */
#include "tests/support/CommunityTestServer.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "server/PageFiles.h"
#include "server/PictureScaler.h"

namespace testsupport {

namespace {

using server::ServerEndpoint;

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Sets the hook inside an expression, so the constructor below can pass finished options to
// server_ in its initializer list.
server::CommunityServer::Options hookedBy(server::CommunityServer::Options options,
                                          server::RequestHook* hook) {
    options.hook = hook;
    return options;
}

}  // namespace

CommunityTestServer::CommunityTestServer(Options options) : server_(hookedBy(std::move(options), this)) {}

bool CommunityTestServer::start(std::string* error) {
    {
        std::lock_guard lock(mutex_);
        // Cleared before the server starts, because after an earlier stop a leftover true would
        // let delayed and held requests through at once.
        stopping_ = false;
    }
    return server_.start(error);
}

std::int64_t CommunityTestServer::addUser(const std::string& username, const std::string& password,
                                          const std::string& email, bool confirmed) {
    std::int64_t id = 0;
    const std::string address = email.empty() ? username + "@example.org" : email;
    store().registerUser({username, address, password, password}, confirmed, &id);
    return id;
}

// Issues a token directly, with no login or password; an unknown user gives an empty string.
std::string CommunityTestServer::tokenFor(const std::string& username) {
    const auto user = store().user(username);
    return user ? store().issueToken(user->id) : std::string();
}

// The owner must have been added before. Returns 0 if the owner is unknown, a picture can't be
// scaled, or the store refuses the bombing or its mixed picture; empty pictures in the seed are
// replaced by plain coloured ones.
std::int64_t CommunityTestServer::addBombing(const SeedBombing& seed) {
    using server::PictureScaler;
    const auto owner = store().user(seed.owner);
    if (!owner) return 0;
    const auto paint =
        PictureScaler::scale(seed.paintPng.empty() ? solidPng(200, 100, 0xFF0000FF) : seed.paintPng, nullptr);
    const auto mixed =
        PictureScaler::scale(seed.mixedPng.empty() ? solidPng(200, 120, 0x3366CCFF) : seed.mixedPng, nullptr);
    if (!paint || !mixed) return 0;
    const std::int64_t id =
        store().createBombing(owner->id, {seed.spotId, seed.title, false, false, seed.published},
                              seed.createdAtMs == 0 ? nowMs() : seed.createdAtMs, *paint);
    return id && store().storePicture(id, server::CommunityStore::Picture::Mixed, *mixed) ? id : 0;
}

// The colour is read from the highest byte down as red, green, blue, alpha: 0x3366CCFF fills each
// pixel with 33 66 CC FF.
std::string CommunityTestServer::solidPng(int width, int height, std::uint32_t rgba) {
    // The cast comes first so that the whole product is computed as size_t rather than int.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<unsigned char>(rgba >> 24);
        pixels[i + 1] = static_cast<unsigned char>(rgba >> 16);
        pixels[i + 2] = static_cast<unsigned char>(rgba >> 8);
        pixels[i + 3] = static_cast<unsigned char>(rgba);
    }
    return server::PictureScaler::encode(pixels.data(), width, height);
}

void CommunityTestServer::serveFiles(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    filesDir_ = std::move(folder);
}

std::vector<server::RecordedRequest> CommunityTestServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<server::RecordedRequest> CommunityTestServer::requests(ServerEndpoint endpoint) const {
    std::lock_guard lock(mutex_);
    std::vector<server::RecordedRequest> found;
    for (const auto& r : requests_)
        if (r.endpoint == endpoint) found.push_back(r);
    return found;
}

// Counts all requests recorded since the last clearRequests(), including earlier ones, and returns
// false if the limit passes first.
bool CommunityTestServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return requests_.size() >= count; });
}

void CommunityTestServer::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

// Faults queue up per endpoint and each is used once, in the order added.
void CommunityTestServer::failNext(ServerEndpoint endpoint, ServerFault fault) {
    std::lock_guard lock(mutex_);
    nextFaults_[endpoint].push_back(std::move(fault));
}

// Keeps one lasting fault per endpoint: a second call replaces the first.
void CommunityTestServer::failEvery(ServerEndpoint endpoint, ServerFault fault) {
    std::lock_guard lock(mutex_);
    everyFaults_[endpoint] = std::move(fault);
}

void CommunityTestServer::clearFaults() {
    std::lock_guard lock(mutex_);
    nextFaults_.clear();
    everyFaults_.clear();
}

void CommunityTestServer::releaseHeld() {
    {
        std::lock_guard lock(mutex_);
        // A counter rather than a flag: one release frees every request held at that moment, and a
        // request held later waits for the next one.
        ++releases_;
    }
    changed_.notify_all();
}

CommunityTestServer::Verdict CommunityTestServer::onRequest(const server::RecordedRequest& request) {
    {
        std::lock_guard lock(mutex_);
        // Recorded before any fault applies, so waitForRequests() also sees a request that is
        // still being held.
        requests_.push_back(request);
    }
    changed_.notify_all();
    if (const auto fault = takeFault(request.endpoint)) {
        const Verdict verdict = apply(*fault);
        // A fault with only a delay or a hold ends as Serve, so the request is then answered as
        // usual, just later.
        if (verdict.kind != Verdict::Kind::Serve) return verdict;
    }
    return request.endpoint == ServerEndpoint::File ? file(request.path) : Verdict{};
}

void CommunityTestServer::stopping() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
}

std::optional<ServerFault> CommunityTestServer::takeFault(ServerEndpoint endpoint) {
    std::lock_guard lock(mutex_);
    auto queued = nextFaults_.find(endpoint);
    // A used-up queue stays in the map, so finding the endpoint isn't enough; once its queue is
    // empty, the lasting fault applies again.
    if (queued != nextFaults_.end() && !queued->second.empty()) {
        ServerFault fault = std::move(queued->second.front());
        queued->second.pop_front();
        return fault;
    }
    auto every = everyFaults_.find(endpoint);
    if (every != everyFaults_.end()) return every->second;
    return std::nullopt;
}

CommunityTestServer::Verdict CommunityTestServer::apply(const ServerFault& fault) {
    {
        std::unique_lock lock(mutex_);
        // Only stopping cuts the delay short; releaseHeld() doesn't.
        if (fault.delayMs > 0)
            changed_.wait_for(lock, std::chrono::milliseconds(fault.delayMs), [&] { return stopping_; });
        if (fault.hold) {
            // The count is taken after the delay, so a release during the delay doesn't end the
            // hold. With releases_ at 2, the wait lasts until it becomes 3 or the server stops.
            const auto seen = releases_;
            changed_.wait(lock, [&] { return stopping_ || releases_ != seen; });
        }
    }
    // Drop wins over a status when a fault sets both.
    if (fault.drop) return {.kind = Verdict::Kind::Drop};
    if (fault.status)
        return {.kind = Verdict::Kind::Answer,
                .status = *fault.status,
                .body = fault.body,
                .contentType = fault.contentType};
    return {};
}

CommunityTestServer::Verdict CommunityTestServer::file(const std::string& path) const {
    std::filesystem::path folder;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock so that the file is looked up and read without blocking other
        // requests.
        folder = filesDir_;
    }
    // The path arrives decoded: only plain segments may name a file under the folder.
    const auto found = server::PageFiles::fileUnder(folder, path.substr(std::string("/files/").size()));
    // Without a file the server gives its own 404.
    if (found.empty()) return {};
    std::ifstream in(found, std::ios::binary);
    const std::string extension = found.extension().string();
    return {.kind = Verdict::Kind::Answer,
            .status = 200,
            .body = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            .contentType = extension == ".xml"   ? "application/xml"
                           : extension == ".png" ? "image/png"
                                                 : "application/octet-stream"};
}

}  // namespace testsupport
