// Helpers for tests of file faults that need a process of their own: one that
// may block, one that runs as an unprivileged player, one in a mount namespace
// of its own. The child reports back a text; an empty text means all went well.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace quarvelo::test {

// What RunInChild returns when the child could not do what the test needs
// (drop its privileges, mount a file system): the test skips with the rest of
// the text as its reason.
inline constexpr const char* kSkipPrefix = "skip: ";

// Runs `body` in a forked child and returns the text it returns, or what
// became of the child when it did not return: a child still running after
// `timeoutSeconds` (blocked on a FIFO, say) is killed and says so. The body
// must not use GoogleTest's assertions: they would be counted in the child.
inline std::string RunInChild(const std::function<std::string()>& body,
                              unsigned timeoutSeconds = 10) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::string("pipe: ") + std::strerror(errno);
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        return std::string("fork: ") + std::strerror(errno);
    }
    if (pid == 0) {
        ::close(channel[0]);
        ::alarm(timeoutSeconds);
        const std::string report = body();
        std::size_t done = 0;
        while (done < report.size()) {
            const ssize_t n = ::write(channel[1], report.data() + done, report.size() - done);
            if (n <= 0) {
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(channel[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        if (WTERMSIG(status) == SIGALRM) {
            return "the child was still running after " + std::to_string(timeoutSeconds) +
                   " s (blocked?)";
        }
        return "the child was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return report;
}

// In a child: turns a root process into the user "nobody", who owns none of
// the test's files and directories. A process that is not root is a player
// already. Returns an error text (with kSkipPrefix) when it cannot.
inline std::string BecomePlayer() {
    if (::geteuid() != 0) {
        return "";
    }
    const passwd* nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
        return std::string(kSkipPrefix) + "cannot drop root's privileges: " + std::strerror(errno);
    }
    return "";
}

}  // namespace quarvelo::test

// Runs `body` in a child (see RunInChild) and expects an empty report; a
// report that starts with kSkipPrefix skips the test with its reason.
#define QUARVELO_EXPECT_CHILD_SUCCEEDS(body, ...)                                               \
    do {                                                                                        \
        const std::string quarveloReport_ =                                                     \
            ::quarvelo::test::RunInChild(body __VA_OPT__(, ) __VA_ARGS__);                      \
        if (quarveloReport_.rfind(::quarvelo::test::kSkipPrefix, 0) == 0) {                     \
            GTEST_SKIP() << quarveloReport_.substr(std::strlen(::quarvelo::test::kSkipPrefix)); \
        }                                                                                       \
        EXPECT_EQ(quarveloReport_, "");                                                         \
    } while (false)
