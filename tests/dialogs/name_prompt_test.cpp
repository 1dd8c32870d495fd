// AskPlayerName: the prompt opens in the middle of the screen, not over the
// main window; a name typed and confirmed comes back, a cancelled prompt
// gives the empty text.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "dialog_checks.h"
#include "dialogs/name_prompt.h"
#include "support/gui_test.h"

namespace {

using quarvelo::test::ClickAt;
using quarvelo::test::PumpEvents;
using quarvelo::test::StandInMainWindow;
using quarvelo::test::WaitFor;

const char* const kPrompt =
    "There are no more possible VEKs among the remaining cards.\n\nThe game took you 1:35.3. "
    "This means you deserve a place in the Hall of Fame!\nPlease enter your name.";
const char* const kCaption = "Quarvelo version 1.0 - Game finished";

wxTextEntryDialog* OpenPrompt() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* prompt = dynamic_cast<wxTextEntryDialog*>(window);
        if (prompt != nullptr && prompt->IsShownOnScreen()) {
            return prompt;
        }
    }
    return nullptr;
}

wxTextCtrl* TextField(wxTextEntryDialog* prompt) {
    for (wxWindow* child : prompt->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) {
            return field;
        }
    }
    ADD_FAILURE() << "no text field";
    return nullptr;
}

void ClickCentre(wxWindow* window) {
    PumpEvents(100);
    const wxRect rect = window->GetScreenRect();
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// Asks for a name over a main window and runs `act` on the open prompt. A
// prompt still open after ten seconds is cancelled, so a test fails instead
// of hanging.
wxString AskAnd(const std::function<void(wxTextEntryDialog*)>& act) {
    StandInMainWindow main;
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        if (wxTextEntryDialog* prompt = OpenPrompt()) {
            ADD_FAILURE() << "the prompt was not closed";
            prompt->EndModal(wxID_CANCEL);
        }
    });
    guard.StartOnce(10000);
    main.Get()->CallAfter([act] {
        wxTextEntryDialog* prompt = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (prompt = OpenPrompt()) != nullptr; })) << "prompt shown";
        if (prompt != nullptr) {
            act(prompt);
        }
    });
    return AskPlayerName(kPrompt, kCaption);
}

TEST(NamePromptTest, OpensInTheMiddleOfTheScreenAndReturnsTheNameTyped) {
    const wxString name = AskAnd([](wxTextEntryDialog* prompt) {
        EXPECT_EQ(prompt->GetTitle(), kCaption);
        EXPECT_EQ(prompt->GetValue(), "") << "the field starts empty";
        const wxRect screen = wxDisplay(prompt).GetClientArea();
        const wxPoint middle = prompt->GetRect().CentreIn(screen).GetPosition();
        quarvelo::test::ExpectOpensAt(prompt, middle, "the name prompt");

        ClickCentre(TextField(prompt));
        wxUIActionSimulator keys;
        keys.Text("Dee");
        keys.Char(WXK_RETURN);
    });
    EXPECT_EQ(name, "Dee");
}

TEST(NamePromptTest, CancelGivesTheEmptyText) {
    const wxString name = AskAnd([](wxTextEntryDialog* prompt) {
        ClickCentre(TextField(prompt));
        wxUIActionSimulator keys;
        keys.Text("Dee");
        EXPECT_TRUE(WaitFor([&] { return TextField(prompt)->GetValue() == "Dee"; }))
            << "name typed";
        ClickCentre(prompt->FindWindow(wxID_CANCEL));
    });
    EXPECT_EQ(name, "");
}

// Two keys queued before the prompt handles the first: whichever closes it,
// what arrives after the modal run must not end it again. GTK clicks the
// default button a quarter of a second after Return in the text field, so
// Escape may still cancel a name confirmed with Return just before it.
TEST(NamePromptTest, KeysQueuedBehindTheClosingOneChangeNothing) {
    const struct {
        const char* what;
        int first, second;
    } cases[] = {
        {"Return, then Escape", WXK_RETURN, WXK_ESCAPE},
        {"Escape, then Return", WXK_ESCAPE, WXK_RETURN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quarvelo::test::AssertionCollector assertions;
        const wxString name = AskAnd([&](wxTextEntryDialog* prompt) {
            ClickCentre(TextField(prompt));
            wxUIActionSimulator keys;
            keys.Text("Dee");
            EXPECT_TRUE(WaitFor([&] { return TextField(prompt)->GetValue() == "Dee"; }));
            keys.Char(c.first);
            keys.Char(c.second);
        });
        PumpEvents(400);  // for what arrives after the prompt has closed
        EXPECT_TRUE(name == "Dee" || name == "") << name;
        EXPECT_EQ(OpenPrompt(), nullptr);
        EXPECT_TRUE(assertions.Failed().empty()) << assertions.Failed().front();
    }
}

// The prompt is a plain wxTextEntryDialog, so a test of the game answers it
// through the modal hook.
class AnswerName : public wxExpectModalBase<wxTextEntryDialog, AnswerName> {
  public:
    AnswerName(const wxString& name, int answer) : m_name(name), m_answer(answer) {}

  protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        dialog->SetValue(m_name);
        return m_answer;
    }

  private:
    wxString m_name;
    int m_answer;
};

TEST(NamePromptTest, AnsweredThroughTheModalHook) {
    const wxString zoe = wxString::FromUTF8("Zo\xC3\xAB");
    wxString name;
    wxTEST_DIALOG(name = AskPlayerName(kPrompt, kCaption), AnswerName(zoe, wxID_OK));
    EXPECT_EQ(name, zoe);
    wxTEST_DIALOG(name = AskPlayerName(kPrompt, kCaption), AnswerName(zoe, wxID_CANCEL));
    EXPECT_EQ(name, "");
}

}  // namespace
