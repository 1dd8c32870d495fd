// FrameTest: a real main window in a working directory of its own, holding
// the game's sounds and help texts, so hall-of-fame files written by a test
// never reach another. Helpers click cards with the real mouse.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "frame/quarvelo_frame.h"
#include "support/game_directory.h"
#include "support/gui_test.h"
#include "table/deck_label.h"
#include "table/table_window.h"

// The game's time: the steady clock's, but still while held. A test that acts
// during a pause holds it, so that a loaded machine cannot end the pause
// before the test has done what it does there; released, time runs on from
// where it stood.
class HoldableClock {
  public:
    std::int64_t Now() const { return m_held ? m_heldAt : quarvelo::SteadyClockMs() - m_lost; }
    void Hold() {
        m_heldAt = Now();
        m_held = true;
    }
    void Release() {
        m_lost = quarvelo::SteadyClockMs() - m_heldAt;
        m_held = false;
    }
    quarvelo::TimeSource Source() const {
        return [this] { return Now(); };
    }

  private:
    bool m_held = false;
    std::int64_t m_heldAt = 0;
    std::int64_t m_lost = 0;
};

// Keys for the table, pressed as a player presses them: each press returns
// once the table has had the key. Without a window manager keys go to the
// window under the pointer, so the pointer rests on a label, where no click
// is needed.
class TableKeys {
  public:
    void Attach(QuarveloFrame* frame) {
        frame->GetTableWindow()->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            ++m_keys;
            event.Skip();
        });
        quarvelo::test::MovePointer(frame->VekLabel()->GetScreenRect().GetPosition() +
                                    wxPoint(3, 3));
    }

    void Press(int key) {
        const int keys = m_keys;
        m_keyboard.Char(key);
        ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_keys > keys; }))
            << "key " << key << " never reached the table";
    }

  private:
    wxUIActionSimulator m_keyboard;
    int m_keys = 0;
};

class FrameTest : public testing::Test {
  protected:
    void SetUp() override {
        m_directory.emplace(quarvelo::test::GameDirectory::Files::kGameFiles);
        ASSERT_TRUE(m_directory->Entered());
        m_dir = m_directory->Path().string();
        BeforeFrame();
        CreateFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->Show(true);
        ASSERT_TRUE(quarvelo::test::WaitFor([this] { return m_frame->IsShownOnScreen(); }));
        quarvelo::test::Settle();
    }

    void TearDown() override {
        if (m_frame) {
            wxWeakRef<QuarveloFrame> frame(m_frame);
            m_frame->Destroy();
            EXPECT_TRUE(quarvelo::test::WaitFor("the main window gone", [&] { return !frame; }));
        }
        m_directory.reset();
    }

    // Runs in the fresh working directory before the frame is made.
    virtual void BeforeFrame() {}
    // Makes m_frame; a test that expects a dialog during construction wraps
    // it in wxTEST_DIALOG.
    virtual void CreateFrame() {
        m_frame = new QuarveloFrame(quarvelo::Deck::SeededSource(quarvelo::EntropySeed()),
                                    m_clock.Source());
    }

    const quarvelo::GameSession& Session() const { return m_frame->Session(); }
    const quarvelo::TableModel& Model() const { return m_frame->Session().Table(); }

    // The screen position of the middle of the card in `slot`.
    wxPoint CardCentre(int slot) {
        const quarvelo::Grid grid = m_frame->GetTableWindow()->CurrentGrid();
        const int half = grid.CardSide() / 2;
        return m_frame->GetTableWindow()->ClientToScreen(
            wxPoint(grid.CardX(slot) + half, grid.CardY(slot) + half));
    }

    // Clicks the card in `slot` with the real mouse and waits until the table
    // has handled the click, whether it took or ignored it.
    void ClickCard(int slot) {
        int arrived = 0;
        // Bound after the table's own handler, so it runs first and passes
        // the click on.
        auto count = [&arrived](wxMouseEvent& event) {
            ++arrived;
            event.Skip();
        };
        wxWindow* table = m_frame->GetTableWindow();
        table->Bind(wxEVT_LEFT_DOWN, count);
        // Two presses close together in place and time make a double click,
        // which the table does not take: successive clicks alternate between
        // two points of the card, well apart.
        const int shift =
            m_frame->GetTableWindow()->CurrentGrid().CardSide() / 5 * (m_clicks++ % 2 ? 1 : -1);
        quarvelo::test::MovePointer(CardCentre(slot) + wxPoint(shift, shift));
        quarvelo::test::PressLeftButton();
        const bool handled = quarvelo::test::WaitFor([&] { return arrived > 0; });
        table->Unbind(wxEVT_LEFT_DOWN, count);
        EXPECT_TRUE(handled) << "the click on slot " << slot << " never reached the table";
    }

    // The slots of the first VEK in the table's list.
    std::vector<int> FirstVek() {
        for (int entry = 0; entry < Model().VekListCapacity(); ++entry) {
            if (const int* slots = Model().VekAt(entry)) {
                return std::vector<int>(slots, slots + Model().Variants());
            }
        }
        return {};
    }

    // Three cards on the table that are no VEK, if there are any.
    std::vector<int> WrongSelection() {
        const int n = Model().CellCount();
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                for (int c = b + 1; c < n; ++c) {
                    if (!IsVek({a, b, c})) {
                        return {a, b, c};
                    }
                }
            }
        }
        return {};
    }
    // Whether the slots, in ascending order, hold a VEK of the table's list.
    bool IsVek(const std::vector<int>& slots) {
        for (int entry = 0; entry < Model().VekListCapacity(); ++entry) {
            if (const int* vek = Model().VekAt(entry)) {
                std::vector<int> sorted(vek, vek + Model().Variants());
                std::sort(sorted.begin(), sorted.end());
                if (sorted == slots) {
                    return true;
                }
            }
        }
        return false;
    }

    // Sends a button's command as a click on it would.
    void Press(int id) {
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(m_frame->FindWindow(id));
        m_frame->GetEventHandler()->ProcessEvent(event);
    }
    // Sends a menu command as choosing the item would.
    void Choose(int id) {
        wxCommandEvent event(wxEVT_MENU, id);
        wxMenuItem* item = m_frame->GetMenuBar()->FindItem(id);
        if (item && item->IsCheckable()) {
            item->Check(!item->IsChecked() || item->IsRadio());
            event.SetInt(item->IsChecked() ? 1 : 0);
        }
        m_frame->GetEventHandler()->ProcessEvent(event);
    }

    std::optional<quarvelo::test::GameDirectory> m_directory;
    HoldableClock m_clock;
    wxString m_dir;
    QuarveloFrame* m_frame = nullptr;
    int m_clicks = 0;
};
