#include "tests/load/LoadStats.h"

#include <algorithm>

namespace testload {

void LoadStats::record(const std::string& kind, double ms, bool ok) {
    std::lock_guard lock(mutex_);
    latencies_[kind].push_back(ms);
    if (!ok) ++errors_[kind];
}

void LoadStats::clear() {
    std::lock_guard lock(mutex_);
    latencies_.clear();
    errors_.clear();
    firstErrors_.clear();
}

void LoadStats::noteError(const std::string& kind, const std::string& what) {
    std::lock_guard lock(mutex_);
    firstErrors_.emplace(kind, what);
}

LoadStats::Summary LoadStats::summarise(std::vector<double> ms, std::size_t errors) {
    Summary summary;
    summary.count = ms.size();
    summary.errors = errors;
    if (ms.empty()) return summary;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double fraction) {
        return ms[std::min(ms.size() - 1,
                           static_cast<std::size_t>(fraction * static_cast<double>(ms.size())))];
    };
    summary.p50Ms = at(0.50);
    summary.p99Ms = at(0.99);
    summary.maxMs = ms.back();
    return summary;
}

std::map<std::string, LoadStats::Summary> LoadStats::summaries() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, Summary> out;
    for (const auto& [kind, ms] : latencies_) {
        const auto errors = errors_.find(kind);
        out[kind] = summarise(ms, errors == errors_.end() ? 0 : errors->second);
    }
    return out;
}

LoadStats::Summary LoadStats::total() const {
    std::lock_guard lock(mutex_);
    std::vector<double> all;
    std::size_t errors = 0;
    for (const auto& [kind, ms] : latencies_)
        all.insert(all.end(), ms.begin(), ms.end());
    for (const auto& [kind, count] : errors_)
        errors += count;
    return summarise(std::move(all), errors);
}

std::map<std::string, std::string> LoadStats::firstErrors() const {
    std::lock_guard lock(mutex_);
    return firstErrors_;
}

std::size_t LoadStats::count() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [kind, ms] : latencies_)
        count += ms.size();
    return count;
}

std::size_t LoadStats::errors() const {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [kind, errors] : errors_)
        count += errors;
    return count;
}

}  // namespace testload
