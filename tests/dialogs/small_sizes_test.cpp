// The dialogs and the help window made very small: asked for tiny sizes the
// way a window manager asks (the help window; the dialogs cannot be resized),
// and forced to them as only a display without a window manager allows (under
// a window manager, only asked). GTK
// finds nothing to complain about, and back at their own size they show every
// control whole.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/filefn.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "dialog_checks.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "support/gtk_output.h"
#include "support/gui_test.h"
#include "support/window_sizes.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::AskSize;
using quarvelo::test::ExpectChildrenWhole;
using quarvelo::test::ForceSize;
using quarvelo::test::GtkComplaints;
using quarvelo::test::Listed;
using quarvelo::test::PumpEvents;
using quarvelo::test::ResizeBack;
using quarvelo::test::StandInMainWindow;
using quarvelo::test::StderrCapture;
using quarvelo::test::WaitFor;
using quarvelo::test::WindowManagerRuns;

// The sizes the faults showed at, besides the two every report names: a
// radio box and a static box squeezed to a negative inside (50x50 and 400x50
// for the hall of fame, 200x120 for the new-game dialog), a text too short for
// its scrollbar (120x100 for the help window).
const wxSize kSmallSizes[] = {wxSize(1, 1), wxSize(50, 50), wxSize(120, 100), wxSize(200, 120),
                              wxSize(400, 50)};

class SmallSizesTest : public testing::Test {
  protected:
    void SetUp() override {
        m_oldDir = wxGetCwd();
        std::string pattern = (fs::temp_directory_path() / "quarvelo-sizes-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // A help text long enough to need the scrollbar at any of the sizes.
        std::ofstream help(m_dir / "help.help");
        for (int line = 1; line <= 200; ++line) {
            help << "line " << line << " of a help text that is long enough to wrap\n";
        }
        help.close();
        ASSERT_TRUE(wxSetWorkingDirectory(m_dir.string()));
    }

    void TearDown() override {
        PumpEvents();
        wxSetWorkingDirectory(m_oldDir);
        fs::remove_all(m_dir);
    }

    // Takes the shown window through every small size and back to the size
    // it opened at, and checks what GTK printed meanwhile.
    static void Shrink(wxTopLevelWindow* window) {
        const wxSize own = window->GetSize();
        // Sizes a window manager may ask for: only a resizable window gets
        // them, and only as small as its minimum allows.
        const bool resizable = window->HasFlag(wxRESIZE_BORDER);
        // Forcing a size needs a display without a window manager.
        const bool forcible = !WindowManagerRuns();
        const wxSize needed = window->GetSizer()->ComputeFittingWindowSize(window);
        StderrCapture capture;
        for (const wxSize& size : kSmallSizes) {
            SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
            if (resizable) {
                const wxSize given = AskSize(window, size);
                EXPECT_GE(given.x, needed.x) << "narrower than its controls need";
                EXPECT_GE(given.y, needed.y) << "lower than its controls need";
                ResizeBack(window, own);
            }
            if (forcible) {
                ForceSize(window, size);
                ResizeBack(window, own);
            }
        }
        const std::string output = capture.Finish();
        EXPECT_TRUE(GtkComplaints(output).empty()) << Listed(GtkComplaints(output));
        EXPECT_EQ(window->GetSize(), own);
        ExpectChildrenWhole(window);
    }

    wxString m_oldDir;
    fs::path m_dir;
};

TEST_F(SmallSizesTest, NewGameDialog) {
    StandInMainWindow main;
    NewGameDialog dialog(main.Get(), 4, 3);
    dialog.Show();
    ASSERT_TRUE(WaitFor("dialog shown", [&] { return dialog.IsShownOnScreen(); }));
    Shrink(&dialog);
}

TEST_F(SmallSizesTest, HallOfFame) {
    StandInMainWindow main;
    const quarvelo::HallOfFame records;
    HallOfFameDialog fame(main.Get(), records, 4, 3);
    fame.Show();
    ASSERT_TRUE(WaitFor("dialog shown", [&] { return fame.IsShownOnScreen(); }));
    Shrink(&fame);
}

TEST_F(SmallSizesTest, HelpWindow) {
    StandInMainWindow main;
    auto* help = new HelpWindow(main.Get());
    help->Show();
    ASSERT_TRUE(WaitFor("help shown", [&] { return help->IsShownOnScreen(); }));
    // Framed by a window manager, if one runs, before it is resized: the
    // window is sized once more when its frame is known.
    ASSERT_TRUE(quarvelo::test::ExpectWholeWindowAt(
        help, wxRect(wxDefaultPosition, wxSize(520, 360)), "the help window"))
        << "a minimum size must not change its size";
    Shrink(help);
    help->Destroy();
}

}  // namespace
