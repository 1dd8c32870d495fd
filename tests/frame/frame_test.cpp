// The main window right after start, its menus, options, styles and exit.
#include "frame_fixture.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <functional>
#include <string>
#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "clock/clock_label.h"
#include "dialogs/app_icon.h"
#include "dialogs/dialog_checks.h"
#include "dialogs/hall_of_fame_dialog.h"

namespace {

// The window is looked at before any command, so these are the values other tests start from: a
// setting of 4 attributes and 3 variants, both options on and no game running.
TEST_F(FrameTest, StartsIdleWithItsLabelsAndAnEmptyTable) {
    EXPECT_EQ(m_frame->GetTitle(), "Quarvelo version 1.0");
    EXPECT_EQ(m_frame->GetPosition(), wxPoint(60, 60));
    EXPECT_EQ(m_frame->GetSize(), wxSize(640, 480));
    // Caption and number are one label text joined by a line break, so a change to either part
    // fails the comparison.
    EXPECT_EQ(m_frame->GetClockLabel()->GetLabel(), "time\n0");
    EXPECT_EQ(m_frame->GetDeckLabel()->GetLabel(), "stack\n0");
    EXPECT_EQ(m_frame->VekLabel()->GetLabel(), "VEKs on table\n0");
    EXPECT_EQ(m_frame->AcquiredLabel()->GetLabel(), "VEKs aquired\n0");
    EXPECT_EQ(Model().CardCount(), 0);
    EXPECT_FALSE(m_frame->GetClockLabel()->IsRunning());
    EXPECT_EQ(Session().Attributes(), 4);
    EXPECT_EQ(Session().Variants(), 3);
    EXPECT_TRUE(m_frame->PlaySoundOn());
    EXPECT_TRUE(Session().WaitAfterVek());
    EXPECT_EQ(Session().GetPhase(), quarvelo::Phase::Idle);
}

TEST_F(FrameTest, CarriesEverySizeOfTheIconOnceUp) {
    const wxIconBundle bundle = QuarveloIcons();
    // The window's icon count may still be short when the test begins, so the sizes are asked for
    // only once it equals the count of the full bundle.
    ASSERT_TRUE(quarvelo::test::WaitFor("the whole icon bundle", [&] {
        return m_frame->GetIcons().GetIconCount() == bundle.GetIconCount();
    }));
    // Without FALLBACK_NONE, GetIcon may answer with an icon of another size or a system one, and
    // a missing size would go unnoticed.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        EXPECT_TRUE(
            m_frame->GetIcons().GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE).IsOk())
            << size;
    }
}

