#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace server {

// The server's workers, one per connection in progress (httplib keeps a worker for a connection's
// whole life, its slow reads and keep-alive waits included). A connection that finds no idle worker
// gets a new one, up to maxWorkers, so slow or stalled clients hold only their own worker and never
// the others' turn; a worker idle for idleTime ends, down to minWorkers.
class ConnectionPool : public httplib::TaskQueue {
public:
    ConnectionPool(std::size_t minWorkers, std::size_t maxWorkers, std::chrono::milliseconds idleTime);
    ~ConnectionPool() override;
    ConnectionPool(const ConnectionPool&) = delete;
    ConnectionPool& operator=(const ConnectionPool&) = delete;

    void enqueue(std::function<void()> task) override;
    // Runs what is queued, then waits for every worker to end.
    void shutdown() override;

private:
    using Workers = std::list<std::thread>;

    // Holds mutex_.
    void startWorker();
    void work(Workers::iterator self);
    // Holds mutex_: joins the workers that have ended.
    void joinFinished();

    const std::size_t minWorkers_;
    const std::size_t maxWorkers_;
    const std::chrono::milliseconds idleTime_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    Workers workers_;
    Workers finished_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace server
