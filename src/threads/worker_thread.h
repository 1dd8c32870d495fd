// StartWorkerThread: the one way the program starts a thread of its own, so
// that each carries a name, for /proc and debuggers.
#pragma once

#include <pthread.h>

#include <thread>
#include <utility>

namespace quarvelo {

// Runs `function` on a new thread named `name` (at most 15 characters).
// Throws what std::thread throws when no thread can be had.
template <typename Function>
std::thread StartWorkerThread(const char* name, Function&& function) {
    std::thread thread(std::forward<Function>(function));
    pthread_setname_np(thread.native_handle(), name);
    return thread;
}

}  // namespace quarvelo
