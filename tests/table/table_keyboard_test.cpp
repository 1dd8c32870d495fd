// The table under the real keyboard: arrows, Home and End move the focus,
// Space and Return report the focused slot as a click would, the focus mark
// lies in the gap around the card, clear of every face and of the orange
// selection mark, a click hides it again, and the focus keeps its cell when
// cards leave.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <wx/uiaction.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "cardfaces/pixels.h"
#include "support/gui_test.h"
#include "table_fixture.h"

namespace {

using quarvelo::Colour;
using quarvelo::test::Differences;
using quarvelo::test::PixelAt;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

constexpr Colour kTableGrey{128, 128, 128};
constexpr Colour kMarkWhite{255, 255, 255};

class TableKeyboardTest : public TableFixture {
  protected:
    // With r = 0 the deck deals in index order: slots 0, 1, 2 are a VEK.
    TableKeyboardTest() : TableFixture(4, 3) {}

    void SetUp() override {
        MakeTable(wxPoint(50, 50), wxSize(700, 600));
        m_frame->Bind(EVT_CARD_CLICKED,
                      [this](wxCommandEvent& event) { m_reported.push_back(event.GetInt()); });
        m_tableWindow->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            ++m_keys;
            event.Skip();
        });
        m_tableWindow->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
            ++m_clicks;
            event.Skip();
        });
        ShowTable(wxSize(500, 400));
        // Without a window manager, keys go to the window under the pointer.
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(2, 2)));
        m_tableWindow->SetFocus();
        ASSERT_TRUE(WaitFor("the focus", [this] { return m_tableWindow->HasFocus(); }));
    }

    void Deal(int cards) {
        TableFixture::Deal(cards);
        m_tableWindow->Update();
    }

    // Presses `key` on the real keyboard and returns once the table has
    // handled it.
    void Press(int key) {
        const int keys = m_keys;
        m_keyboard.Char(key);
        EXPECT_TRUE(WaitFor([&] { return m_keys > keys; }))
            << "key " << key << " never reached the table";
    }

    void ClickAt(int x, int y) {
        const int clicks = m_clicks;
        wxUIActionSimulator mouse;
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(x, y)));
        PumpEvents(10);
        mouse.MouseClick();
        EXPECT_TRUE(WaitFor([&] { return m_clicks > clicks; }));
        // Away again, so that the next click here is not a double click.
        mouse.MouseMove(m_tableWindow->ClientToScreen(wxPoint(2, 2)));
    }

    // The window's pixels, once every face is exact.
    quarvelo::test::Image Capture() {
        EXPECT_TRUE(WaitFor("the exact table", [this] { return m_tableWindow->Settled(); }));
        return TableFixture::Capture();
    }

    std::vector<int> Reported() {
        std::vector<int> slots;
        slots.swap(m_reported);
        return slots;
    }

    // One for the whole test: each new one waits for the display.
    wxUIActionSimulator m_keyboard;
    std::vector<int> m_reported;
    int m_keys = 0;
    int m_clicks = 0;
};

TEST_F(TableKeyboardTest, KeysMoveTheFocusOverTheGridAndSpaceOrReturnClickIt) {
    Deal(10);  // cell 125, 4 columns: rows 0-3, 4-7 and 8-9
    ASSERT_EQ(m_tableWindow->CurrentGrid().cols, 4);
    EXPECT_EQ(m_tableWindow->FocusedSlot(), 0);
    EXPECT_FALSE(m_tableWindow->ShowsFocusMark()) << "no mark before a key";
    const struct {
        int key;
        int focus;
    } steps[] = {
        {WXK_RIGHT, 1}, {WXK_RIGHT, 2}, {WXK_DOWN, 6},  {WXK_DOWN, 9},
        {WXK_DOWN, 9},  {WXK_LEFT, 8},  {WXK_LEFT, 8},  {WXK_UP, 4},
        {WXK_UP, 0},    {WXK_UP, 0},    {WXK_END, 9},   {WXK_HOME, 0},
        {WXK_RIGHT, 1}, {WXK_RIGHT, 2}, {WXK_RIGHT, 3}, {WXK_RIGHT, 3},
    };
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(m_tableWindow->FocusedSlot(), step.focus) << "after key " << step.key;
    }
    EXPECT_TRUE(m_tableWindow->ShowsFocusMark());
    EXPECT_EQ(Reported(), std::vector<int>{}) << "moving clicks nothing";

    Press(WXK_SPACE);
    Press(WXK_LEFT);
    Press(WXK_RETURN);
    Press(WXK_NUMPAD_ENTER);
    EXPECT_EQ(Reported(), (std::vector<int>{3, 2, 2}));

    // A click moves the focus to its card and hides the mark.
    const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
    ClickAt(grid.CardX(5) + 40, grid.CardY(5) + 40);
    EXPECT_EQ(Reported(), std::vector<int>{5});
    EXPECT_EQ(m_tableWindow->FocusedSlot(), 5);
    EXPECT_FALSE(m_tableWindow->ShowsFocusMark());
    Press(WXK_RIGHT);
    EXPECT_EQ(m_tableWindow->FocusedSlot(), 6);
    EXPECT_TRUE(m_tableWindow->ShowsFocusMark());
}

