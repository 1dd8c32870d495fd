// FrameTest: a real main window in a working directory of its own, holding
// copies of the game's sounds and help texts, so hall-of-fame files written
// by a test never reach another. Helpers click cards with the real mouse.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "frame/quarvelo_frame.h"
#include "support/gui_test.h"
#include "table/deck_label.h"
#include "table/table_window.h"

class FrameTest : public testing::Test {
  protected:
    void SetUp() override {
        m_home = wxGetCwd();
        m_dir = wxFileName::CreateTempFileName("quarvelo-frame");
        wxRemoveFile(m_dir);
        ASSERT_TRUE(wxMkdir(m_dir));
        wxArrayString files;
        wxDir::GetAllFiles(m_home, &files, "*.wav", wxDIR_FILES);
        wxDir::GetAllFiles(m_home, &files, "*.help", wxDIR_FILES);
        for (const wxString& file : files) {
            wxCopyFile(file, m_dir + "/" + wxFileName(file).GetFullName());
        }
        wxSetWorkingDirectory(m_dir);
        BeforeFrame();
        CreateFrame();
        ASSERT_NE(m_frame, nullptr);
        m_frame->Show(true);
        ASSERT_TRUE(quarvelo::test::WaitFor([this] { return m_frame->IsShownOnScreen(); }));
        quarvelo::test::PumpEvents(50);
    }

    void TearDown() override {
        if (m_frame) {
            m_frame->Destroy();
        }
        quarvelo::test::PumpEvents(20);
        wxSetWorkingDirectory(m_home);
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }

    // Runs in the fresh working directory before the frame is made.
    virtual void BeforeFrame() {}
    // Makes m_frame; a test that expects a dialog during construction wraps
    // it in wxTEST_DIALOG.
    virtual void CreateFrame() { m_frame = new QuarveloFrame; }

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
        wxUIActionSimulator mouse;
        mouse.MouseMove(CardCentre(slot) + wxPoint(shift, shift));
        quarvelo::test::PumpEvents(10);
        mouse.MouseClick();
        const bool handled = quarvelo::test::WaitFor([&] { return arrived > 0; }, 5000);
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

    wxString m_home;
    wxString m_dir;
    QuarveloFrame* m_frame = nullptr;
    int m_clicks = 0;
};
