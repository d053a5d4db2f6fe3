// The log may be written from the preferences' writer thread while the main thread adds and
// removes listeners: a removed listener is never called again.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/log.hpp"

namespace engine {
namespace {

TEST(Log, AListenerRemovedWhileAnotherThreadLogsIsNeverCalledAgain) {
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        while (!stop) Log::Info("from the writer");
    });
    for (int i = 0; i < 2000; ++i) {
        auto alive = std::make_unique<bool>(true);
        int id = Log::Subscribe([flag = alive.get()](const LogEntry&) { EXPECT_TRUE(*flag); });
        LogCapture capture;  // destroyed while the writer may be calling it
        std::this_thread::yield();
        Log::Unsubscribe(id);
        *alive = false;
        alive.reset();
    }
    stop = true;
    writer.join();
}

}  // namespace
}  // namespace engine
