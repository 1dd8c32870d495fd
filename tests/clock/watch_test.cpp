// Watch: the label on its ticks, Start, Stop and ElapsedMs, with a real timer.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "clock/watch.h"
#include "support/gui_test.h"

namespace {

class WatchTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "clock");
        m_watch = new Watch(m_frame);
        m_frame->Show();
    }
    void TearDown() override { m_frame->Destroy(); }
    wxFrame* m_frame;
    Watch* m_watch;
};

TEST_F(WatchTest, StoppedClockReadsZeroAndReportsNoTime) {
    EXPECT_EQ(m_watch->GetLabel(), "time\n0");
    EXPECT_FALSE(m_watch->m_running);
    EXPECT_EQ(m_watch->ElapsedMs(), 0);
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n0");
}

TEST_F(WatchTest, FirstTickAfterStartShowsTenths) {
    m_watch->Start();
    m_watch->Notify();
    EXPECT_EQ(m_watch->GetLabel(), "time\n0.0") << "not \"time\\n0\"";
}

TEST_F(WatchTest, RunningClockCountsAndStopReturnsToZero) {
    m_watch->StartTicking();
    m_watch->Start();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_watch->ElapsedMs() >= 250; }));
    ASSERT_TRUE(quarvelo::test::WaitFor([&] {
        const wxString label = m_watch->GetLabel();
        return label.StartsWith("time\n0.") && label != "time\n0.0" && label != "time\n0.1";
    })) << "label "
        << m_watch->GetLabel();
    m_watch->Stop();
    EXPECT_EQ(m_watch->ElapsedMs(), 0);
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_watch->GetLabel() == "time\n0"; }));
}

TEST_F(WatchTest, StartingARunningClockRestartsAtZero) {
    m_watch->Start();
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_watch->ElapsedMs() >= 150; }));
    m_watch->Start();
    EXPECT_LT(m_watch->ElapsedMs(), 100);
}

}  // namespace
