// Reading threads' signal masks from /proc/PID/task/TID/status.
#include "support/thread_signals.h"

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace quarvelo::test {

namespace {

namespace fs = std::filesystem;

// The value after `field` ("SigBlk:") in a status file, or empty.
std::string Field(const fs::path& status, const std::string& field) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match only at the start of the line.
        if (line.rfind(field, 0) == 0) {
            const std::size_t start = line.find_first_not_of(" \t", field.size());
            return start == std::string::npos ? std::string() : line.substr(start);
        }
    }
    return {};
}

// Signal n is bit n - 1 of the mask: for SIGTERM, 15, the mask "4000" shifted right by 14 leaves
// 1. An empty mask is answered first, as stoull throws on one.
bool HasSignal(const std::string& hexMask, int signal) {
    if (hexMask.empty()) {
        return false;
    }
    const unsigned long long mask = std::stoull(hexMask, nullptr, 16);
    return (mask >> (signal - 1)) & 1u;
}

}  // namespace

std::vector<ThreadSignals> ThreadsOf(pid_t pid) {
    std::vector<ThreadSignals> threads;
    std::error_code error;
    const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        const fs::path status = task.path() / "status";
        const std::string blocked = Field(status, "SigBlk:");
        if (blocked.empty()) {
            continue;  // gone in the meantime
        }
        ThreadSignals thread;
        thread.tid = static_cast<pid_t>(std::stol(task.path().filename().string()));
        // Field opens the file anew, so a thread that ends after its mask was read is still
        // listed, with an empty name.
        thread.name = Field(status, "Name:");
        thread.blocksSigterm = HasSignal(blocked, SIGTERM);
        thread.blocksSigint = HasSignal(blocked, SIGINT);
        threads.push_back(thread);
    }
    return threads;
}

// Handlers belong to the whole process, while each thread has its own blocked mask, so one status
// file is enough here.
bool Catches(pid_t pid, int signal) {
    return HasSignal(Field(fs::path("/proc") / std::to_string(pid) / "status", "SigCgt:"), signal);
}

}  // namespace quarvelo::test
