// NewGame: its controls, the summary of each choice, "Classical Vek", and the
// modal answers "Play!", Enter, "Cancel", Escape and the close box, driven
// with the real mouse and keyboard.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "dialogs/new_game.h"
#include "support/gui_test.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

// The numbers follow from 81 cards: 81 * 80 * 79 / 6 = 85320 combinations and 81 * 80 / 6 = 1080
// VEKs, since two cards fix the third. 1080 / 85320 gives 1.27%.
const char* const kClassicalSummary =
    "current game settings:\n"
    "\n"
    "4 attributes with 3 variants for each attribute\n"
    "this yields a total number of 3^4 = 81 cards\n"
    "number of cards in a VEK: 3\n"
    "number of possible combinations of 3 different cards: 85320\n"
    "of which VEKs: 1080\n"
    "probability that 3 random cards form a VEK: 1.27%";

// The count of combinations, about 2.4 * 10^22, is beyond 64-bit integers, so this case also
// checks that the summary prints such a number exactly. The share of VEKs must appear with all its
// leading zeros, not in exponent form.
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

// The window must not be null. Events are handled first, because a pending layout could still move
// the window after its rectangle was read.
void Click(wxWindow* window) {
    PumpEvents(100);
    const wxRect rect = window->GetScreenRect();
    ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

using quarvelo::test::ChoiceCentre;

// `choice` counts from zero, so 6 picks the seventh entry, which stands for 7 attributes.
void ClickChoice(wxRadioBox* box, int choice) {
    PumpEvents(100);
    ClickAt(ChoiceCentre(box, choice));
}

// Gives null when the dialog has no window with this id or when that window is not a button.
wxButton* ButtonOf(wxDialog& dialog, int id) {
    return wxDynamicCast(dialog.FindWindow(id), wxButton);
}

// Shows the dialog modally and runs `act` once it is on the screen. A dialog
// that is still open after ten seconds is ended with -99, so a test fails
// instead of hanging.
int ShowModalAnd(wxDialog& dialog, std::function<void()> act) {
    wxTimer guard;
    // The timer fires inside the modal loop. `EndModal()` is valid just while the dialog is modal,
    // hence the check. The timer is local and stops when the function returns.
    guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (dialog.IsModal()) {
            dialog.EndModal(-99);
        }
    });
    guard.StartOnce(10000);
    // Queued before `ShowModal()`, which blocks, so the modal loop is what runs it. References
    // captured by `act` stay valid, as the caller waits here until the dialog has ended.
    dialog.CallAfter([&dialog, act] {
        EXPECT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); })) << "dialog shown";
        act();
    });
    return dialog.ShowModal();
}

// The summary shows every line in full.
void ExpectSummaryVisible(NewGame& dialog) {
    wxStaticText* text = dialog.m_summaryText;
    // A static text smaller than its best size would cut off lines or line ends.
    const wxSize best = text->GetBestSize();
    EXPECT_GE(text->GetSize().x, best.x);
    EXPECT_GE(text->GetSize().y, best.y);
    // Summed up to the dialog: children of a static box report no useful
    // screen position under GTK.
    wxRect rect = text->GetRect();
    // Each position is relative to the parent, so adding those of the ancestors gives dialog
    // coordinates: a text at (5, 10) in a box at (20, 200) lies at (25, 210). The loop relies on
    // the text being inside the dialog.
    for (wxWindow* w = text->GetParent(); w != &dialog; w = w->GetParent()) {
        rect.Offset(w->GetPosition());
    }
    EXPECT_TRUE(wxRect(dialog.GetClientSize()).Contains(rect))
        << "text at " << rect.x << "," << rect.y << " size " << rect.width << "x" << rect.height
        << " in a dialog of " << dialog.GetClientSize().x << "x" << dialog.GetClientSize().y;
}

TEST(NewGameTest, OpensWithTheGivenSettingsAndTheirSummary) {
    NewGame dialog(nullptr, 4, 3);
    EXPECT_EQ(dialog.GetTitle(), "Quarvelo version 1.0 - New Game");
    EXPECT_EQ(dialog.GetPosition(), wxPoint(120, 120));
    EXPECT_FALSE(dialog.HasFlag(wxRESIZE_BORDER));
    EXPECT_EQ(dialog.m_attributes, 4);
    EXPECT_EQ(dialog.m_variants, 3);
    EXPECT_FALSE(dialog.m_accepted);
    // Selections count from zero while the settings count from one: 4 attributes are entry 3, and
    // 3 variants are entry 2.
    EXPECT_EQ(dialog.m_attributesBox->GetSelection(), 3);
    EXPECT_EQ(dialog.m_variantsBox->GetSelection(), 2);
    EXPECT_EQ(dialog.m_attributesBox->GetCount(), 7u);
    EXPECT_EQ(dialog.m_variantsBox->GetCount(), 5u);
    EXPECT_EQ(dialog.m_summaryText->GetLabel(), kClassicalSummary);

    EXPECT_EQ(dialog.FindWindow(0), dialog.m_attributesBox);
    EXPECT_EQ(dialog.FindWindow(1), dialog.m_variantsBox);
    const struct {
        int id;
        const char* label;
    } buttons[] = {{2, "Classical Vek"}, {3, "Play!"}, {4, "Cancel"}};
    for (const auto& b : buttons) {
        // An assertion that ends the test, since the next line dereferences the button.
        ASSERT_NE(ButtonOf(dialog, b.id), nullptr) << b.label;
        EXPECT_EQ(ButtonOf(dialog, b.id)->GetLabel(), b.label);
    }
    EXPECT_EQ(dialog.GetDefaultItem(), ButtonOf(dialog, 3));

    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    ExpectSummaryVisible(dialog);
}