// Walks the table below and the real menus side by side. Rows of the same menu must stand in the
// order of its items, because each row takes the next position of its menu instead of looking its
// id up.
TEST_F(FrameTest, MenusCarryTheirLabelsIdsAndChecks) {
    wxMenuBar* bar = m_frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    const char* menus[] = {"&Game", "&View", "&Options", "&Help"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(bar->GetMenuLabel(i), menus[i]);
    }
    // The ids are written as numbers, apart from wxID_ABOUT, so renumbering a menu constant shows
    // up here. The value in `checked` counts only for radio and check items.
    const struct {
        size_t menu;
        int id;
        const char* label;
        wxItemKind kind;
        bool checked;
    } items[] = {
        {0, 4, "Start &New Game\tCtrl-N", wxITEM_NORMAL, false},
        {0, 6, "&Hall of Fame\tCtrl-H", wxITEM_NORMAL, false},
        {0, 5, "E&xit\tCtrl-X", wxITEM_NORMAL, false},
        {1, 10, "&Classical\tCtrl-C", wxITEM_RADIO, true},
        {1, 11, "&Basic\tCtrl-B", wxITEM_RADIO, false},
        {1, 12, "&Flowers\tCtrl-F", wxITEM_RADIO, false},
        {1, 16, "F&aces\tCtrl-V", wxITEM_RADIO, false},
        {1, 17, "Colour-&safe colours\tCtrl-K", wxITEM_CHECK, false},
        {2, 13, "Play &Sound\tCtrl-S", wxITEM_CHECK, true},
        {2, 14, "&Wait after finding a VEK\tCtrl-W", wxITEM_CHECK, true},
        {3, 7, "&How to Play", wxITEM_NORMAL, false},
        {3, 15, "&Credits", wxITEM_NORMAL, false},
        {3, wxID_ABOUT, "&About", wxITEM_NORMAL, false},
    };
    // Holds the next position to read in each menu; a separator uses up a position too. In the
    // View menu the four styles take positions 0 to 3, the separator is met at 4, and the
    // colour-safe row is compared with position 5.
    size_t position[4] = {};
    for (const auto& expected : items) {
        wxMenu* menu = bar->GetMenu(expected.menu);
        wxMenuItem* item = menu->FindItemByPosition(position[expected.menu]++);
        // Skips one separator at most, so two in a row would fail the id check that follows.
        if (item->IsSeparator()) {
            item = menu->FindItemByPosition(position[expected.menu]++);
        }
        EXPECT_EQ(item->GetId(), expected.id) << expected.label;
        // GTK rewrites the accelerator text; compare what the label names.
        wxAcceleratorEntry* wanted = wxAcceleratorEntry::Create(expected.label);
        // GetLabelText drops the mnemonic mark and the accelerator: "Start &New Game\tCtrl-N" is
        // compared as "Start New Game".
        EXPECT_EQ(item->GetItemLabelText(), wxMenuItem::GetLabelText(expected.label));
        // Create returns null for a label that names no accelerator, such as "&Credits", and the
        // keys are then not compared. Create and GetAccel both hand a new object to the caller,
        // which is why both are deleted here.
        if (wanted) {
            wxAcceleratorEntry* actual = item->GetAccel();
            ASSERT_NE(actual, nullptr) << expected.label;
            EXPECT_EQ(actual->GetKeyCode(), wanted->GetKeyCode()) << expected.label;
            EXPECT_EQ(actual->GetFlags(), wanted->GetFlags()) << expected.label;
            delete actual;
            delete wanted;
        }
        EXPECT_EQ(item->GetKind(), expected.kind) << expected.label;
        // wx asserts when a plain item is asked for its check mark, so only radio and check items
        // are asked.
        if (item->IsCheckable()) {
            EXPECT_EQ(item->IsChecked(), expected.checked) << expected.label;
        }
        // wx gives stock items such as About a help text of its own.
        if (expected.id != wxID_ABOUT) {
            EXPECT_TRUE(item->GetHelp().empty()) << expected.label;
        }
    }
    // The loop stops after the last row of the table, so an extra item at the end of Help would
    // show only in this count: three items and one separator.
    EXPECT_EQ(bar->GetMenu(3)->GetMenuItemCount(), 4u) << "with the separator";
}

TEST_F(FrameTest, ButtonsStandInTheirOrderAtTheBottomOfTheColumn) {
    const struct {
        int id;
        const char* label;
    } buttons[] = {{1, "reveal"}, {3, "end game"}, {2, "new game"}};
    // Starts below every valid position, so a first button at y 0 would still pass. Each later
    // button must then stand strictly lower than the one before.
    int lastY = -1;
    for (const auto& expected : buttons) {
        auto* button = dynamic_cast<wxButton*>(m_frame->FindWindow(expected.id));
        // The cast gives null both for an id that no window has and for a window that is not a
        // button, so it has to be checked before use.
        ASSERT_NE(button, nullptr) << expected.label;
        EXPECT_EQ(button->GetLabel(), expected.label);
        EXPECT_GT(button->GetPosition().y, lastY);
        lastY = button->GetPosition().y;
    }
    EXPECT_GT(lastY, m_frame->GetClientSize().y / 2);
    // With a table 500 pixels wide, x must be greater than 499, so a button may begin right at the
    // table's edge but not over it.
    EXPECT_GT(m_frame->FindWindow(1)->GetPosition().x, m_frame->GetTableWindow()->GetSize().x - 1)
        << "the column stands right of the table";
}

