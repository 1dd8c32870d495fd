// Watch: the label on its ticks over a clock the test moves by hand, and the
// real timer that rewrites it.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cstdint>

#include "clock/watch.h"
#include "support/gui_test.h"

namespace {

// Drives a Watch over a clock that reads m_now, so a test moves time by adding to that number.
// Each test gets its own shown frame and watch from SetUp. Two tests call Notify in place of a
// timer tick; the last starts the real timer and waits for the label to follow.
class WatchTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "clock");
        m_watch = new Watch(m_frame, m_clock);
        m_frame->Show();
    }
    void TearDown() override { m_frame->Destroy(); }

    std::int64_t m_now = 50000;
    quarvelo::GameClock m_clock{[this] { return m_now; }};
    wxFrame* m_frame;
    Watch* m_watch;
};

TEST_F(WatchTest, StoppedClockReadsZeroAndReportsNoTime) {
    EXPECT_EQ(m_watch->GetLabel(), "time\n0");
    EXPECT_FALSE(m_watch->IsRunning());
    EXPECT_EQ(m_watch->ElapsedMs(), 0);
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n0");
}

TEST_F(WatchTest, TicksShowTheRunningTimeAndZeroOnceStopped) {
    m_clock.Start();
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n0.0") << "not \"time\\n0\"";
    m_now += 61099;
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n1:01.0");
    // Takes off the step already made, so that exactly 36000000 ms, ten hours, have passed since
    // Start.
    m_now += 36000000 - 61099;
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n10:00:00.0") << "and on, uncapped";
    m_clock.Stop();
    EXPECT_EQ(m_watch->GetLabel(), "time\n10:00:00.0") << "until the next tick";
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n0");
}

TEST_F(WatchTest, ItsOwnTimerRewritesTheLabel) {
    m_clock.Start();
    m_now += 2500;
    m_watch->StartTicking();
    // m_now stands still at 2.5 s while real time passes, so the awaited label cannot slip by
    // between two looks.
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_watch->GetLabel() == "time\n2.5"; }))
        << "label " << m_watch->GetLabel();
    m_clock.Stop();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_watch->GetLabel() == "time\n0"; }));
}

}  // namespace