TEST(NewGameTest, ChoicesChangeTheSettingsAndTheSummaryStaysWhole) {
    // Starting from the smallest settings gives a short summary, which then has to grow to the
    // longest one without being cut off.
    NewGame dialog(nullptr, 1, 1);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));

    ClickChoice(dialog.m_attributesBox, 6);
    // A simulated click arrives through the event queue, so the setting has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return dialog.m_attributes == 7; })) << dialog.m_attributes;
    EXPECT_EQ(dialog.m_variants, 1);
    EXPECT_EQ(dialog.m_summaryText->GetLabel(),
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

    ClickChoice(dialog.m_variantsBox, 4);
    ASSERT_TRUE(WaitFor([&] { return dialog.m_variants == 5; })) << dialog.m_variants;
    EXPECT_EQ(dialog.m_summaryText->GetLabel(), kLargestSummary);
    // The new label can be in place before the layout has widened the text, so the size is waited
    // for separately.
    ASSERT_TRUE(WaitFor([&] {
        return dialog.m_summaryText->GetSize().x >= dialog.m_summaryText->GetBestSize().x;
    }));
    ExpectSummaryVisible(dialog);
    EXPECT_FALSE(dialog.m_accepted);
}

TEST(NewGameTest, ClassicalVekRestoresFourAndThree) {
    NewGame dialog(nullptr, 7, 5);
    dialog.Show();
    ASSERT_TRUE(WaitFor([&] { return dialog.IsShownOnScreen(); }));
    // Moves the attributes from 7 to 2 first, so the button has to replace a clicked choice as
    // well as the variants given at the start.
    ClickChoice(dialog.m_attributesBox, 1);
    ASSERT_TRUE(WaitFor([&] { return dialog.m_attributes == 2; }));

    Click(ButtonOf(dialog, 2));
    ASSERT_TRUE(WaitFor([&] { return dialog.m_attributes == 4; }));
    EXPECT_EQ(dialog.m_variants, 3);
    EXPECT_EQ(dialog.m_attributesBox->GetSelection(), 3);
    EXPECT_EQ(dialog.m_variantsBox->GetSelection(), 2);
    EXPECT_EQ(dialog.m_summaryText->GetLabel(), kClassicalSummary);
    // Restoring the classical settings is not an answer: the dialog stays open and unaccepted.
    EXPECT_FALSE(dialog.m_accepted);
    EXPECT_TRUE(dialog.IsShown()) << "the button does not close the dialog";
}

TEST(NewGameTest, ModalAnswers) {
    const struct {
        const char* what;
        bool changeChoiceFirst;
        std::function<void(NewGame&)> answer;
        // The expected result of `ShowModal()`: 0 for "Play!" and Enter, 1 for the other answers.
        // The guard's -99 matches neither, so a dialog that hangs fails its case.
        int code;
        bool accepted;
    } cases[] = {
        {"Play! unchanged", false, [](NewGame& d) { Click(ButtonOf(d, 3)); }, 0, true},
        {"Enter presses Play!", false,
         [](NewGame& d) {
             // Keys go to the window under the pointer when no window
             // manager gives out the focus.
             ClickAt(d.m_summaryText->GetScreenPosition() + wxPoint(2, 2));
             wxUIActionSimulator keys;
             keys.Char(WXK_RETURN);
         },
         0, true},
        {"Cancel after another choice", true, [](NewGame& d) { Click(ButtonOf(d, 4)); }, 1, false},
        {"Escape", false,
         [](NewGame& d) {
             // The click puts the pointer on the summary, just inside its corner, where it presses
             // no button and changes no choice before the key is sent.
             ClickAt(d.m_summaryText->GetScreenPosition() + wxPoint(2, 2));
             wxUIActionSimulator keys;
             keys.Char(WXK_ESCAPE);
         },
         1, false},
        {"closed by the title bar", false, [](NewGame& d) { d.Close(); }, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new dialog, so a choice or an answer from one cannot reach the next.
        NewGame dialog(nullptr, 5, 2);
        const int code = ShowModalAnd(dialog, [&] {
            if (c.changeChoiceFirst) {
                ClickChoice(dialog.m_variantsBox, 4);
                EXPECT_TRUE(WaitFor([&] { return dialog.m_variants == 5; }));
            }
            c.answer(dialog);
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(dialog.m_accepted, c.accepted);
        // The settings are compared just for accepted cases, none of which changes a choice first.
        // A case doing both would end with 5 variants and need its own expected value.
        if (c.accepted) {
            EXPECT_EQ(dialog.m_attributes, 5);
            EXPECT_EQ(dialog.m_variants, 2);
        }
        EXPECT_FALSE(dialog.IsShown());
    }
}

}  // namespace
