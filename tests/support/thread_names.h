// ThreadNames: the names of a process's threads as /proc shows them, for
// tests that check the program's own threads carry theirs.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quarvelo::test {

// The names of the threads alive in process `pid` now; empty once it has
// ended.
std::vector<std::string> ThreadNames(pid_t pid);

}  // namespace quarvelo::test
