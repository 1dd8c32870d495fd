// The real program as a desktop treats it, under a window manager when the
// test command gives it one: it starts without a word from GTK, and another X
// client destroying its main window (as `xdotool windowclose` does) ends it
// with status 0, with no word from GTK but those a bare GTK program says when
// its window is destroyed the same way.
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
    EXPECT_TRUE(WaitFor([&] { return (window = game.Window(kMainTitle)) != 0; }))
        << program << ": the main window did not appear";
    return window;
}

void ExpectEndsWithStatusZero(RunningGame& game, const char* what) {
    ASSERT_TRUE(WaitFor([&] { return game.Ended(); }))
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

// What GTK says when another client destroys a window it shows, as a bare
// GTK program says it too: GDK's notice, then GTK taking down a widget whose
// window and frame clock are gone. Which of them comes depends on what GTK
// was doing at that moment. The game may say these, and nothing else.
const char* const kGtksOwnWords[] = {
    "Gdk-WARNING **: GdkWindow 0x",  // ... unexpectedly destroyed
    "GLib-GObject-WARNING **: invalid (NULL) pointer instance",
    "GLib-GObject-CRITICAL **: g_signal_handler_disconnect: assertion "
    "'G_TYPE_CHECK_INSTANCE (instance)' failed",
    "GLib-GObject-WARNING **: ../../../gobject/gsignal.c:",  // ... has no handler with id
    "Gdk-CRITICAL **: gdk_frame_clock_end_updating: assertion "
    "'GDK_IS_FRAME_CLOCK (frame_clock)' failed",
    // GDK's handler ends a bare program on an X error about the window; the
    // game ignores those.
    "Gdk-WARNING **: The program 'bare_gtk_window' received an X Window System error.",
};

std::set<std::string> NotGtksOwn(const std::set<std::string>& complaints) {
    std::set<std::string> others;
    for (const std::string& complaint : complaints) {
        if (std::none_of(std::begin(kGtksOwnWords), std::end(kGtksOwnWords),
                         [&](const char* words) { return complaint.rfind(words, 0) == 0; })) {
            others.insert(complaint);
        }
    }
    return others;
}

TEST(DesktopTest, MainWindowDestroyedByAnotherClientEndsTheProgram) {
    {
        RunningGame bare;
        const unsigned long window = StartAndWaitForTheWindow(bare, BARE_GTK_WINDOW);
        ASSERT_NE(window, 0u);
        bare.Windows().Destroy(window);
        // GTK may end it with status 1, on an X error about the window.
        ASSERT_TRUE(WaitFor([&] { return bare.Ended(); }))
            << "the bare GTK window's program still runs";
        const std::set<std::string> words = NotGtksOwn(GtkComplaints(bare.ErrorOutput()));
        EXPECT_TRUE(words.empty()) << "GTK says more of its own accord:" << Listed(words);
    }
    RunningGame game;
    const unsigned long window = StartAndWaitForTheWindow(game, QUARVELO_PROGRAM);
    ASSERT_NE(window, 0u);
    game.Windows().Destroy(window);
    ASSERT_NO_FATAL_FAILURE(ExpectEndsWithStatusZero(game, "its main window was destroyed"));
    const std::set<std::string> words = NotGtksOwn(GtkComplaints(game.ErrorOutput()));
    EXPECT_TRUE(words.empty()) << "more than GTK's own words:" << Listed(words);
}

}  // namespace
