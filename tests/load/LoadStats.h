#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace testload {

// The latencies and failures of a load run's requests, by kind; every method may be called from any
// thread.
class LoadStats {
public:
    struct Summary {
        std::size_t count = 0;
        std::size_t errors = 0;
        double p50Ms = 0;
        double p99Ms = 0;
        double maxMs = 0;
    };

    void record(const std::string& kind, double ms, bool ok);
    void clear();
    // The first error of each kind, for the report.
    void noteError(const std::string& kind, const std::string& what);
    std::map<std::string, Summary> summaries() const;
    Summary total() const;
    std::map<std::string, std::string> firstErrors() const;
    std::size_t count() const;
    std::size_t errors() const;

private:
    static Summary summarise(std::vector<double> ms, std::size_t errors);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<double>> latencies_;
    std::map<std::string, std::size_t> errors_;
    std::map<std::string, std::string> firstErrors_;
};

}  // namespace testload
