/*
 * Collects closures under a mutex and runs them in batches on the thread that drains, logging
 * whatever an item throws.
 */
#include "engine/main_thread.hpp"

#include <exception>
#include <string>

#include "engine/log.hpp"

namespace engine {

MainThreadQueue& MainThreadQueue::Shared() {
    static MainThreadQueue shared;
    return shared;
}

void MainThreadQueue::Post(std::function<void()> work) {
    // Calling an empty std::function throws, so it is reported here, while the poster is still on
    // the stack.
    if (!work) {
        Log::Error("MainThreadQueue: an empty function was posted; post a callable");
        return;
    }
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // The swap keeps the lock short. Items run without it, because one that posts would lock
        // the same non-recursive mutex again.
        batch.swap(queue_);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("MainThreadQueue: a posted item threw: ") + e.what());
        } catch (...) {
            Log::Error("MainThreadQueue: a posted item threw a non-standard exception");
        }
        work = nullptr;  // release captures now, on the main thread, in order
    }
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace engine
