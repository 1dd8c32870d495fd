// StartWorkerThread: the one way the program starts a thread of its own. The
// thread never takes SIGTERM or SIGINT, so those land on the GUI thread, the
// only one whose handler can close the program through the event loop (wx's
// handler on another thread would race the GUI thread for its flag, and a
// signal could be lost). It also carries a name, for /proc and debuggers.
#pragma once

#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace quarvelo {

// The signals a worker thread blocks.
inline sigset_t ExitSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

// Runs `function` on a new thread named `name` (at most 15 characters), with
// SIGTERM and SIGINT blocked from its first instruction: they are blocked
// here, around the creation, because a mask set by the thread itself would
// leave a moment in which a signal could still reach it. Threads it starts
// in turn (a library's audio thread) inherit the mask. Throws what
// std::thread throws when no thread can be had.
template <typename Function>
std::thread StartWorkerThread(const char* name, Function&& function) {
    const sigset_t exitSignals = ExitSignals();
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &exitSignals, &previous);
    // The caller's mask comes back whether or not the thread could be made.
    struct RestoreMask {
        const sigset_t& mask;
        ~RestoreMask() { pthread_sigmask(SIG_SETMASK, &mask, nullptr); }
    } restore{previous};
    std::thread thread(std::forward<Function>(function));
    pthread_setname_np(thread.native_handle(), name);
    return thread;
}

}  // namespace quarvelo