TEST_F(FrameTest, EmptyTableIsPaintedGrey) {
    // Refresh only marks the window as needing paint; Update asks for the painting now instead of
    // at a later turn of the event loop, before the pixels are read.
    m_frame->GetTableWindow()->Refresh();
    m_frame->GetTableWindow()->Update();
    wxClientDC dc(m_frame->GetTableWindow());
    const wxSize size = m_frame->GetTableWindow()->GetClientSize();
    for (const wxPoint& point :
         {wxPoint(1, 1), wxPoint(size.x / 2, size.y / 2), wxPoint(size.x - 2, size.y - 2)}) {
        wxColour colour;
        ASSERT_TRUE(dc.GetPixel(point, &colour));
        EXPECT_EQ(colour, wxColour(128, 128, 128)) << point.x << "," << point.y;
    }
}

// The View menu is the table of card styles: its items in the rows' order,
// each choosing its row's style, then below them the colour-safe option.
TEST_F(FrameTest, ViewMenuListsTheCardStylesInTheirOrder) {
    wxMenu* view = m_frame->GetMenuBar()->GetMenu(1);
    // An exact count, so an item added to the menu without a row in the style table fails here. It
    // also guards the position lookups below against running past the end.
    ASSERT_EQ(view->GetMenuItemCount(), static_cast<size_t>(quarvelo::kCardStyleCount) + 2)
        << "the styles, a separator and the colour-safe option";
    EXPECT_TRUE(view->FindItemByPosition(quarvelo::kCardStyleCount)->IsSeparator());
    for (int index = 0; index < quarvelo::kCardStyleCount; ++index) {
        const quarvelo::CardStyleInfo& row = quarvelo::kCardStyles[index];
        const wxMenuItem* item = view->FindItemByPosition(index);
        EXPECT_EQ(item->GetId(), row.menuId) << row.style;
        EXPECT_EQ(item->GetItemLabelText(), wxMenuItem::GetLabelText(row.menuLabel)) << row.style;
        EXPECT_TRUE(item->IsRadio()) << row.style;
    }
    // Backwards, so that each choice changes the style.
    for (int index = quarvelo::kCardStyleCount - 1; index >= 0; --index) {
        const quarvelo::CardStyleInfo& row = quarvelo::kCardStyles[index];
        // The style at the start is row 0, menu id 10. The walk chooses 16, 12, 11 and then 10, so
        // even the last choice has something to change.
        Choose(row.menuId);
        EXPECT_EQ(m_frame->GetTableWindow()->Style(), row.style);
        EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(row.menuId)) << row.style;
    }
}

// The cards of a table as card indices, slot by slot.
std::vector<int> TableCards(const quarvelo::TableModel& model) {
    std::vector<int> cards;
    for (int slot = 0; slot < model.SlotCount(); ++slot) {
        // Empty slots add nothing, so a position in the result equals the slot number only while
        // the table has no gap before it.
        if (const auto card = model.CardAt(slot)) {
            cards.push_back(
                quarvelo::CardIndex(card->m_values, model.Attributes(), model.Variants()));
        }
    }
    return cards;
}

// Each main window seeds its deals from the system's entropy: a second one,
// as a run started right after this one makes, deals another opening table.
TEST_F(FrameTest, EveryRunDealsItsOwnOpeningTable) {
    Press(ID_RESTART_GAME);
    const std::vector<int> first = TableCards(Model());
    ASSERT_FALSE(first.empty());
    auto* next = new QuarveloFrame;
    // The same setting as the first game: card indices depend on the setting, so tables of
    // different settings would differ whatever the deal.
    next->StartGame(4, 3);
    // The lists are compared in slot order, so the same cards in other slots count as another
    // table.
    EXPECT_NE(TableCards(next->Session().Table()), first);
    // Destroy on a top-level window only schedules the deletion, which takes place once events are
    // handled.
    next->Destroy();
    quarvelo::test::Settle();
}

