// NewGameDialog: its controls, the summary of each choice, "Classical Vek", where
// it opens, and the modal answers "Play!", Enter, "Cancel", Escape and the
// close box, driven with the real mouse and keyboard, also faster than the
// dialog handles them.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "core/statistics.h"
#include "dialog_checks.h"
#include "dialogs/new_game_dialog.h"
#include "support/gui_test.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

// The summary's text itself is the statistics' business (and tested there).
const wxString kClassicalSummary = wxString::FromUTF8(quarvelo::SummaryText(4, 3));

const char* const kLargestSummary =
    "current game settings:\n"
    "\n"
    "7 attributes with 5 variants for each attribute\n"
    "this yields a total number of 5^7 = 78125 cards\n"
    "number of cards in a VEK: 5\n"
    "number of possible combinations of 5 different cards: 24250087777770996109375\n"
    "of which VEKs: 305171875\n"
    "probability that 5 random cards form a VEK: 0.00000000000126%";

using quarvelo::test::ClickAt;

void Click(wxWindow* window) {
    PumpEvents(100);
    const wxRect rect = window->GetScreenRect();
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

using quarvelo::test::ChoiceCentre;

void ClickChoice(wxRadioBox* box, int choice) {
    PumpEvents(100);
    ClickAt(ChoiceCentre(box, choice));
}

wxButton* ButtonOf(wxDialog& dialog, int id) {
    return dynamic_cast<wxButton*>(dialog.FindWindow(id));
}

// Shows the dialog modally and runs `act` once it is on the screen. A dialog
// that is still open after ten seconds is ended with -99, so a test fails
// instead of hanging.
int ShowModalAnd(wxDialog& dialog, std::function<void()> act) {
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal()) {
            dialog.EndModal(-99);
        }
    });
    guard.StartOnce(10000);
    dialog.CallAfter([&dialog, act] {
        EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); })) << "dialog shown";
        act();
    });
    return dialog.ShowModal();
}

// The summary shows every line in full.
void ExpectSummaryVisible(NewGameDialog& dialog) {
    wxStaticText* text = dialog.SummaryText();
    const wxSize best = text->GetBestSize();
    EXPECT_GE(text->GetSize().x, best.x);
    EXPECT_GE(text->GetSize().y, best.y);
    // Summed up to the dialog: children of a static box report no useful
    // screen position under GTK.
    wxRect rect = text->GetRect();
    for (wxWindow* w = text->GetParent(); w != &dialog; w = w->GetParent()) {
        rect.Offset(w->GetPosition());
    }
    EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(rect))
        << "text at " << rect.x << "," << rect.y << " size " << rect.width << "x" << rect.height
        << " in a dialog of " << dialog.GetClientSize().x << "x" << dialog.GetClientSize().y;
}

TEST(NewGameTest, OpensWithTheGivenSettingsAndTheirSummary) {
    NewGameDialog dialog(nullptr, 4, 3);
    EXPECT_EQ(dialog.GetTitle(), "Quarvelo version 1.0 - New Game");
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.Attributes(), 4);
    EXPECT_EQ(dialog.Variants(), 3);
    EXPECT_EQ(dialog.AttributesBox()->GetSelection(), 3);
    EXPECT_EQ(dialog.VariantsBox()->GetSelection(), 2);
    EXPECT_EQ(dialog.AttributesBox()->GetCount(), 7u);
    EXPECT_EQ(dialog.VariantsBox()->GetCount(), 5u);
    EXPECT_EQ(dialog.SummaryText()->GetLabel(), kClassicalSummary);

    EXPECT_EQ(dialog.FindWindow(0), dialog.AttributesBox());
    EXPECT_EQ(dialog.FindWindow(1), dialog.VariantsBox());
    const struct {
        int id;
        const char* label;
    } buttons[] = {{2, "Classical Vek"}, {3, "Play!"}, {4, "Cancel"}};
    for (const auto& b : buttons) {
        ASSERT_NE(ButtonOf(dialog, b.id), nullptr) << b.label;
        EXPECT_EQ(ButtonOf(dialog, b.id)->GetLabel(), b.label);
    }
    EXPECT_EQ(dialog.GetDefaultItem(), ButtonOf(dialog, 3));

    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    ExpectSummaryVisible(dialog);
}

