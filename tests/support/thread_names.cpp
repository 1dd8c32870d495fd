// Reading threads' names from /proc/PID/task/TID/comm.
#include "support/thread_names.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace quarvelo::test {

// Names come in the order the directory lists them, which is unspecified, and threads that share a
// name each add an entry.
std::vector<std::string> ThreadNames(pid_t pid) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
    // With `error` passed, a missing task folder gives an end iterator instead of an exception, so
    // the list stays empty.
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) {  // else gone in the meantime
            names.push_back(name);
        }
    }
    return names;
}

}  // namespace quarvelo::test
