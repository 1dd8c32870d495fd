// StartWorkerThread: the one way the program starts a thread of its own, so
// that each carries a name, for /proc and debuggers.
#pragma once

#include <pthread.h>

#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

namespace quarvelo {

// While true, StartWorkerThread fails as it does on a system out of threads:
// for tests of what the program does without its helpers.
inline std::atomic<bool>& WorkerThreadsRefused() {
    static std::atomic<bool> refused{false};
    return refused;
}

// Runs `function` on a new thread named `name` (at most 15 characters).
// Throws std::system_error, as std::thread does, when no thread can be had.
template <typename Function>
std::thread StartWorkerThread(const char* name, Function&& function) {
    if (WorkerThreadsRefused()) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread for this program");
    }
    std::thread thread(std::forward<Function>(function));
    pthread_setname_np(thread.native_handle(), name);
    return thread;
}

}  // namespace quarvelo
