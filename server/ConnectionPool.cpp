/*
 * Hands queued tasks to threads under one mutex. Growth happens in enqueue, shrinking in the
 * worker's own loop once an idle wait times out. An ended worker moves its list entry to
 * finished_, where a later enqueue or the shutdown joins it.
 */
#include "server/ConnectionPool.h"

namespace server {

ConnectionPool::ConnectionPool(std::size_t minWorkers, std::size_t maxWorkers,
                               std::chrono::milliseconds idleTime)
    : minWorkers_(minWorkers), maxWorkers_(maxWorkers), idleTime_(idleTime) {
    std::lock_guard lock(mutex_);
    while (workers_.size() < minWorkers_)
        startWorker();
}

ConnectionPool::~ConnectionPool() {
    shutdown();
}

void ConnectionPool::startWorker() {
    workers_.emplace_back();
    // The thread needs the iterator of its own entry, so the entry comes first; work() blocks on
    // the caller's lock until the assignment is done.
    const auto self = std::prev(workers_.end());
    *self = std::thread([this, self] { work(self); });
}

void ConnectionPool::enqueue(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    joinFinished();
    tasks_.push_back(std::move(task));
    // Every idle worker may already be claimed by a task queued before this one.
    if (idle_ < tasks_.size() && workers_.size() < maxWorkers_) startWorker();
    ready_.notify_one();
}

void ConnectionPool::shutdown() {
    Workers all;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        ready_.notify_all();
        // Joined outside the lock, because workers need mutex_ to drain the queue and leave. With
        // stopping_ set, none of them touches its list entry any more.
        all.splice(all.end(), workers_);
        all.splice(all.end(), finished_);
    }
    for (auto& worker : all)
        if (worker.joinable()) worker.join();
}

void ConnectionPool::joinFinished() {
    for (auto& worker : finished_)
        worker.join();
    finished_.clear();
}

void ConnectionPool::work(Workers::iterator self) {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        const bool woken = ready_.wait_for(lock, idleTime_, [&] { return stopping_ || !tasks_.empty(); });
        --idle_;
        // Checked before stopping_, so tasks still queued at shutdown are run before the workers
        // end.
        if (!tasks_.empty()) {
            auto task = std::move(tasks_.front());
            tasks_.pop_front();
            lock.unlock();
            task();
            lock.lock();
            continue;
        }
        if (stopping_) return;
        if (!woken && workers_.size() > minWorkers_) {
            // Its own thread cannot join itself: the next enqueue or the shutdown does.
            finished_.splice(finished_.end(), workers_, self);
            return;
        }
    }
}

}  // namespace server
