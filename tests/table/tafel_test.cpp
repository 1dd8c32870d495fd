// The table window: its grid under the real mouse, selection by clicks, the
// one-second wait after a VEK, and what it paints.
#include <gtest/gtest.h>

#include <memory>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "core/deck.h"
#include "support/gui_test.h"
#include "table/tafel.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

// Stands in for the main window: counts what the table tells it and clears
// the wait when a VEK is taken, as the main window does.
class FakeHost : public TafelHost {
  public:
    void ShowVekCount(const std::string& text) override { label = text; }
    void OnVekTaken() override {
        waiting = false;
        ++taken;
        table->Compact();
    }
    bool PlaySoundOn() const override { return false; }
    bool WaitAfterVek() const override { return waitAfterVek; }
    bool IsWaiting() const override { return waiting; }
    void SetWaiting(bool value) override { waiting = value; }

    Tafel* table = nullptr;
    std::string label;
    int taken = 0;
    bool waiting = false;
    bool waitAfterVek = true;
};

class TafelTest : public testing::Test {
  protected:
    void SetUp() override {
        m_frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(50, 50), wxSize(700, 600));
        m_tafel = new Tafel(m_frame, &m_host, 4, 3);
        m_host.table = m_tafel;
        // The frame's only child fills its client area.
        m_frame->SetClientSize(500, 400);
        m_frame->Show();
        ASSERT_TRUE(WaitFor([this] { return m_tafel->IsShownOnScreen(); }));
        PumpEvents(50);
        // With r = 0 the deck deals in index order: slots 0, 1, 2 hold
        // (0,0,0,0), (0,0,0,1), (0,0,0,2), a VEK; slot 3 holds (0,0,1,0).
        m_deck.Reset(4, 3);
    }
    void TearDown() override {
        if (m_frame) {
            m_frame->Destroy();
        }
        PumpEvents(20);
    }

    void Deal(int cards) {
        for (int i = 0; i < cards; ++i) {
            m_tafel->AddCard(m_deck.Draw());
        }
        m_tafel->Refresh();
        m_tafel->Update();
    }

    // A real left click at a point of the table; returns once it arrived.
    void ClickAt(int x, int y) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tafel->ClientToScreen(wxPoint(x, y)));
        PumpEvents(10);
        m_clicks = 0;
        mouse.MouseClick();
        WaitFor([this] { return m_clicks > 0; }, 1000);
        PumpEvents(10);
    }
    void ClickSlot(int slot) {
        const quarvelo::Grid grid = m_tafel->CurrentGrid();
        ClickAt(grid.CardX(slot) + grid.CardSide() / 2, grid.CardY(slot) + grid.CardSide() / 2);
    }

    wxColour PixelAt(int x, int y) {
        m_tafel->Update();
        wxClientDC dc(m_tafel);
        wxColour colour;
        dc.GetPixel(x, y, &colour);
        return colour;
    }

    const quarvelo::TableModel& Model() const { return m_tafel->Model(); }

    FakeHost m_host;
    quarvelo::Deck m_deck{[] { return 0; }};
    wxFrame* m_frame = nullptr;
    Tafel* m_tafel = nullptr;
    int m_clicks = 0;

  private:
    // Counts clicks that reached the table, handled or ignored.
    struct Counter {
        explicit Counter(TafelTest* test) {
            test->m_tafel->Bind(wxEVT_LEFT_DOWN, [test](wxMouseEvent& event) {
                ++test->m_clicks;
                event.Skip();
            });
        }
    };
    std::unique_ptr<Counter> m_counter;

  protected:
    void CountClicks() { m_counter = std::make_unique<Counter>(this); }
};

TEST_F(TafelTest, TwelveCardsLayOutInFourColumnsAndMarginsIgnoreClicks) {
    CountClicks();
    Deal(12);
    const quarvelo::Grid grid = m_tafel->CurrentGrid();
    EXPECT_EQ(grid.cell, 125);
    EXPECT_EQ(grid.cols, 4);
    ClickAt(130, 130);
    EXPECT_EQ(Model().SelectedCount(), 0) << "left margin of slot 5";
    ClickAt(140, 140);
    EXPECT_EQ(Model().SelectedCount(), 1);
    EXPECT_TRUE(Model().IsSelected(5));
    // Elsewhere on the same card: a second click on the same spot would be a
    // double click, which the table leaves alone.
    ClickAt(200, 200);
    EXPECT_EQ(Model().SelectedCount(), 0) << "a second click deselects";
}

TEST_F(TafelTest, ClicksOffTheCardsAreIgnored) {
    CountClicks();
    Deal(9);  // cell 133: 3 columns x 3 rows, 101 px right of the grid
    const quarvelo::Grid grid = m_tafel->CurrentGrid();
    ASSERT_EQ(grid.cols, 3);
    ClickAt(grid.cols * grid.cell + 20, 50);
    ClickAt(60, 3 * grid.cell + 2);  // below the last row, inside the window
    EXPECT_EQ(Model().SelectedCount(), 0);
}