#ifdef __WXGTK__
// What a screen reader hears: the table's name, and the focused card, where
// it lies and what it shows in the style's words, following the keys, the
// style and a new card dealt into the focused cell.
TEST_F(TableKeyboardTest, TheTableNamesItselfAndItsFocusedCardToScreenReaders) {
    AtkObject* accessible = gtk_widget_get_accessible(m_tableWindow->GetHandle());
    EXPECT_STREQ(atk_object_get_name(accessible), "Table of cards");
    const auto heard = [accessible] {
        const char* description = atk_object_get_description(accessible);
        return std::string(description != nullptr ? description : "");
    };
    Deal(12);
    m_model.SelectCard(3);
    // Slot k holds card k of the 4-attribute deck: its base-3 digits.
    const struct {
        int key;
        const char* description;
    } steps[] = {{WXK_RIGHT, "card 2 of 12: two red arrowheads with white fill"},
                 {WXK_END, "card 12 of 12: three red circles with white fill"},
                 {WXK_UP, "card 8 of 12: two red arrowheads with full fill"},
                 {WXK_UP, "card 4 of 12, selected: one red arrowhead with light fill"}};
    for (const auto& step : steps) {
        Press(step.key);
        EXPECT_EQ(heard(), step.description);
    }

    // The View menu's styles: the same card in each style's words.
    const struct {
        quarvelo::CardStyle style;
        const char* description;
    } styles[] = {
        {quarvelo::CardStyle::Faces,
         "card 4 of 12, selected: smiling, long auburn hair, blue eyes"},
        {quarvelo::CardStyle::Flowers,
         "card 4 of 12, selected: four white petals, yellow heart, facing front"},
        {quarvelo::CardStyle::Basic, "card 4 of 12, selected: squares red, red, blue, red"},
        {quarvelo::CardStyle::Classical,
         "card 4 of 12, selected: one red arrowhead with light fill"},
    };
    for (const auto& style : styles) {
        m_tableWindow->SetStyle(style.style);
        EXPECT_EQ(heard(), style.description);
    }

    // The selected card leaves and the next of the deck takes its cell,
    // the focus staying there: the table hears of it when it is asked to
    // repaint, before any paint.
    m_model.RemoveSelectedCards();
    m_model.AddCard(m_deck.Draw());
    m_tableWindow->Refresh();
    EXPECT_EQ(heard(), "card 4 of 12: one red circle with light fill");
}
#endif