TEST(NewGameTest, ChoicesChangeTheSettingsAndTheSummaryStaysWhole) {
    NewGameDialog dialog(nullptr, 1, 1);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));

    ClickChoice(dialog.AttributesBox(), 6);
    ASSERT_TRUE(WaitFor([&] { return dialog.Attributes() == 7; })) << dialog.Attributes();
    EXPECT_EQ(dialog.Variants(), 1);
    EXPECT_EQ(dialog.SummaryText()->GetLabel(),
              wxString::FromUTF8("current game settings:\n\n"
                                 "7 attributes with 1 variants for each "
                                 "attribute\n"
                                 "this yields a total number of 1^7 = 1 cards\n"
                                 "number of cards in a VEK: 1\n"
                                 "number of possible combinations of 1 "
                                 "different cards: 1\n"
                                 "of which VEKs: 1\n"
                                 "probability that 1 random cards form a VEK: "
                                 "100%"));

    ClickChoice(dialog.VariantsBox(), 4);
    ASSERT_TRUE(WaitFor([&] { return dialog.Variants() == 5; })) << dialog.Variants();
    EXPECT_EQ(dialog.SummaryText()->GetLabel(), kLargestSummary);
    ASSERT_TRUE(WaitFor([&] {
        return dialog.SummaryText()->GetSize().x >= dialog.SummaryText()->GetBestSize().x;
    }));
    ExpectSummaryVisible(dialog);
}

TEST(NewGameTest, ClassicalVekRestoresFourAndThree) {
    NewGameDialog dialog(nullptr, 7, 5);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    ClickChoice(dialog.AttributesBox(), 1);
    ASSERT_TRUE(WaitFor([&] { return dialog.Attributes() == 2; }));

    Click(ButtonOf(dialog, 2));
    ASSERT_TRUE(WaitFor([&] { return dialog.Attributes() == 4; }));
    EXPECT_EQ(dialog.Variants(), 3);
    EXPECT_EQ(dialog.AttributesBox()->GetSelection(), 3);
    EXPECT_EQ(dialog.VariantsBox()->GetSelection(), 2);
    EXPECT_EQ(dialog.SummaryText()->GetLabel(), kClassicalSummary);
    EXPECT_TRUE(dialog.IsShown()) << "the button does not close the dialog";
}

// wxGTK would centre the dialog on the main window; it opens at (120, 120).
TEST(NewGameTest, OpensAt120By120OverTheMainWindow) {
    quarvelo::test::StandInMainWindow main;
    NewGameDialog dialog(main.Get(), 4, 3);
    ShowModalAnd(dialog, [&] {
        quarvelo::test::ExpectOpensAt(&dialog, wxPoint(120, 120), "the new-game dialog");
        Click(ButtonOf(dialog, 4));
    });
}

// Keys go to the window under the pointer when no window manager gives out
// the focus.
void PressKeys(NewGameDialog& dialog, std::initializer_list<int> keys) {
    ClickAt(dialog.SummaryText()->GetScreenPosition() + wxPoint(2, 2));
    wxUIActionSimulator simulator;
    for (const int key : keys) {
        simulator.Char(key);
    }
}

TEST(NewGameTest, ModalAnswers) {
    const struct {
        const char* what;
        bool changeChoiceFirst;
        std::function<void(NewGameDialog&)> answer;
        int code;
    } cases[] = {
        {"Play! unchanged", false, [](NewGameDialog& d) { Click(ButtonOf(d, 3)); }, wxID_OK},
        {"Enter presses Play!", false, [](NewGameDialog& d) { PressKeys(d, {WXK_RETURN}); },
         wxID_OK},
        {"Play! after another choice", true, [](NewGameDialog& d) { Click(ButtonOf(d, 3)); },
         wxID_OK},
        {"Cancel after another choice", true, [](NewGameDialog& d) { Click(ButtonOf(d, 4)); },
         wxID_CANCEL},
        {"Escape", false, [](NewGameDialog& d) { PressKeys(d, {WXK_ESCAPE}); }, wxID_CANCEL},
        {"closed by the title bar", false, [](NewGameDialog& d) { d.Close(); }, wxID_CANCEL},
        // Both keys are queued before the dialog handles the first. GTK
        // clicks a default button that lacks the focus a quarter of a second
        // after Enter, so Escape closes the dialog first, and the click of
        // "Play!" comes after the modal run has ended: it must change
        // nothing.
        {"Enter and at once Escape", false,
         [](NewGameDialog& d) {
             PressKeys(d, {WXK_RETURN, WXK_ESCAPE});
         },
         wxID_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quarvelo::test::AssertionCollector assertions;
        NewGameDialog dialog(nullptr, 5, 2);
        const int code = ShowModalAnd(dialog, [&] {
            if (c.changeChoiceFirst) {
                ClickChoice(dialog.VariantsBox(), 4);
                EXPECT_TRUE(WaitFor([&] { return dialog.Variants() == 5; }));
            }
            c.answer(dialog);
        });
        PumpEvents(400);  // for what arrives after the dialog has closed
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(dialog.Attributes(), 5);
        EXPECT_EQ(dialog.Variants(), c.changeChoiceFirst ? 5 : 2);
        EXPECT_FALSE(dialog.IsShown());
        EXPECT_TRUE(assertions.Failed().empty()) << assertions.Failed().front();
    }
}

}  // namespace
