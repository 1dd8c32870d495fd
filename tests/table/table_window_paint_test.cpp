// The table's paints while faces are rendered in the background: every
// paint shows every card, a style change or a deal keeps the earlier picture
// until the new faces are in, and the settled table is, pixel for pixel, the
// table drawn directly, after a resize, a style change and a deal alike.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "table/table_window.h"
#include "table_fixture.h"

namespace {

using quarvelo::CardStyle;
using quarvelo::Colour;
using quarvelo::test::PixelAt;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

constexpr Colour kTableGrey{128, 128, 128};

// A 5x4 game, whose deck has cards enough for two tables of new faces, in a
// window large enough that a table of them is more than a frame renders.
class TableWindowPaintTest : public TableFixture {
  protected:
    TableWindowPaintTest() : TableFixture(5, 4) {}

    void SetUp() override {
        MakeTable(wxPoint(20, 20), wxSize(1100, 900));
        m_tableWindow->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            ++m_paints;
            m_paintedSize = m_tableWindow->GetSize();
            event.Skip();
        });
        ShowTable(wxSize(900, 700));
    }

    void Resize(int w, int h) { m_frame->SetClientSize(w, h); }

    // Runs the loop until the table has painted since `paints`, at the size
    // the frame gives it.
    void AwaitPaint(int paints) {
        ASSERT_TRUE(WaitFor("a paint", [&] {
            return m_paints > paints && m_paintedSize == m_frame->GetClientSize();
        }));
    }
    void AwaitSettled() {
        ASSERT_TRUE(WaitFor(
            "the exact table", [this] { return m_tableWindow->Settled(); }, 5000));
    }

    // The window's pixels, as the X server holds them.
    wxImage Capture() {
        m_tableWindow->Update();
        const wxSize size = m_tableWindow->GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxClientDC window(m_tableWindow);
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, size.x, size.y, &window, 0, 0);
        }
        return bitmap.ConvertToImage();
    }

    // The table as DrawCard draws it on a bitmap of the window's size, in
    // `style`, or the table's own.
    wxImage Direct(std::optional<CardStyle> style = std::nullopt) {
        const wxSize size = m_tableWindow->GetClientSize();
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        return quarvelo::test::Render(size.x, size.y, kTableGrey, [&](wxDC& dc) {
            for (int slot = 0; slot < m_model.CellCount(); ++slot) {
                if (const auto card = m_model.CardAt(slot)) {
                    quarvelo::DrawCard(*card, dc, style.value_or(m_tableWindow->Style()),
                                       grid.CardX(slot), grid.CardY(slot), grid.CardSide(),
                                       m_model.IsSelected(slot) ? 1 : 0);
                }
            }
        });
    }

    // Counts differing pixels and describes the first few.
    static std::string Differences(const wxImage& a, const wxImage& b) {
        if (a.GetSize() != b.GetSize()) {
            return "sizes differ";
        }
        int count = 0;
        std::ostringstream first;
        for (int y = 0; y < a.GetHeight(); ++y) {
            for (int x = 0; x < a.GetWidth(); ++x) {
                if (PixelAt(a, x, y) != PixelAt(b, x, y) && count++ < 5) {
                    first << " " << x << "," << y;
                }
            }
        }
        return count == 0 ? "" : std::to_string(count) + " pixels differ, at" + first.str();
    }

    // Cards whose square shows mostly the table's grey: cards missing from
    // the picture. (A face's own grey is its folded corners, or its rim.)
    std::vector<int> MissingCards(const wxImage& picture) {
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        std::vector<int> missing;
        for (int slot = 0; slot < m_model.CellCount(); ++slot) {
            if (!m_model.HasCard(slot)) {
                continue;
            }
            const int side = grid.CardSide();
            int grey = 0;
            for (int dy = 0; dy < side; ++dy) {
                for (int dx = 0; dx < side; ++dx) {
                    grey += PixelAt(picture, grid.CardX(slot) + dx, grid.CardY(slot) + dy) ==
                            kTableGrey;
                }
            }
            if (grey * 2 > side * side) {
                missing.push_back(slot);
            }
        }
        return missing;
    }

    int m_paints = 0;
    wxSize m_paintedSize;
};

TEST_F(TableWindowPaintTest, SettledTableEqualsDirectDrawingAfterEveryChange) {
    int paints = m_paints;
    Deal(120);
    m_model.SelectCard(7);
    m_model.SelectCard(8);
    AwaitPaint(paints);
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "after the deal";

    paints = m_paints;
    Resize(1000, 780);
    AwaitPaint(paints);
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "after a resize";

    for (const CardStyle style :
         {CardStyle::Flowers, CardStyle::Faces, CardStyle::Basic, CardStyle::Classical}) {
        paints = m_paints;
        m_tableWindow->SetStyle(style);
        AwaitPaint(paints);
        AwaitSettled();
        EXPECT_EQ(Differences(Capture(), Direct()), "") << "after a change to style " << style;
    }
}

// With the background threads held, the table shows what it has: stand-ins
// after a resize, at every step of a live one, the earlier picture after a
// style change or a deal; released, it settles on the exact table.
TEST_F(TableWindowPaintTest, EveryPaintShowsEveryCardWhileFacesAreRendered) {
    int paints = m_paints;
    Deal(120);
    AwaitPaint(paints);
    AwaitSettled();

    m_tableWindow->Faces().Hold();
    int newSides = 0;
    for (int step = 1; step <= 8; ++step) {
        const int side = m_tableWindow->CurrentGrid().CardSide();
        paints = m_paints;
        Resize(900 + 12 * step, 700 + 8 * step);
        AwaitPaint(paints);
        EXPECT_EQ(MissingCards(Capture()), std::vector<int>{}) << "resize step " << step;
        if (m_tableWindow->CurrentGrid().CardSide() != side) {
            ++newSides;
            EXPECT_FALSE(m_tableWindow->Settled()) << "stand-ins at step " << step;
        }
    }
    ASSERT_GT(newSides, 1) << "the steps make new sides";

    const wxImage beforeStyle = Capture();
    paints = m_paints;
    m_tableWindow->SetStyle(CardStyle::Flowers);
    AwaitPaint(paints);
    EXPECT_EQ(Differences(Capture(), beforeStyle), "")
        << "the Classical table stays until the Flowers faces are in";
    EXPECT_EQ(m_tableWindow->Style(), CardStyle::Flowers);
    m_tableWindow->Faces().Release();
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "settled in Flowers";

    // A new game: other cards, none of them rendered before.
    m_tableWindow->Faces().Hold();
    const wxImage beforeDeal = Capture();
    paints = m_paints;
    m_model.Clear();
    Deal(120);
    AwaitPaint(paints);
    EXPECT_EQ(Differences(Capture(), beforeDeal), "") << "the earlier game stays";
    m_tableWindow->Faces().Release();
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "the new game, settled";
}

}  // namespace
