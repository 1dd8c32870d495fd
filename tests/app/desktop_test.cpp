// The real program as a desktop treats it, under a window manager when the
// test command gives it one: it starts and ends without a word from GTK, and
// another X client destroying its main window (as `xdotool windowclose`
// does) ends it within two seconds, with status 0 as Exit does, its hall of
// fame intact, and no word from GTK but those a bare GTK program says when
// its window is destroyed the same way.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "core/hall_of_fame.h"
#include "files/hall_of_fame_file.h"
#include "running_game.h"
#include "support/byte_files.h"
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

// The program has ended within `ms` with one of the exit statuses `allowed`.
void ExpectEnds(RunningGame& game, const char* what, int ms, std::set<int> allowed) {
    wxStopWatch watch;
    ASSERT_TRUE(WaitFor([&] { return game.Ended(); }, ms))
        << "still running " << ms << " ms after " << what;
    testing::Test::RecordProperty("ms_to_end", static_cast<int>(watch.Time()));
    testing::Test::RecordProperty("exit_status", WIFEXITED(game.Status())
                                                     ? WEXITSTATUS(game.Status())
                                                     : -WTERMSIG(game.Status()));
    ASSERT_TRUE(WIFEXITED(game.Status())) << "ended by signal " << WTERMSIG(game.Status()) << "\n"
                                          << game.ErrorOutput();
    EXPECT_EQ(allowed.count(WEXITSTATUS(game.Status())), 1u)
        << "status " << WEXITSTATUS(game.Status()) << "\n"
        << game.ErrorOutput();
}

// GTK complains once the window is laid out for showing, before it is
// mapped: by the time it shows, a start-up complaint has been written.
TEST(DesktopTest, StartsAndEndsWithoutAWordFromGtk) {
    RunningGame game;
    ASSERT_NE(StartAndWaitForTheWindow(game, QUARVELO_PROGRAM), 0u);
    game.TypeInto(kMainTitle, 'x', wxMOD_CONTROL);
    ExpectEnds(game, "Exit", 5000, {0});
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
    "Gdk-CRITICAL **: _gdk_frame_clock_thaw: assertion 'GDK_IS_FRAME_CLOCK (clock)' failed",
    // GDK's handler ends a program on an X error about the window.
    "Gdk-WARNING **: The program '",  // ... received an X Window System error.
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
    quarvelo::HallOfFame records;
    records.AddScore(4, 3, "kept", 5, 61000);
    const quarvelo::test::Bytes found = records.Serialize();
    const auto file = game.Folder() / std::string(quarvelo::HallOfFameFile::kFileName);
    quarvelo::test::WriteBytes(file, found);
    const unsigned long window = StartAndWaitForTheWindow(game, QUARVELO_PROGRAM);
    ASSERT_NE(window, 0u);
    game.Windows().Destroy(window);
    ASSERT_NO_FATAL_FAILURE(ExpectEnds(game, "its main window was destroyed", 2000, {0}));
    EXPECT_EQ(quarvelo::test::ReadBytes(file), found);
    const std::set<std::string> words = NotGtksOwn(GtkComplaints(game.ErrorOutput()));
    EXPECT_TRUE(words.empty()) << "more than GTK's own words:" << Listed(words);
}

}  // namespace
