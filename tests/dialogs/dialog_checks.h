// What the dialog tests share: a main window to stand in for the game's, the
// place a window opens at, and the wx assertions a test raises.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/toplevel.h>

#include <string>
#include <vector>

#include "support/gui_test.h"

namespace quarvelo::test {

// A shown frame where the game's main window opens, made the application's
// top window: wx gives a dialog without a parent that window as its parent,
// and GTK would centre a dialog on it.
class StandInMainWindow {
  public:
    StandInMainWindow() {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Quarvelo version 1.0", wxPoint(60, 60),
                              wxSize(640, 480));
        wxTheApp->SetTopWindow(m_frame);
        m_frame->Show();
        EXPECT_TRUE(WaitFor([&] { return m_frame->IsShownOnScreen(); })) << "main window shown";
    }
    ~StandInMainWindow() {
        wxTheApp->SetTopWindow(nullptr);
        m_frame->Destroy();
        PumpEvents();
    }
    wxFrame* Get() const { return m_frame; }

  private:
    wxFrame* m_frame;
};

// Waits until the shown window stands at `position` on the screen; fails the
// test naming `what` and where it stands instead.
inline void ExpectOpensAt(wxTopLevelWindow* window, const wxPoint& position, const char* what) {
    EXPECT_TRUE(WaitFor([&] { return window->GetScreenPosition() == position; }))
        << what << " opened at " << window->GetScreenPosition().x << ","
        << window->GetScreenPosition().y << " instead of " << position.x << "," << position.y;
}

// Collects the wx assertions that fail while it lives, instead of letting wx
// show them.
class AssertionCollector {
  public:
    AssertionCollector() : m_old(wxSetAssertHandler(&Collect)) { Failures().clear(); }
    ~AssertionCollector() { wxSetAssertHandler(m_old); }
    const std::vector<std::string>& Failed() const { return Failures(); }

  private:
    static std::vector<std::string>& Failures() {
        static std::vector<std::string> failures;
        return failures;
    }
    static void Collect(const wxString&, int, const wxString& func, const wxString&,
                        const wxString& msg) {
        Failures().push_back(func.utf8_string() + ": " + msg.utf8_string());
    }

    wxAssertHandler_t m_old;
};

}  // namespace quarvelo::test
