// The table's paints while faces are rendered in the background: every
// paint shows every card, a style change keeps the earlier picture until the
// new faces are in, a deal shows only its own cards (or grey, where a click
// does nothing), and the settled table is, pixel for pixel, the table drawn
// directly, after a resize, a style change and a deal alike. Run once more
// with GDK_SCALE=2 (see CMakeLists.txt), the same holds in device pixels.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/uiaction.h>

#include <cmath>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "support/window_pixels.h"
#include "table/table_window.h"
#include "table_fixture.h"

namespace {

using quarvelo::CardStyle;
using quarvelo::Colour;
using quarvelo::test::Differences;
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
        ASSERT_TRUE(WaitFor("the exact table", [this] { return m_tableWindow->Settled(); }));
    }

    // The screen's device pixels per window pixel.
    double Scale() const { return m_tableWindow->GetContentScaleFactor(); }
    int Device(int logical) const { return static_cast<int>(std::lround(logical * Scale())); }

    // The window's pixels, as the X server holds them: device pixels.
    wxImage Capture() { return quarvelo::test::WindowPixels(m_tableWindow); }

    // The table as DrawCard draws it on a bitmap of the window's size in
    // device pixels, each card at its corner and side scaled and rounded, in
    // `style`, or the table's own.
    wxImage Direct(std::optional<CardStyle> style = std::nullopt) {
        const wxSize size = m_tableWindow->GetClientSize();
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        return quarvelo::test::Render(Device(size.x), Device(size.y), kTableGrey, [&](wxDC& dc) {
            for (int slot = 0; slot < m_model.CellCount(); ++slot) {
                if (const auto card = m_model.CardAt(slot)) {
                    quarvelo::DrawCard(*card, dc, style.value_or(m_tableWindow->Style()),
                                       Device(grid.CardX(slot)), Device(grid.CardY(slot)),
                                       Device(grid.CardSide()), m_model.IsSelected(slot) ? 1 : 0,
                                       Scale());
                }
            }
        });
    }

    // What the card square of `slot` shows: the card exactly as drawn
    // directly, plain grey, or something else.
    enum class Shows { Card, Grey, Other };
    Shows SlotShows(const wxImage& picture, const wxImage& direct, int slot) {
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        const int side = Device(grid.CardSide());
        bool same = true;
        bool grey = true;
        for (int dy = 0; dy < side; ++dy) {
            for (int dx = 0; dx < side; ++dx) {
                const int x = Device(grid.CardX(slot)) + dx;
                const int y = Device(grid.CardY(slot)) + dy;
                same = same && PixelAt(picture, x, y) == PixelAt(direct, x, y);
                grey = grey && PixelAt(picture, x, y) == kTableGrey;
            }
        }
        return same ? Shows::Card : (grey ? Shows::Grey : Shows::Other);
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
            const int side = Device(grid.CardSide());
            int grey = 0;
            for (int dy = 0; dy < side; ++dy) {
                for (int dx = 0; dx < side; ++dx) {
                    grey += PixelAt(picture, Device(grid.CardX(slot)) + dx,
                                    Device(grid.CardY(slot)) + dy) == kTableGrey;
                }
            }
            if (grey * 2 > side * side) {
                missing.push_back(slot);
            }
        }
        return missing;
    }

    // The 2x2 blocks of device pixels, on even coordinates, that hold more
    // than one colour: none in a picture that GTK doubled.
    static int MixedBlocks(const wxImage& picture) {
        int mixed = 0;
        for (int y = 0; y + 1 < picture.GetHeight(); y += 2) {
            for (int x = 0; x + 1 < picture.GetWidth(); x += 2) {
                const Colour c = PixelAt(picture, x, y);
                mixed += c != PixelAt(picture, x + 1, y) || c != PixelAt(picture, x, y + 1) ||
                         c != PixelAt(picture, x + 1, y + 1);
            }
        }
        return mixed;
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
    if (Scale() >= 2) {
        EXPECT_GT(MixedBlocks(Capture()), 1000) << "a table drawn at half size and doubled";
    }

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

    // A new game: other cards, none of them rendered before. More than a
    // frame renders: some cells stay grey, and none shows an old card.
    m_tableWindow->Faces().Hold();
    paints = m_paints;
    m_model.Clear();
    Deal(120);
    // Until the deal is painted, the old picture is on screen: none of its
    // cells shows a card of the new deal.
    for (int slot = 0; slot < m_model.CellCount(); ++slot) {
        EXPECT_FALSE(m_tableWindow->ShowsCard(slot)) << "slot " << slot << " before the paint";
    }
    AwaitPaint(paints);
    const wxImage afterDeal = Capture();
    const wxImage direct = Direct();
    std::vector<int> shown;
    std::vector<int> grey;
    for (int slot = 0; slot < m_model.CellCount(); ++slot) {
        switch (SlotShows(afterDeal, direct, slot)) {
            case Shows::Card:
                shown.push_back(slot);
                break;
            case Shows::Grey:
                grey.push_back(slot);
                break;
            case Shows::Other:
                ADD_FAILURE() << "slot " << slot << " shows neither its card nor grey";
                break;
        }
    }
    for (const int slot : shown) {
        EXPECT_TRUE(m_tableWindow->ShowsCard(slot)) << "slot " << slot << " shows its card";
    }
    for (const int slot : grey) {
        EXPECT_FALSE(m_tableWindow->ShowsCard(slot)) << "slot " << slot << " is grey";
    }
    ASSERT_FALSE(grey.empty()) << "the new game's faces all rendered within a frame";
    ASSERT_FALSE(shown.empty()) << "a paint renders at least one face";

    // A real click on a grey cell reports nothing; one on a card it shows,
    // its slot.
    std::vector<int> reported;
    int clicks = 0;
    m_frame->Bind(EVT_CARD_CLICKED,
                  [&](wxCommandEvent& event) { reported.push_back(event.GetInt()); });
    m_tableWindow->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++clicks;
        event.Skip();
    });
    const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
    for (const int slot : {grey.front(), shown.front()}) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(
            grid.CardX(slot) + grid.CardSide() / 2, grid.CardY(slot) + grid.CardSide() / 2)));
        PumpEvents(10);
        const int before = clicks;
        mouse.MouseClick();
        ASSERT_TRUE(WaitFor("the click", [&] { return clicks > before; }));
        PumpEvents(10);
    }
    EXPECT_EQ(reported, std::vector<int>{shown.front()});
    m_tableWindow->Faces().Release();
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "the new game, settled";
}

}  // namespace
