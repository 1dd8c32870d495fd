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
#include "table/stapel.h"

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
        m_frame = new QuarveloFrame;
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

    quarvelo::TableModel& Model() { return m_frame->m_tafel->Model(); }

    // The screen position of the middle of the card in `slot`.
    wxPoint CardCentre(int slot) {
        const quarvelo::Grid grid = m_frame->m_tafel->CurrentGrid();
        const int half = grid.CardSide() / 2;
        return m_frame->m_tafel->ClientToScreen(
            wxPoint(grid.CardX(slot) + half, grid.CardY(slot) + half));
    }

    // Clicks the card in `slot` with the real mouse and lets the click arrive.
    void ClickCard(int slot) {
        const int selectedBefore = Model().SelectedCount();
        const int cardsBefore = Model().CardCount();
        wxUIActionSimulator mouse;
        mouse.MouseMove(CardCentre(slot));
        quarvelo::test::PumpEvents(10);
        mouse.MouseClick();
        quarvelo::test::WaitFor(
            [&] {
                return Model().SelectedCount() != selectedBefore ||
                       Model().CardCount() != cardsBefore;
            },
            1000);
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
};
