// on_own_display COMMAND...: runs a command on an X display of its own, as
// the GUI test programs run themselves, for tests that are not one of them
// (a compositor on X, say). Exits with the command's status.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/own_display.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: on_own_display COMMAND...\n");
        return 2;
    }
    quarvelo::test::OwnDisplay display;
    if (!display.Start()) {
        return 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
