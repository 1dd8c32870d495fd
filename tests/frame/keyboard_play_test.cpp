// The main window by keyboard alone: a new game gives the table the focus,
// Tab and Shift-Tab reach it, a click gives it, and a whole game is played
// with the arrows, Home, Space and Return, with a wrong selection, a key
// ignored during the pause after a VEK, and Ctrl-W passing through the table.
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <random>
#include <vector>

#include "frame_fixture.h"

namespace {

using quarvelo::test::WaitFor;

// Leaves the name prompt of a game that enters the hall of fame.
class CancelName : public wxExpectModalBase<wxTextEntryDialog, CancelName> {
  protected:
    int OnInvoked(wxTextEntryDialog*) const override { return wxID_CANCEL; }
};

class KeyboardPlayTest : public FrameTest {
  protected:
    // A deal whose opening table holds more than one batch, so that a wrong
    // selection can be made.
    static constexpr unsigned kSeed = 1;
    void CreateFrame() override {
        m_frame = new QuarveloFrame([random = std::mt19937(kSeed)]() mutable {
            return static_cast<int>(random() & 0x7fff);
        });
    }

    void SetUp() override {
        FrameTest::SetUp();
        m_table = m_frame->GetTableWindow();
        m_keys.Attach(m_frame);
    }

    void Press(int key) { m_keys.Press(key); }

    // Moves the focus from the first card to `slot`, down then right.
    void MoveTo(int slot) {
        const int cols = m_table->CurrentGrid().cols;
        Press(WXK_HOME);
        for (int row = 0; row < slot / cols; ++row) {
            Press(WXK_DOWN);
        }
        for (int col = 0; col < slot % cols; ++col) {
            Press(WXK_RIGHT);
        }
        ASSERT_EQ(m_table->FocusedSlot(), slot);
    }

    TableWindow* m_table = nullptr;
    TableKeys m_keys;
    wxUIActionSimulator m_keyboard;
};

TEST_F(KeyboardPlayTest, AWholeGameIsPlayedWithKeysAlone) {
    // A player who went to the buttons before starting the game.
    wxWindow* newGame = m_frame->FindWindow(ID_RESTART_GAME);
    newGame->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on a button", [&] { return newGame->HasFocus(); }));
    // 2 attributes, 3 variants: nine cards, and every game clears the deck.
    m_frame->StartGame(2, 3);
    ASSERT_TRUE(
        WaitFor("the table's focus after the deal", [this] { return m_table->HasFocus(); }));
    ASSERT_TRUE(Session().WaitAfterVek());

    const std::vector<int> wrong = WrongSelection();
    ASSERT_EQ(wrong.size(), 3u) << "seed " << kSeed << " deals a VEK in the first three cards";
    {
        for (const int slot : wrong) {
            MoveTo(slot);
            Press(WXK_SPACE);
        }
        EXPECT_EQ(Model().SelectedCount(), 3);
        EXPECT_FALSE(Model().SelectionValid()) << "a wrong selection stays";
        MoveTo(wrong[0]);
        Press(WXK_RETURN);
        EXPECT_FALSE(Model().IsSelected(wrong[0])) << "deselected by key";
        MoveTo(wrong[1]);
        Press(WXK_SPACE);
        MoveTo(wrong[2]);
        Press(WXK_SPACE);
        EXPECT_EQ(Model().SelectedCount(), 0);
    }

    int veks = 0;
    bool first = true;
    while (Session().IsRunning()) {
        const std::vector<int> vek = FirstVek();
        ASSERT_EQ(vek.size(), 3u) << "no VEK on a running game's table";
        for (std::size_t i = 0; i + 1 < vek.size(); ++i) {
            MoveTo(vek[i]);
            Press(i % 2 ? WXK_RETURN : WXK_SPACE);
        }
        MoveTo(vek.back());
        if (Model().CardCount() > 3 || Session().GetDeck().Drawn() < Session().GetDeck().Size()) {
            Press(WXK_SPACE);
        } else {
            // The last VEK ends the game; the player leaves the hall of fame.
            wxTEST_DIALOG(Press(WXK_SPACE), CancelName());
        }
        if (first) {
            ASSERT_TRUE(Session().IsWaiting()) << "the VEK is on show";
            Press(WXK_SPACE);
            EXPECT_TRUE(Model().IsSelected(vek.back())) << "the pause ignores the key";
            ASSERT_TRUE(WaitFor("the VEK to go", [this] { return !Session().IsWaiting(); }));
            // The menus' accelerators pass through the table.
            m_keyboard.Char('W', wxMOD_CONTROL);
            ASSERT_TRUE(WaitFor("wait off", [this] { return !Session().WaitAfterVek(); }));
            first = false;
        }
        ++veks;
        EXPECT_EQ(Session().IsRunning() ? Session().Acquired() : veks, veks);
    }
    EXPECT_EQ(veks, 3);
    EXPECT_EQ(Session().GetDeck().Drawn(), 9) << "the deck was cleared";
    EXPECT_EQ(Model().CardCount(), 0);
}

TEST_F(KeyboardPlayTest, TabShiftTabAndAClickGiveTheTableTheFocus) {
    m_frame->StartGame(2, 3);
    ASSERT_TRUE(WaitFor("the focus after the deal", [this] { return m_table->HasFocus(); }));
    auto* reveal = m_frame->FindWindow(ID_REVEAL);
    m_keyboard.Char(WXK_TAB);
    ASSERT_TRUE(WaitFor("Tab to the buttons", [&] { return reveal->HasFocus(); }));
    m_keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor("Shift-Tab back", [this] { return m_table->HasFocus(); }));

    auto* endGame = m_frame->FindWindow(ID_END_GAME);
    endGame->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on a button", [&] { return endGame->HasFocus(); }));
    m_keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    m_keyboard.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor("Shift-Tab back over two buttons", [this] { return m_table->HasFocus(); }));

    endGame->SetFocus();
    ASSERT_TRUE(WaitFor("the focus on a button", [&] { return endGame->HasFocus(); }));
    ClickCard(0);
    EXPECT_TRUE(WaitFor("a click's focus", [this] { return m_table->HasFocus(); }));
    EXPECT_FALSE(m_table->ShowsFocusMark()) << "no mark for the mouse";
    Press(WXK_RIGHT);
    EXPECT_EQ(m_table->FocusedSlot(), 1);
    EXPECT_TRUE(m_table->ShowsFocusMark());
}

}  // namespace
