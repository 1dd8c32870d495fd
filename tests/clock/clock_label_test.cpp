// ClockLabel: the label on its ticks over a clock the test moves by hand, and the
// real timer that rewrites it.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdint>

#include "clock/clock_label.h"
#include "support/gui_test.h"
#include "support/window_pixels.h"

namespace {

// Puts a ClockLabel in a shown frame over a GameClock whose time source is m_now, so a test moves
// time by changing that number. The label's text follows only on a tick: most tests call Notify()
// themselves after moving the time, while one starts the real timer and waits for the text to
// change. The last test leaves the clock stopped, sets texts directly and compares the drawn
// pixels with those of a wxStaticText.
class ClockLabelTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "clock");
        m_clockLabel = new ClockLabel(m_frame, m_clock);
        m_frame->Show();
    }
    // The label is a child window of the frame, so it goes with the frame and needs no delete of
    // its own.
    void TearDown() override { m_frame->Destroy(); }

    // Starts away from zero, so a reading taken for the elapsed time would show up as 50 seconds.
    std::int64_t m_now = 50000;
    quarvelo::GameClock m_clock{[this] { return m_now; }};
    wxFrame* m_frame;
    ClockLabel* m_clockLabel;
};

TEST_F(ClockLabelTest, StoppedClockReadsZeroAndReportsNoTime) {
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n0");
    EXPECT_FALSE(m_clockLabel->IsRunning());
    EXPECT_EQ(m_clockLabel->ElapsedMs(), 0);
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n0");
}

TEST_F(ClockLabelTest, TicksShowTheRunningTimeAndZeroOnceStopped) {
    m_clock.Start();
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n0.0") << "not \"time\\n0\"";
    // 61099 ms is 1 min 1.099 s; the expected 1:01.0 shows that tenths are cut off, not rounded up
    // to 1:01.1.
    m_now += 61099;
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n1:01.0");
    // Takes off what was already added, so the total is exactly 36000000 ms, ten hours.
    m_now += 36000000 - 61099;
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n10:00:00.0") << "and on, uncapped";
    m_clock.Stop();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n10:00:00.0") << "until the next tick";
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n0");
}

TEST_F(ClockLabelTest, ItsOwnTimerRewritesTheLabel) {
    m_clock.Start();
    // Time then stands still at 2500 ms, so the expected text doesn't depend on how many ticks
    // pass.
    m_now += 2500;
    m_clockLabel->StartTicking();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_clockLabel->GetLabel() == "time\n2.5"; }))
        << "label " << m_clockLabel->GetLabel();
    m_clock.Stop();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_clockLabel->GetLabel() == "time\n0"; }));
}

TEST_F(ClockLabelTest, LooksAsACentredLabelOfItsTextAndTellsTheSecondsOnly) {
    // The clock beside the label it stands in for, each as wide as the
    // column of the main window makes it, showing the same text.
    auto* label = new wxStaticText(m_frame, wxID_ANY, "time\n0", wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE);
    EXPECT_EQ(m_clockLabel->GetBestSize(), label->GetBestSize());
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(m_clockLabel, 0, wxEXPAND | wxALL, 5);
    column->Add(label, 0, wxEXPAND | wxALL, 5);
    m_frame->SetSizer(column);
    m_frame->SetClientSize(140, 120);
    m_frame->Layout();
    for (const char* text : {"time\n0", "time\n1:08.8", "time\n10:00:00.0"}) {
        m_clockLabel->SetLabel(text);
        label->SetLabel(text);
        quarvelo::test::Settle();
        const wxImage pixels = quarvelo::test::WindowPixels(m_frame);
        // The pixels are the display's, at its scale.
        const double scale = m_frame->GetContentScaleFactor();
        // At scale 2, for example, a 130 wide label at x 5 becomes 260 pixels wide at x 10.
        const auto device = [scale](const wxRect& rect) {
            return wxRect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale);
        };
        const wxRect clockRect = device(m_clockLabel->GetRect());
        const wxRect labelRect = device(label->GetRect());
        ASSERT_EQ(clockRect.GetSize(), labelRect.GetSize());
        const wxImage clock = pixels.GetSubImage(clockRect);
        const wxImage shown = pixels.GetSubImage(labelRect);
        int differ = 0;
        for (int y = 0; y < clock.GetHeight(); ++y) {
            for (int x = 0; x < clock.GetWidth(); ++x) {
                // Adds one per differing pixel, however many of its channels differ.
                differ += clock.GetRed(x, y) != shown.GetRed(x, y) ||
                          clock.GetGreen(x, y) != shown.GetGreen(x, y) ||
                          clock.GetBlue(x, y) != shown.GetBlue(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << "pixels that differ from a label's showing " << text;
    }
    // The spoken name follows the label's text, as the clock never ran here: the line break
    // becomes a colon and the tenths go.
    m_clockLabel->SetLabel("time\n1:08.8");
    EXPECT_EQ(m_clockLabel->SpokenName(), "time: 1:08");
    m_clockLabel->SetLabel("time\n0");
    EXPECT_EQ(m_clockLabel->SpokenName(), "time: 0");
}

}  // namespace