TEST_F(FrameTest, ViewMenuSwitchesTheStyleAndKeepsItForLaterGames) {
    Press(ID_RESTART_GAME);
    ASSERT_TRUE(Model().HasCard(0));
    ClickCard(0);
    ASSERT_EQ(Model().SelectedCount(), 1);
    // The View menu's ids are fixed: 10 Classical, 11 Basic, 12 Flowers, 16 Faces.
    using quarvelo::CardStyle;
    // No style follows itself, so each step is a real change from Classical at the start. The list
    // ends on Flowers, so that a restart falling back to the starting style would be noticed.
    const struct {
        int id;
        CardStyle style;
    } styles[] = {{16, CardStyle::Faces},
                  {11, CardStyle::Basic},
                  {12, CardStyle::Flowers},
                  {10, CardStyle::Classical},
                  {12, CardStyle::Flowers}};
    for (const auto& choice : styles) {
        Choose(choice.id);
        EXPECT_EQ(m_frame->GetTableWindow()->Style(), choice.style);
        EXPECT_EQ(Model().SelectedCount(), 1) << "the selection survives";
    }
    // Restarting reports the game that runs.
    wxTEST_DIALOG(Press(ID_RESTART_GAME), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(m_frame->GetTableWindow()->Style(), CardStyle::Flowers);
}

#ifdef __WXGTK__
// The colour-safe option, off at the start, draws the table in every style's
// colour-safe palette and names its colours to a screen reader, whatever
// style is chosen before or after it; the style stays as it was.
TEST_F(FrameTest, ColourSafeColoursFollowTheirCheckMarkInEveryStyle) {
    TableWindow* table = m_frame->GetTableWindow();
    EXPECT_EQ(table->FacePalette(), quarvelo::Palette::Standard);
    EXPECT_FALSE(m_frame->GetMenuBar()->IsChecked(ID_COLOUR_SAFE));
    Press(ID_RESTART_GAME);
    // The object belongs to the widget, so it is not released here, and it stays valid as long as
    // the table does.
    AtkObject* accessible = gtk_widget_get_accessible(table->GetHandle());
    // What follows the table's shape, which it says first only when the
    // focus has just come in from another window.
    const auto heard = [accessible] {
        const char* description = atk_object_get_description(accessible);
        const std::string text = description != nullptr ? description : "";
        // The blank after "card" keeps a word such as "cards" from matching. When nothing matches,
        // the whole text is returned, so a failed comparison prints what was really said.
        const std::size_t card = text.find("card ");
        return card == std::string::npos ? text : text.substr(card);
    };
    // Builds the expected words for slot 0, spoken as card 1. The style is read from the table at
    // the time of the call, but the palette is passed in, so a table that describes its cards in
    // the wrong palette is caught.
    const auto said = [&](quarvelo::Palette palette) {
        return "card 1 of " + std::to_string(Model().CellCount()) + ": " +
               quarvelo::DescribeFace(*Model().CardAt(0), table->Style(), Model().Attributes(),
                                      palette);
    };
    table->SetFocus();
    for (const quarvelo::CardStyleInfo& row : quarvelo::kCardStyles) {
        Choose(row.menuId);
        Choose(ID_COLOUR_SAFE);
        EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(ID_COLOUR_SAFE)) << row.style;
        EXPECT_EQ(table->FacePalette(), quarvelo::Palette::ColourSafe) << row.style;
        EXPECT_EQ(table->Style(), row.style);
        EXPECT_EQ(heard(), said(quarvelo::Palette::ColourSafe)) << row.style;
        // The same menu item switches the option off again, so each round begins with the standard
        // palette.
        Choose(ID_COLOUR_SAFE);
        EXPECT_EQ(table->FacePalette(), quarvelo::Palette::Standard) << row.style;
        EXPECT_EQ(heard(), said(quarvelo::Palette::Standard)) << row.style;
    }
    // The other order from the loop: the option goes on first and the style changes after it. The
    // loop ended on the last row, so choosing row 0 is a real change.
    Choose(ID_COLOUR_SAFE);
    Choose(quarvelo::kCardStyles[0].menuId);
    EXPECT_EQ(table->FacePalette(), quarvelo::Palette::ColourSafe) << "kept through a style change";
}
#endif

