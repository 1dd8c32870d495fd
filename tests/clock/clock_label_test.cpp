// ClockLabel: the label on its ticks over a clock the test moves by hand, and the
// real timer that rewrites it.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdint>

#include "clock/clock_label.h"
#include "support/gui_test.h"

namespace {

class ClockLabelTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "clock");
        m_clockLabel = new ClockLabel(m_frame, m_clock);
        m_frame->Show();
    }
    void TearDown() override { m_frame->Destroy(); }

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
    m_now += 61099;
    m_clockLabel->Notify();
    EXPECT_EQ(m_clockLabel->GetLabel(), "time\n1:01.0");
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
    m_now += 2500;
    m_clockLabel->StartTicking();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_clockLabel->GetLabel() == "time\n2.5"; }))
        << "label " << m_clockLabel->GetLabel();
    m_clock.Stop();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_clockLabel->GetLabel() == "time\n0"; }));
}

}  // namespace
