// The table window: its grid under the real mouse, clicks reported as slots,
// the repaint of one cell, and what it paints.
#include <gtest/gtest.h>

#include <vector>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include "cardfaces/card_style_printer.h"
#include "support/gui_test.h"
#include "table_fixture.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

class TableWindowTest : public TableFixture {
  protected:
    // With r = 0 the deck deals in index order: slots 0, 1, 2 hold
    // (0,0,0,0), (0,0,0,1), (0,0,0,2), a VEK; slot 3 holds (0,0,1,0).
    TableWindowTest() : TableFixture(4, 3) {}

    void SetUp() override {
        MakeTable(wxPoint(50, 50), wxSize(700, 600));
        // What the table reports, as the main window would get it.
        m_frame->Bind(EVT_CARD_CLICKED,
                      [this](wxCommandEvent& event) { m_reported.push_back(event.GetInt()); });
        ShowTable(wxSize(500, 400));
    }

    // Deals and waits until every face is in: a face that comes repaints
    // its cell, which the tests of repaints must not have happen by chance.
    void Deal(int cards) {
        TableFixture::Deal(cards);
        EXPECT_TRUE(WaitFor("the dealt cards", [this] { return m_tableWindow->Settled(); }));
    }

    // A real left click at a point of the table; returns once it arrived.
    void ClickAt(int x, int y) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(x, y)));
        PumpEvents(10);
        m_clicks = 0;
        mouse.MouseClick();
        EXPECT_TRUE(WaitFor([this] { return m_clicks > 0; }))
            << "the click at " << x << "," << y << " never reached the table";
        PumpEvents(10);
    }
    void ClickSlot(int slot) {
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        ClickAt(grid.CardX(slot) + grid.CardSide() / 2, grid.CardY(slot) + grid.CardSide() / 2);
    }

    // A pixel of the window once its faces are in and it has painted.
    wxColour PixelAt(int x, int y) {
        EXPECT_TRUE(WaitFor("the faces", [this] { return !m_tableWindow->Faces().Rendering(); }));
        m_tableWindow->Update();
        wxClientDC dc(m_tableWindow);
        wxColour colour;
        dc.GetPixel(x, y, &colour);
        return colour;
    }

    // The slots reported since the last call.
    std::vector<int> Reported() {
        std::vector<int> slots;
        slots.swap(m_reported);
        return slots;
    }

    std::vector<int> m_reported;
    int m_clicks = 0;

  private:
    // Counts clicks that reached the table, handled or ignored.
    struct Counter {
        explicit Counter(TableWindowTest* test) {
            test->m_tableWindow->Bind(wxEVT_LEFT_DOWN, [test](wxMouseEvent& event) {
                ++test->m_clicks;
                event.Skip();
            });
        }
    };
    std::unique_ptr<Counter> m_counter;

  protected:
    void CountClicks() { m_counter = std::make_unique<Counter>(this); }
};

TEST_F(TableWindowTest, TwelveCardsLayOutInFourColumnsAndMarginsIgnoreClicks) {
    CountClicks();
    Deal(12);
    const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
    EXPECT_EQ(grid.cell, 125);
    EXPECT_EQ(grid.cols, 4);
    ClickAt(130, 130);
    EXPECT_EQ(Reported(), std::vector<int>{}) << "left margin of slot 5";
    ClickAt(140, 140);
    EXPECT_EQ(Reported(), std::vector<int>{5});
    // Elsewhere on the same card: a second click on the same spot would be a
    // double click, which the table leaves alone.
    ClickAt(200, 200);
    EXPECT_EQ(Reported(), std::vector<int>{5});
    ClickAt(400, 270);
    EXPECT_EQ(Reported(), std::vector<int>{11});
}

TEST_F(TableWindowTest, ClicksOffTheCardsAreNotReported) {
    CountClicks();
    Deal(8);  // cell 133: 3 columns x 3 rows, 101 px right of the grid
    const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
    ASSERT_EQ(grid.cols, 3);
    ClickAt(grid.cols * grid.cell + 20, 50);
    ClickAt(2 * grid.cell + 60, 2 * grid.cell + 60);  // the cell after the last card
    EXPECT_EQ(Reported(), std::vector<int>{});
}

TEST_F(TableWindowTest, PaintsGreyAroundCardsAndTheOrangeMark) {
    EXPECT_EQ(PixelAt(250, 200), wxColour(128, 128, 128)) << "an empty table";
    Deal(12);
    m_model.SelectCard(5);
    m_tableWindow->Refresh();
    EXPECT_EQ(PixelAt(130, 130), wxColour(128, 128, 128)) << "the gap between cells";
    EXPECT_NE(PixelAt(137 + 56, 137 + 56), wxColour(128, 128, 128)) << "slot 5's face";
    EXPECT_EQ(PixelAt(137 + 2, 137 + 2), wxColour(255, 128, 0)) << "slot 5's mark";
    EXPECT_NE(PixelAt(12 + 2, 12 + 2), wxColour(255, 128, 0)) << "slot 0 is not selected";
}

TEST_F(TableWindowTest, RefreshingASlotRepaintsOnlyItsCell) {
    Deal(12);
    m_model.SelectCard(5);
    m_model.SelectCard(6);
    m_tableWindow->RefreshSlot(5);
    EXPECT_EQ(PixelAt(137 + 2, 137 + 2), wxColour(255, 128, 0)) << "slot 5 shows its mark";
    EXPECT_NE(PixelAt(262 + 2, 137 + 2), wxColour(255, 128, 0)) << "slot 6 waits its turn";
    m_tableWindow->RefreshSlot(6);
    EXPECT_EQ(PixelAt(262 + 2, 137 + 2), wxColour(255, 128, 0));
}

TEST_F(TableWindowTest, StyleChangeRepaintsTheWholeTable) {
    Deal(12);
    // A coarse sample of the last card, which no single-cell refresh covers.
    auto sample = [this] {
        std::vector<wxColour> colours;
        for (int dy = 0; dy < 112; dy += 8) {
            for (int dx = 0; dx < 112; dx += 8) {
                colours.push_back(PixelAt(387 + dx, 262 + dy));
            }
        }
        return colours;
    };
    const std::vector<wxColour> classical = sample();
    m_tableWindow->SetStyle(quarvelo::CardStyle::Basic);
    EXPECT_EQ(m_tableWindow->Style(), quarvelo::CardStyle::Basic);
    EXPECT_NE(sample(), classical);
}

TEST_F(TableWindowTest, AWindowTooSmallForTheCardsDrawsAndHitsNothing) {
    CountClicks();
    Deal(12);
    m_frame->SetClientSize(3, 3);
    m_frame->SendSizeEvent();
    PumpEvents(20);
    m_tableWindow->Refresh();
    m_tableWindow->Update();
    EXPECT_EQ(m_tableWindow->CurrentGrid().cell, 0);
    ClickAt(1, 1);
    EXPECT_EQ(Reported(), std::vector<int>{});
    m_tableWindow->RefreshSlot(0);
    m_frame->SetClientSize(500, 400);
    m_frame->SendSizeEvent();
    PumpEvents(20);
    EXPECT_EQ(m_tableWindow->CurrentGrid().cell, 125) << "the next paint lays the cards out anew";
}

}  // namespace
