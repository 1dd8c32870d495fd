// The main window at its own size, 640x480 with its frame at (60, 60), and
// made very small and back: asked for 1x1, 50x50 or a short
// 400x220 the way the program or a window manager asks, it stops where its
// menu bar and its column of labels and buttons still fit, and GTK says
// nothing; forced there from behind GTK's back (a display without a window
// manager heeds no size hints), it says nothing that a bare frame with the
// same menus does not say as well. Either way it plays again at 640x480.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <set>
#include <string>

#include "clock/clock_label.h"
#include "frame/frame_fixture.h"
#include "support/gtk_output.h"
#include "support/window_sizes.h"

namespace {

using quarvelo::test::AskSize;
using quarvelo::test::ExpectChildrenWhole;
using quarvelo::test::ExpectWholeWindowAt;
using quarvelo::test::ForceSize;
using quarvelo::test::GtkComplaints;
using quarvelo::test::Listed;
using quarvelo::test::PumpEvents;
using quarvelo::test::ResizeBack;
using quarvelo::test::StderrCapture;
using quarvelo::test::WaitFor;

const wxSize kOwnSize(640, 480);
// 1x1 and 50x50 leave the column no room at all; at 400x220 it would be
// squeezed, its buttons a few pixels high.
const wxSize kTinySizes[] = {wxSize(1, 1), wxSize(50, 50), wxSize(400, 220)};

class MainWindowSizesTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(quarvelo::test::AwaitFrame(m_frame));
    }

    // Every control of the column (the clock, the deck, the labels and the
    // buttons: every child but the table) lies inside the window, no
    // smaller than its minimum size.
    void ExpectColumnWhole() const { ExpectChildrenWhole(m_frame, m_frame->GetTableWindow()); }

    // At its own size again the window is laid out as at the start and
    // plays: the table fills all but the column, the buttons stand at the
    // bottom, and a real click on "new game" deals.
    void ExpectPlaysAgain() {
        EXPECT_EQ(m_frame->GetSize(), kOwnSize);
        ExpectColumnWhole();
        const wxSize client = m_frame->GetClientSize();
        const wxRect table = m_frame->GetTableWindow()->GetRect();
        const wxRect clock = m_frame->GetClockLabel()->GetRect();
        EXPECT_EQ(table, wxRect(0, 0, clock.x - 5, client.y));
        wxWindow* newGame = m_frame->FindWindow(ID_RESTART_GAME);
        ASSERT_NE(newGame, nullptr);
        EXPECT_EQ(newGame->GetRect().GetBottom() + 1 + 5, client.y) << "buttons at the bottom";

        ASSERT_EQ(Model().CardCount(), 0);
        const wxRect button = newGame->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
        PumpEvents();
        mouse.MouseClick();
        EXPECT_TRUE(WaitFor("a game dealt by the \"new game\" button",
                            [&] { return Model().CardCount() > 0; }));
        EXPECT_EQ(Session().GetPhase(), quarvelo::Phase::Playing);
    }
};

// Frame and all, as a window manager shows it as well as on the bare display.
TEST_F(MainWindowSizesTest, AskedForItsOwnSizeIs640By480At60By60WithItsFrame) {
    ExpectWholeWindowAt(m_frame, wxRect(wxPoint(60, 60), kOwnSize), "the main window");
}

TEST_F(MainWindowSizesTest, AskedForTinySizesKeepsItsColumnWholeAndGtkQuiet) {
    const wxSize needed = m_frame->GetSizer()->ComputeFittingWindowSize(m_frame);
    StderrCapture capture;
    for (const wxSize& size : kTinySizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        const wxSize given = AskSize(m_frame, size);
        EXPECT_GE(given.x, needed.x);
        EXPECT_GE(given.y, needed.y);
        ExpectColumnWhole();
        ResizeBack(m_frame, kOwnSize);
    }
    const std::string output = capture.Finish();
    EXPECT_TRUE(GtkComplaints(output).empty()) << Listed(GtkComplaints(output));
    ExpectPlaysAgain();
}

// GTK's menu bar prints "gtk_distribute_natural_allocation: assertion
// 'extra_space >= 0' failed" whenever it is laid out narrower than its menus,
// which only a forced size does: GTK's own size hints keep every frame with
// a menu bar at least that wide. A bare frame with one button and the same
// menus, forced to the same sizes, shows what GTK says of its own accord.
TEST_F(MainWindowSizesTest, ForcedToTinySizesSaysNoMoreThanABareFrameWithItsMenus) {
    auto* bare = new wxFrame(nullptr, wxID_ANY, "bare frame", wxPoint(700, 60), kOwnSize);
    new wxButton(bare, wxID_ANY, "button");
    auto* bar = new wxMenuBar;
    const wxMenuBar* menus = m_frame->GetMenuBar();
    for (size_t i = 0; i < menus->GetMenuCount(); ++i) {
        auto* menu = new wxMenu;
        for (const wxMenuItem* item : menus->GetMenu(i)->GetMenuItems()) {
            menu->Append(wxID_ANY, item->GetItemLabel(), "", item->GetKind());
        }
        bar->Append(menu, menus->GetMenuLabel(i));
    }
    bare->SetMenuBar(bar);
    bare->Show();
    ASSERT_TRUE(WaitFor("the bare frame shown", [&] { return bare->IsShownOnScreen(); }));

    const auto complaintsOf = [](wxFrame* frame) {
        StderrCapture capture;
        for (const wxSize& size : kTinySizes) {
            SCOPED_TRACE(testing::Message() << frame->GetTitle() << " " << size.x << "x" << size.y);
            ForceSize(frame, size);
            ResizeBack(frame, kOwnSize);
        }
        return GtkComplaints(capture.Finish());
    };
    const std::set<std::string> gtks = complaintsOf(bare);
    const std::set<std::string> ours = complaintsOf(m_frame);
    bare->Destroy();

    std::set<std::string> extra;
    std::set_difference(ours.begin(), ours.end(), gtks.begin(), gtks.end(),
                        std::inserter(extra, extra.end()));
    EXPECT_TRUE(extra.empty()) << "only the main window:" << Listed(extra)
                               << "\nthe bare frame as well:" << Listed(gtks);
    ExpectPlaysAgain();
}

}  // namespace
