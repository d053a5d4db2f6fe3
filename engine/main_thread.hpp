// Hand-over queue for work that finishes on another thread (downloads, file loads, speech):
// the worker posts a closure, and the frame loop runs it on the main thread where objects live.
#pragma once
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& Shared();

    // Safe from any thread. An empty function is refused with an error.
    void Post(std::function<void()> work);

    // Main thread only, once per frame. Runs, in posting order, everything posted before the call;
    // work posted while draining waits for the next Drain, so a closure that reposts cannot stall
    // the frame. An exception from one item is logged as an error and the remaining items still run.
    void Drain();

    // Items waiting for the next Drain.
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace engine