TEST_F(FrameTest, OptionsFollowTheirCheckMarks) {
    // Both options are on at the start, so the first choice turns each off. Sound is chosen twice
    // to show that the item goes back as well.
    Choose(ID_TOGGLE_SOUND);
    EXPECT_FALSE(m_frame->PlaySoundOn());
    Choose(ID_TOGGLE_WAIT);
    EXPECT_FALSE(Session().WaitAfterVek());
    Choose(ID_TOGGLE_SOUND);
    EXPECT_TRUE(m_frame->PlaySoundOn());
}

// The hall of fame opens at (120, 120) the first time, and from then on where
// the player left it.
TEST_F(FrameTest, HallOfFameReopensWhereThePlayerLeftIt) {
    // Opens the hall of fame and runs `act` on it while it is open. Choose does not return until
    // the modal dialog closes, so the work is queued with CallAfter beforehand and runs from the
    // event handling that goes on meanwhile.
    const auto showAndThen = [&](const std::function<void(HallOfFameDialog*)>& act) {
        bool acted = false;
        m_frame->CallAfter([&] {
            HallOfFameDialog* fame = nullptr;
            EXPECT_TRUE(quarvelo::test::WaitFor("the hall of fame shown", [&] {
                for (wxWindow* window : wxTopLevelWindows) {
                    fame = dynamic_cast<HallOfFameDialog*>(window);
                    if (fame != nullptr && fame->IsShownOnScreen()) {
                        return true;
                    }
                }
                return false;
            }));
            if (fame != nullptr) {
                act(fame);
                // Ends the modal loop, which lets the Choose below return.
                fame->EndModal(0);
            }
            // Set even when no dialog was found, so the check after Choose tells only whether the
            // queued call ran.
            acted = true;
        });
        Choose(ID_HALL_OF_FAME);
        EXPECT_TRUE(acted);
    };
    showAndThen([](HallOfFameDialog* fame) {
        quarvelo::test::ExpectOpensAt(fame, wxPoint(120, 120), "the first hall of fame");
        fame->Move(300, 200);
        // Checks that the move has taken effect before the dialog closes, since a window manager
        // may carry it out late. Both coordinates differ from (120, 120), so a dialog back at its
        // first place cannot pass.
        quarvelo::test::ExpectOpensAt(fame, wxPoint(300, 200), "the moved hall of fame");
    });
    showAndThen([](HallOfFameDialog* fame) {
        quarvelo::test::ExpectOpensAt(fame, wxPoint(300, 200), "the next hall of fame");
    });
}

// No dialog is answered in this test: unlike a restart, exit leaves a running game without its
// report.
TEST_F(FrameTest, ExitClosesAtOnceEvenDuringAGame) {
    Press(ID_RESTART_GAME);
    ASSERT_TRUE(m_frame->GetClockLabel()->IsRunning());
    // Kept for its address alone. After the exit the window may be gone, so the pointer is only
    // looked up in the list of top-level windows and never followed.
    wxWindow* frame = m_frame;
    Choose(ID_EXIT);
    m_frame = nullptr;  // closing destroys it
    EXPECT_TRUE(
        quarvelo::test::WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
}

}  // namespace
