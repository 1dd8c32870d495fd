// The table's paints while faces are rendered in the background: each card
// shows its own face, its face at another size, or a blank card, never grey
// and never another card; a paint renders the first few missing faces on
// the spot; a click takes every card, blank or not; and the settled table is,
// pixel for pixel, the table drawn directly, after a resize, a style or
// palette change and a deal alike. Run once more with GDK_SCALE=2 (see
// CMakeLists.txt), the same holds in device pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/uiaction.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "support/thread_names.h"
#include "table/table_window.h"
#include "table_fixture.h"

namespace {

using quarvelo::CardStyle;
using quarvelo::Colour;
using quarvelo::test::Differences;
using quarvelo::test::Image;
using quarvelo::test::PixelAt;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

constexpr Colour kTableGrey{128, 128, 128};

// A 5x4 game, whose deck has cards enough for two tables of new faces, in a
// window large enough that a table of them is more than a paint renders.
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

    // What the card square of `slot` shows: the card exactly as drawn
    // directly, a blank card (white inside its outline), plain grey, or
    // something else.
    enum class Shows { Card, Blank, Grey, Other };
    Shows SlotShows(const Image& picture, const Image& direct, int slot) {
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        const int side = Device(grid.CardSide());
        const int outline = Device(1);
        bool same = true;
        bool blank = true;
        bool grey = true;
        for (int dy = 0; dy < side; ++dy) {
            for (int dx = 0; dx < side; ++dx) {
                const int x = Device(grid.CardX(slot)) + dx;
                const int y = Device(grid.CardY(slot)) + dy;
                const Colour colour = PixelAt(picture, x, y);
                same = same && colour == PixelAt(direct, x, y);
                grey = grey && colour == kTableGrey;
                const bool inside = dx >= outline && dy >= outline && dx < side - outline - 1 &&
                                    dy < side - outline - 1;
                blank = blank && (!inside || colour == Colour{255, 255, 255});
            }
        }
        if (same) {
            return Shows::Card;
        }
        return blank ? Shows::Blank : (grey ? Shows::Grey : Shows::Other);
    }

    // Cards whose square shows mostly the table's grey: cards missing from
    // the picture. (A face's own grey is its folded corners, or its rim.)
    std::vector<int> MissingCards(const Image& picture) {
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
    static int MixedBlocks(const Image& picture) {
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

    // Checks that the table shows, in the order of the cells, the first
    // `exact` cards exactly and the rest blank.
    void ExpectFirstCardsExactRestBlank(int exact, const std::string& when) {
        const Image picture = Capture();
        const Image direct = Direct();
        for (int slot = 0; slot < m_model.CellCount(); ++slot) {
            const Shows expected = slot < exact ? Shows::Card : Shows::Blank;
            EXPECT_EQ(static_cast<int>(SlotShows(picture, direct, slot)),
                      static_cast<int>(expected))
                << when << ": slot " << slot << " (0 its card, 1 blank, 2 grey, 3 other)";
        }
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

    for (const quarvelo::Palette palette :
         {quarvelo::Palette::ColourSafe, quarvelo::Palette::Standard}) {
        paints = m_paints;
        m_tableWindow->SetFacePalette(palette);
        AwaitPaint(paints);
        AwaitSettled();
        EXPECT_EQ(Differences(Capture(), Direct()), "")
            << "after a change to palette " << static_cast<int>(palette);
    }
}

// With no thread to be had, the paints render every face themselves: the
// table is whole, only slower, from the first paint of a new style on.
TEST_F(TableWindowPaintTest, WithoutBackgroundThreadsThePaintsRenderEveryFace) {
    const quarvelo::test::RefusedThreads refused;
    int paints = m_paints;
    Deal(120);
    AwaitPaint(paints);
    AwaitSettled();
    EXPECT_FALSE(m_tableWindow->Faces().RendersInBackground());
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "after the deal";

    paints = m_paints;
    m_tableWindow->SetStyle(CardStyle::Faces);
    AwaitPaint(paints);
    EXPECT_TRUE(m_tableWindow->Settled()) << "the first paint of a new style";
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "the first paint of a new style";
}

// With the background threads held, what each paint shows depends only on
// the faces the cache holds: stand-ins at every step of a live resize; after
// a style change or a new game, the first cards' faces rendered on the spot
// and blank cards after them, never a card of the game before; a click on a
// blank card is a click on its card. Released, the table settles on the
// exact table.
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
    m_tableWindow->Faces().Release();
    AwaitSettled();

    m_tableWindow->Faces().Hold();
    paints = m_paints;
    m_tableWindow->SetStyle(CardStyle::Flowers);
    AwaitPaint(paints);
    ExpectFirstCardsExactRestBlank(TableWindow::kFacesRenderedInAPaint, "a new style");
    EXPECT_FALSE(m_tableWindow->Settled());
    // A paint of the whole table again renders nothing more: the faces are
    // the background's.
    paints = m_paints;
    m_tableWindow->Refresh();
    AwaitPaint(paints);
    ExpectFirstCardsExactRestBlank(TableWindow::kFacesRenderedInAPaint, "painted again");
    m_tableWindow->Faces().Release();
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "settled in Flowers";

    // A new game: other cards, none of them rendered before.
    m_tableWindow->Faces().Hold();
    paints = m_paints;
    m_model.Clear();
    Deal(120);
    AwaitPaint(paints);
    ExpectFirstCardsExactRestBlank(TableWindow::kFacesRenderedInAPaint, "a new game");

    // A real click on a blank card reports its slot, as one on a card with
    // its face does.
    std::vector<int> reported;
    int clicks = 0;
    m_frame->Bind(EVT_CARD_CLICKED,
                  [&](wxCommandEvent& event) { reported.push_back(event.GetInt()); });
    m_tableWindow->Bind(wxEVT_LEFT_DOWN, [&](wxMouseEvent& event) {
        ++clicks;
        event.Skip();
    });
    const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
    const int blank = m_model.CellCount() - 1;
    for (const int slot : {blank, 0}) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(
            grid.CardX(slot) + grid.CardSide() / 2, grid.CardY(slot) + grid.CardSide() / 2)));
        PumpEvents(10);
        const int before = clicks;
        mouse.MouseClick();
        ASSERT_TRUE(WaitFor("the click", [&] { return clicks > before; }));
        PumpEvents(10);
    }
    EXPECT_EQ(reported, (std::vector<int>{blank, 0}));
    m_tableWindow->Faces().Release();
    AwaitSettled();
    EXPECT_EQ(Differences(Capture(), Direct()), "") << "the new game, settled";
}

}  // namespace
