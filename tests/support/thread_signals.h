// ThreadsOf: the threads of a process as /proc shows them, with whether each
// blocks SIGTERM and SIGINT, for tests that check the exit signals reach the
// GUI thread only.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quarvelo::test {

struct ThreadSignals {
    pid_t tid = 0;
    std::string name;
    bool blocksSigterm = false;
    bool blocksSigint = false;
};

// The threads alive in process `pid` now; empty once it has ended.
std::vector<ThreadSignals> ThreadsOf(pid_t pid);

// Whether process `pid` has a handler of its own for `signal` (/proc's
// SigCgt); false once it has ended.
bool Catches(pid_t pid, int signal);

}  // namespace quarvelo::test
