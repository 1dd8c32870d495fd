// ThreadNames: the names of a process's threads as /proc shows them, for
// tests that check the program's own threads carry theirs; RefusedThreads:
// the program's own threads refused, as on a system out of them.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "threads/worker_thread.h"

namespace quarvelo::test {

// While alive, no thread of the program's own can be started.
class RefusedThreads {
  public:
    RefusedThreads() { WorkerThreadsRefused() = true; }
    ~RefusedThreads() { WorkerThreadsRefused() = false; }
    RefusedThreads(const RefusedThreads&) = delete;
    RefusedThreads& operator=(const RefusedThreads&) = delete;
};

// The names of the threads alive in process `pid` now; empty once it has
// ended.
std::vector<std::string> ThreadNames(pid_t pid);

}  // namespace quarvelo::test