// In every style, at a large cell and a small one: the pixels a key changes
// are the table's grey turned white, outside every card's face and rim, on
// all four sides of the focused card, whose neighbours and itself are
// selected. A click in a margin gives back the picture before the key.
TEST_F(TableKeyboardTest, TheMarkLiesInTheGapClearOfFacesAndSelectionAndAClickHidesIt) {
    for (const int cards : {12, 60}) {
        m_model.Clear();
        m_deck.Reset(m_attributes, m_variants);
        Deal(cards);
        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        const int focus = grid.cols + 1;  // a card with neighbours on every side
        for (const int slot : {focus, focus + 1, focus + grid.cols}) {
            m_model.SelectCard(slot);
        }
        const int x = grid.CardX(focus);
        const int y = grid.CardY(focus);
        const int side = grid.CardSide();
        for (const quarvelo::CardStyleInfo& row : quarvelo::kCardStyles) {
            const quarvelo::CardStyle style = row.style;
            SCOPED_TRACE(testing::Message()
                         << cards << " cards, cell " << grid.cell << ", style " << row.name);
            m_tableWindow->SetStyle(style);
            ClickAt(x + side / 2, y + side / 2);  // the focus to `focus`, no mark
            Reported();
            const quarvelo::test::Image before = Capture();
            Press(WXK_SPACE);  // reported, but nothing here selects
            ASSERT_TRUE(m_tableWindow->ShowsFocusMark());
            const quarvelo::test::Image after = Capture();

            const int rim = quarvelo::FaceMargin(style);
            int changed = 0;
            int above = 0, below = 0, left = 0, right = 0;
            for (int py = 0; py < after.GetHeight(); ++py) {
                for (int px = 0; px < after.GetWidth(); ++px) {
                    if (PixelAt(before, px, py) == PixelAt(after, px, py)) {
                        continue;
                    }
                    ++changed;
                    ASSERT_EQ(PixelAt(before, px, py), kTableGrey) << "at " << px << "," << py;
                    ASSERT_EQ(PixelAt(after, px, py), kMarkWhite) << "at " << px << "," << py;
                    for (int slot = 0; slot < m_model.CellCount(); ++slot) {
                        const wxRect face(grid.CardX(slot) - rim, grid.CardY(slot) - rim,
                                          side + 2 * rim, side + 2 * rim);
                        ASSERT_FALSE(face.Contains(px, py))
                            << "on card " << slot << " at " << px << "," << py;
                    }
                    above += py < y;
                    below += py >= y + side;
                    left += px < x;
                    right += px >= x + side;
                }
            }
            EXPECT_GT(changed, 0);
            EXPECT_TRUE(above > 0 && below > 0 && left > 0 && right > 0)
                << above << " above, " << below << " below, " << left << " left, " << right
                << " right";

            // The left margin of the focused card's cell: no card, no report.
            ClickAt(x - grid.cell / 20 - 1, y + side / 2);
            EXPECT_FALSE(m_tableWindow->ShowsFocusMark());
            EXPECT_EQ(m_tableWindow->FocusedSlot(), focus);
            EXPECT_EQ(Differences(Capture(), before), "") << "after the click";
            EXPECT_EQ(Reported(), std::vector<int>{focus});
        }
    }
}

TEST_F(TableKeyboardTest, TheFocusKeepsItsCellWhenCardsLeaveOrTheLastCardWhenItIsGone) {
    const struct {
        std::vector<int> keys;
        int focus;  // after slots 0-2 leave and the table closes up
    } cases[] = {{{WXK_END}, 8}, {{WXK_DOWN}, 4}};
    for (const auto& c : cases) {
        m_model.Clear();
        m_deck.Reset(m_attributes, m_variants);
        Deal(12);
        Press(WXK_HOME);
        for (const int key : c.keys) {
            Press(key);
        }
        const int start = m_tableWindow->FocusedSlot();
        for (const int slot : {0, 1, 2}) {
            m_model.SelectCard(slot);
        }
        ASSERT_TRUE(m_model.SelectionValid());
        m_model.RemoveSelectedCards();
        m_tableWindow->Refresh();
        m_tableWindow->Update();
        EXPECT_EQ(m_tableWindow->FocusedSlot(), start) << "the gaps keep their cells";
        m_model.Compact();
        m_tableWindow->Refresh();
        EXPECT_EQ(m_tableWindow->FocusedSlot(), c.focus) << "closed up";

        const quarvelo::Grid grid = m_tableWindow->CurrentGrid();
        const quarvelo::test::Image picture = Capture();
        const int middle = grid.CardY(c.focus) + grid.CardSide() / 2;
        EXPECT_EQ(PixelAt(picture, grid.CardX(c.focus) - grid.cell / 20, middle), kMarkWhite)
            << "the mark is drawn at the focus";
        // Cards dealt into the cell that went do not call the focus back.
        Deal(3);
        EXPECT_EQ(m_tableWindow->FocusedSlot(), c.focus);
    }
}

}  // namespace