TEST_F(TafelTest, CompleteWrongSelectionOnlyAcceptsDeselection) {
    CountClicks();
    m_host.waitAfterVek = false;
    Deal(6);
    for (int slot : {0, 1, 3}) {
        ClickSlot(slot);
    }
    ASSERT_EQ(Model().SelectedCount(), 3);
    EXPECT_FALSE(Model().SelectionValid());
    EXPECT_EQ(Model().CardCount(), 6) << "a wrong selection stays on the table";
    ClickSlot(2);
    EXPECT_FALSE(Model().IsSelected(2)) << "unselected cards are ignored";
    ClickSlot(3);
    EXPECT_EQ(Model().SelectedCount(), 2);
    ClickSlot(2);
    EXPECT_EQ(Model().SelectedCount(), 0) << "the VEK went";
    EXPECT_EQ(m_host.taken, 1);
}

TEST_F(TafelTest, FoundVekStaysOnShowForASecondWithClicksIgnored) {
    CountClicks();
    Deal(6);
    for (int slot : {0, 1, 2}) {
        ClickSlot(slot);
    }
    EXPECT_TRUE(m_host.waiting);
    EXPECT_TRUE(m_tafel->RemovalPending());
    EXPECT_EQ(Model().CardCount(), 6);
    EXPECT_EQ(Model().SelectedCount(), 3);
    ClickSlot(4);
    EXPECT_FALSE(Model().IsSelected(4)) << "clicks wait for the pause";
    ASSERT_TRUE(WaitFor([this] { return m_host.taken == 1; }, 3000));
    EXPECT_FALSE(m_host.waiting);
    EXPECT_EQ(Model().CardCount(), 3);
    EXPECT_EQ(Model().SelectedCount(), 0);
}

TEST_F(TafelTest, WithoutTheWaitTheVekGoesAtOnce) {
    CountClicks();
    m_host.waitAfterVek = false;
    Deal(6);
    for (int slot : {2, 0, 1}) {
        ClickSlot(slot);
    }
    EXPECT_EQ(m_host.taken, 1);
    EXPECT_EQ(Model().CardCount(), 3);
    EXPECT_FALSE(m_tafel->RemovalPending());
}

TEST_F(TafelTest, ClearingDuringThePauseCancelsTheRemoval) {
    CountClicks();
    Deal(6);
    for (int slot : {0, 1, 2}) {
        ClickSlot(slot);
    }
    ASSERT_TRUE(m_tafel->RemovalPending());
    m_tafel->Clear();
    m_host.waiting = false;
    m_deck.Reset(4, 3);
    Deal(3);  // a new game's table: the same slots, no selection
    PumpEvents(1300);
    EXPECT_EQ(m_host.taken, 0) << "no VEK reported that was never taken";
    EXPECT_EQ(Model().CardCount(), 3);
}

TEST_F(TafelTest, DestroyingTheTableDuringThePauseIsSafe) {
    CountClicks();
    Deal(3);
    for (int slot : {0, 1, 2}) {
        ClickSlot(slot);
    }
    ASSERT_TRUE(m_tafel->RemovalPending());
    m_frame->Destroy();
    m_frame = nullptr;
    PumpEvents(1300);
    EXPECT_EQ(m_host.taken, 0);
}

TEST_F(TafelTest, PaintsGreyAroundCardsAndTheOrangeMark) {
    EXPECT_EQ(PixelAt(250, 200), wxColour(128, 128, 128)) << "an empty table";
    Deal(12);
    m_tafel->Model().SelectCard(5);
    m_tafel->Refresh();
    EXPECT_EQ(PixelAt(130, 130), wxColour(128, 128, 128)) << "the gap between cells";
    EXPECT_NE(PixelAt(137 + 56, 137 + 56), wxColour(128, 128, 128)) << "slot 5's face";
    EXPECT_EQ(PixelAt(137 + 2, 137 + 2), wxColour(255, 128, 0)) << "slot 5's mark";
    EXPECT_NE(PixelAt(12 + 2, 12 + 2), wxColour(255, 128, 0)) << "slot 0 is not selected";
}

TEST_F(TafelTest, AWindowTooSmallForTheCardsDrawsAndHitsNothing) {
    CountClicks();
    Deal(12);
    m_frame->SetClientSize(3, 3);
    m_frame->SendSizeEvent();
    PumpEvents(20);
    m_tafel->Refresh();
    m_tafel->Update();
    EXPECT_EQ(m_tafel->CurrentGrid().cell, 0);
    ClickAt(1, 1);
    EXPECT_EQ(Model().SelectedCount(), 0);
    m_frame->SetClientSize(500, 400);
    m_frame->SendSizeEvent();
    PumpEvents(20);
    EXPECT_EQ(m_tafel->CurrentGrid().cell, 125) << "the next paint lays the cards out anew";
}

}  // namespace
