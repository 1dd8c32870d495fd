// The real program as a desktop treats it, under a window manager when the
// test command gives it one: it starts without a word from GTK, and another X
// client destroying its main window (as `xdotool windowclose` does) ends it
// with status 0, saying nothing that a bare GTK window destroyed the same way
// does not say as well.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "running_game.h"
#include "support/gtk_output.h"
#include "support/gui_test.h"

namespace {

using quarvelo::test::GtkComplaints;
using quarvelo::test::Listed;
using quarvelo::test::RunningGame;
using quarvelo::test::WaitFor;

const char* const kMainTitle = "Quarvelo version 1.0";

// Starts `program`, waits for its main window and returns it.
unsigned long StartAndWaitForTheWindow(RunningGame& game, const char* program) {
    if (!game.Start(program)) {
        ADD_FAILURE() << "could not start " << program;
        return 0;
    }
    unsigned long window = 0;
    EXPECT_TRUE(WaitFor([&] { return (window = game.Window(kMainTitle)) != 0; }, 10000))
        << program << ": the main window did not appear";
    return window;
}

void ExpectEndsWithStatusZero(RunningGame& game, const char* what) {
    ASSERT_TRUE(WaitFor([&] { return game.Ended(); }, 5000))
        << "still running five seconds after " << what;
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n"
                                          << game.ErrorOutput();
    EXPECT_EQ(WEXITSTATUS(game.Status()), 0) << game.ErrorOutput();
}

// GTK complains once the window is laid out for showing, before it is
// mapped: by the time it shows, a start-up complaint has been written.
TEST(DesktopTest, StartsAndEndsWithoutAWordFromGtk) {
    RunningGame game;
    ASSERT_NE(StartAndWaitForTheWindow(game, QUARVELO_PROGRAM), 0u);
    game.Send(SIGTERM);
    ExpectEndsWithStatusZero(game, "SIGTERM");
    const std::string output = game.ErrorOutput();
    EXPECT_TRUE(GtkComplaints(output).empty()) << Listed(GtkComplaints(output));
}

TEST(DesktopTest, MainWindowDestroyedByAnotherClientEndsTheProgram) {
    std::set<std::string> gtks;
    {
        RunningGame bare;
        const unsigned long window = StartAndWaitForTheWindow(bare, BARE_GTK_WINDOW);
        ASSERT_NE(window, 0u);
        bare.Windows().Destroy(window);
        ASSERT_NO_FATAL_FAILURE(ExpectEndsWithStatusZero(bare, "its window was destroyed"));
        gtks = GtkComplaints(bare.ErrorOutput());
    }
    RunningGame game;
    const unsigned long window = StartAndWaitForTheWindow(game, QUARVELO_PROGRAM);
    ASSERT_NE(window, 0u);
    game.Windows().Destroy(window);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsWithStatusZero(game, "its main window was destroyed"));

    const std::set<std::string> ours = GtkComplaints(game.ErrorOutput());
    std::set<std::string> extra;
    std::set_difference(ours.begin(), ours.end(), gtks.begin(), gtks.end(),
                        std::inserter(extra, extra.end()));
    EXPECT_TRUE(extra.empty()) << "only the game:" << Listed(extra)
                               << "\nthe bare GTK window as well:" << Listed(gtks);
}

}  // namespace
