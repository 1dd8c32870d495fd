// The table window at the edges of its life and size: destroyed while its
// faces are being rendered, and given a size far beyond the screen's, where
// its picture stays within the screen's size and what shows is still the
// table drawn directly.
#include <gtest/gtest.h>

#include <string>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "table/table_window.h"
#include "table_fixture.h"

namespace {

using quarvelo::test::PixelAt;
using quarvelo::test::Settle;
using quarvelo::test::WaitFor;

// A 5x4 game: a table of forty of its faces is more than a paint renders,
// so the background threads get work.
class TableWindowLimitsTest : public TableFixture {
  protected:
    TableWindowLimitsTest() : TableFixture(5, 4) {}
};

// Every table goes while its threads have faces to render, and may be in the
// middle of telling the window so. Nothing of it may be touched after it is
// gone: the sanitizer build sees it if it is. The renderers are held while
// the first paint of a new style hands them the table, and let go just
// before the table goes, so they are at work then however fast the machine.
TEST_F(TableWindowLimitsTest, DestroyedWhileRenderingLeavesNothingBehind) {
    m_deck.Reset(m_attributes, m_variants);
    for (int i = 0; i < 40; ++i) {
        m_model.AddCard(m_deck.Draw());
    }
    for (int round = 0; round < 12; ++round) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "table", wxPoint(20, 20), wxSize(900, 700));
        auto* table = new TableWindow(frame, m_model);
        table->SetStyle(quarvelo::kCardStyles[round % quarvelo::kCardStyleCount].style);
        frame->SetClientSize(1800 - round, 1100);
        frame->Show();
        ASSERT_TRUE(WaitFor("the table laid out", [&] {
            return table->IsShownOnScreen() && table->GetSize() == frame->GetClientSize();
        }));
        bool painted = false;
        table->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        table->Faces().Hold();
        // A new style has no faces at all: the threads get the table.
        table->SetStyle(quarvelo::kCardStyles[(round + 1) % quarvelo::kCardStyleCount].style);
        ASSERT_TRUE(WaitFor("a paint", [&] { return painted; }));
        EXPECT_TRUE(table->Faces().Rendering()) << "round " << round;
        table->Faces().Release();
        table->Destroy();
        frame->Destroy();
        Settle();
    }
}

TEST_F(TableWindowLimitsTest, PictureIsNeverLargerThanTheScreen) {
    MakeTable(wxPoint(20, 20), wxSize(700, 600));
    ShowTable(wxSize(500, 400));
    Deal(12);
    const wxSize screen = wxDisplay(m_tableWindow).GetGeometry().GetSize();
    for (const wxSize& size : {wxSize(3 * screen.x, 2 * screen.y), wxSize(32767, 32767)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        m_tableWindow->SetSize(size);
        m_tableWindow->Refresh();
        ASSERT_TRUE(WaitFor("the exact table", [&] {
            m_tableWindow->Update();
            return m_tableWindow->Settled();
        }));
        const wxSize picture = m_tableWindow->PictureSize();
        EXPECT_LE(picture.x, screen.x);
        EXPECT_LE(picture.y, screen.y);

        // What shows of the table, in the frame's client area, is the table
        // drawn directly.
        const wxSize shown = m_frame->GetClientSize();
        wxBitmap captured(shown.x, shown.y, 24);
        {
            wxClientDC window(m_tableWindow);
            wxMemoryDC memory(captured);
            memory.Blit(0, 0, shown.x, shown.y, &window, 0, 0);
        }
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        const wxImage direct =
            quarvelo::test::Render(screen.x, screen.y, {128, 128, 128}, [&](wxDC& dc) {
                for (int slot = 0; slot < m_model.CellCount(); ++slot) {
                    if (const auto card = m_model.CardAt(slot)) {
                        quarvelo::DrawCard(*card, dc, m_tableWindow->Style(), grid.CardX(slot),
                                           grid.CardY(slot), grid.CardSide(),
                                           m_model.IsSelected(slot) ? 1 : 0);
                    }
                }
            });
        const wxImage image = captured.ConvertToImage();
        // Drawn on a picture of the screen's size, as the window's is.
        int differing = 0;
        std::string first;
        for (int y = 0; y < shown.y; ++y) {
            for (int x = 0; x < shown.x; ++x) {
                if (PixelAt(image, x, y) != PixelAt(direct, x, y) && differing++ < 5) {
                    first += " " + std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(differing, 0) << "at" << first;
    }
}

}  // namespace
