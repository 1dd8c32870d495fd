// The game through the real main window: games started from the new-game
// dialog, complete games played with the mouse, the reveal, ending and
// restarting games (also while a VEK is on show), the end-of-game report
// with the hall of fame, an old or damaged hall-of-fame file at start-up, and
// a silent game with Play Sound off.
//
// Most complete games use settings in which every game clears the deck, so
// the deck's randomness cannot change the outcome: 1 attribute (the three
// cards are one VEK), 2 variants (any two cards are a VEK), and 2 attributes
// with 3 variants (whatever VEKs leave, the cards left add up to zero in
// every attribute, so any three of them are a VEK, and six cards always hold
// one).
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "clock/clock_label.h"
#include "core/format_time.h"
#include "core/hall_of_fame.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "files/hall_of_fame_file.h"
#include "frame_fixture.h"
#include "support/byte_files.h"
#include "support/disk_audio.h"
#include "support/window_pixels.h"

// Failed comparisons show wxStrings as text.
void PrintTo(const wxString& text, std::ostream* out) {
    *out << '"' << text.utf8_string() << '"';
}

namespace {

using quarvelo::HallOfFame;
using quarvelo::HallOfFameFile;
using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;
using Bytes = std::vector<std::uint8_t>;

const char* const kFinishedCaption = "Quarvelo version 1.0 - Game finished";
const char* const kClearedHead =
    "There are no more possible VEKs among the remaining cards.\n\nThe game took you ";
const char* const kFameTail =
    ". This means you deserve a place in the Hall of Fame!\nPlease enter your name.";
const char* const kPractiseTail = ". Keep practising!";

wxString CountHead(int veks) {
    return wxString::Format("You aquired a total of %d VEKs.\n\nThe game took you ", veks);
}

// The time in a report that reads head, time, tail; a report of another
// shape fails the test.
wxString TimeIn(const wxString& report, const wxString& head, const wxString& tail) {
    if (report.size() < head.size() + tail.size() || !report.StartsWith(head) ||
        !report.EndsWith(tail)) {
        ADD_FAILURE() << "the report reads \"" << report << "\"\nexpected \"" << head << "<time>"
                      << tail << "\"";
        return "";
    }
    const wxString time = report.Mid(head.size(), report.size() - head.size() - tail.size());
    EXPECT_TRUE(!time.empty() && time.find_first_not_of("0123456789:.") == wxString::npos)
        << "not a clock text: " << time;
    return time;
}

// A time under a minute as the clock writes it ("12.3"), in seconds.
double Seconds(const wxString& time) {
    double seconds = -1;
    EXPECT_TRUE(time.ToCDouble(&seconds)) << time;
    return seconds;
}

// The message of a dialog laid out by CreateTextSizer: a label for each line
// and a spacer for each empty one, in the first sizer that holds labels.
bool CollectText(wxSizer* sizer, wxString* text) {
    bool holdsLabels = false;
    for (wxSizerItem* item : sizer->GetChildren()) {
        holdsLabels |= item->IsWindow() && dynamic_cast<wxStaticText*>(item->GetWindow());
    }
    if (holdsLabels) {
        wxArrayString lines;
        for (wxSizerItem* item : sizer->GetChildren()) {
            if (item->IsSpacer()) {
                lines.Add("");
            } else if (auto* label = dynamic_cast<wxStaticText*>(item->GetWindow())) {
                lines.Add(label->GetLabelText());
            }
        }
        *text = wxJoin(lines, '\n', '\0');
        return true;
    }
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer() && CollectText(item->GetSizer(), text)) {
            return true;
        }
    }
    return false;
}

wxString DialogText(wxDialog* dialog) {
    wxString text;
    EXPECT_TRUE(dialog->GetSizer() && CollectText(dialog->GetSizer(), &text));
    return text;
}

// Answers the name prompt of the end-of-game report: keeps its text, types
// `name` and closes it with `answer`.
class ExpectName : public wxExpectModalBase<wxTextEntryDialog, ExpectName> {
  public:
    explicit ExpectName(const wxString& name, wxString* prompt = nullptr, int answer = wxID_OK)
        : m_name(name), m_prompt(prompt), m_answer(answer) {}

  protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), kFinishedCaption);
        EXPECT_EQ(dialog->GetValue(), "") << "the field starts empty";
        EXPECT_FALSE(wxIsBusy()) << "a busy cursor over the name prompt";
        if (m_prompt) {
            *m_prompt = DialogText(dialog);
        }
        dialog->SetValue(m_name);
        return m_answer;
    }

  private:
    wxString m_name;
    wxString* m_prompt;
    int m_answer;
};

// Answers the report of a result that does not enter the hall of fame,
// after `readMs` of reading it: a modal dialog keeps timers running, so what
// waits on a timer can strike while the report is open.
class ExpectReport : public wxExpectModalBase<wxMessageDialog, ExpectReport> {
  public:
    ExpectReport(wxString* text, wxWindow* parent, int readMs = 0,
                 std::function<void()> whileOpen = {})
        : m_text(text), m_parent(parent), m_readMs(readMs), m_whileOpen(std::move(whileOpen)) {}

  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), kFinishedCaption);
        EXPECT_EQ(dialog->GetParent(), m_parent);
        EXPECT_EQ(dialog->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO), wxOK);
        EXPECT_FALSE(wxIsBusy()) << "a busy cursor over the report";
        *m_text = dialog->GetMessage();
        if (m_readMs > 0) {
            PumpEvents(m_readMs);
        }
        if (m_whileOpen) {
            m_whileOpen();
        }
        return wxID_OK;
    }

  private:
    wxString* m_text;
    wxWindow* m_parent;
    int m_readMs;
    std::function<void()> m_whileOpen;
};

// Looks at the hall-of-fame dialog as it is shown, then closes it.
class ExpectFame : public wxExpectModalBase<HallOfFameDialog, ExpectFame> {
  public:
    explicit ExpectFame(std::function<void(HallOfFameDialog*)> check) : m_check(std::move(check)) {}

  protected:
    int OnInvoked(HallOfFameDialog* dialog) const override {
        EXPECT_FALSE(wxIsBusy()) << "a busy cursor over the hall of fame";
        m_check(dialog);
        return 0;
    }

  private:
    std::function<void(HallOfFameDialog*)> m_check;
};

// Answers the new-game dialog: checks that it opened on the main window's
// settings, then cancels, or picks a setting with its radio boxes and plays.
class ExpectNewGame : public wxExpectModalBase<NewGameDialog, ExpectNewGame> {
  public:
    static ExpectNewGame Cancel(int attributes, int variants) {
        return ExpectNewGame(attributes, variants, false, 0, 0);
    }
    static ExpectNewGame Play(int attributes, int variants, int chosenAttributes,
                              int chosenVariants) {
        return ExpectNewGame(attributes, variants, true, chosenAttributes, chosenVariants);
    }

  protected:
    int OnInvoked(NewGameDialog* dialog) const override {
        EXPECT_EQ(dialog->Attributes(), m_attributes);
        EXPECT_EQ(dialog->Variants(), m_variants);
        EXPECT_EQ(dialog->AttributesBox()->GetSelection(), m_attributes - 1);
        EXPECT_EQ(dialog->VariantsBox()->GetSelection(), m_variants - 1);
        if (!m_play) {
            return wxID_CANCEL;
        }
        Pick(dialog->AttributesBox(), m_chosenAttributes - 1);
        Pick(dialog->VariantsBox(), m_chosenVariants - 1);
        return wxID_OK;
    }

  private:
    ExpectNewGame(int attributes, int variants, bool play, int chosenAttributes, int chosenVariants)
        : m_attributes(attributes),
          m_variants(variants),
          m_play(play),
          m_chosenAttributes(chosenAttributes),
          m_chosenVariants(chosenVariants) {}

    // Selects a choice the way a click on it does: the box changes and tells
    // the dialog.
    static void Pick(wxRadioBox* box, int choice) {
        box->SetSelection(choice);
        wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
        event.SetInt(choice);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }

    int m_attributes, m_variants;
    bool m_play;
    int m_chosenAttributes, m_chosenVariants;
};

using quarvelo::test::StrayDialogs;

// wxTEST_DIALOG reports unmet or unexpected dialogs as failed assertions;
// they become test failures here rather than an assertion dialog.
void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(static_cast<const char*>(file.utf8_str()), line)
        << function << ": " << condition << " " << message;
}

using quarvelo::test::WriteBytes;

HallOfFame LoadHall() {
    HallOfFame hall;
    EXPECT_EQ(quarvelo::HallOfFameFile().Load(hall), quarvelo::FameLoad::Current);
    return hall;
}

class GameFlowTest : public FrameTest {
  protected:
    void SetUp() override {
        m_previousAssertHandler = wxSetAssertHandler(FailOnAssert);
        m_strays.Register();
        FrameTest::SetUp();
    }

    void TearDown() override {
        FrameTest::TearDown();
        m_strays.Unregister();
        wxSetAssertHandler(m_previousAssertHandler);
        EXPECT_TRUE(m_strays.m_titles.empty())
            << "unexpected dialog: " << m_strays.m_titles.front();
    }

    bool Running() const { return m_frame->GetClockLabel()->IsRunning(); }
    wxString Acquired() const { return m_frame->AcquiredLabel()->GetLabel(); }

    // Starts a game of the setting as "Play!" in the new-game dialog does;
    // no game runs.
    void StartGame(int attributes, int variants) {
        ASSERT_FALSE(Running());
        m_frame->StartGame(attributes, variants);
        ASSERT_TRUE(Running());
    }

    void SetWait(bool on) {
        if (Session().WaitAfterVek() != on) {
            Choose(ID_TOGGLE_WAIT);
        }
        ASSERT_EQ(Session().WaitAfterVek(), on);
    }

    bool OnTable(const quarvelo::Card& card) {
        for (int slot = 0; slot < Model().SlotCount(); ++slot) {
            if (Model().CardAt(slot) == card) {
                return true;
            }
        }
        return false;
    }

    // The cards in `slots`, all occupied.
    std::vector<quarvelo::Card> CardsIn(const std::vector<int>& slots) {
        std::vector<quarvelo::Card> cards;
        for (const int slot : slots) {
            const std::optional<quarvelo::Card> card = Model().CardAt(slot);
            EXPECT_TRUE(card) << "slot " << slot << " is empty";
            cards.push_back(card.value_or(quarvelo::Card()));
        }
        return cards;
    }

    bool AnyOnTable(const std::vector<quarvelo::Card>& cards) {
        for (const quarvelo::Card& card : cards) {
            if (OnTable(card)) {
                return true;
            }
        }
        return false;
    }

    // Clicks the cards of the first VEK and waits until they have left the
    // table, after the pause when the wait option is on.
    void TakeVek() {
        const std::vector<int> vek = FirstVek();
        ASSERT_EQ(static_cast<int>(vek.size()), Model().Variants()) << "no VEK on the table";
        const auto cards = CardsIn(vek);
        for (const int slot : vek) {
            ClickCard(slot);
        }
        ASSERT_TRUE(WaitFor([&] { return !AnyOnTable(cards) && !Session().IsWaiting(); }))
            << "the VEK stays on the table";
    }

    // In the settings that always clear, the last VEK is a table of just its
    // cards with the deck empty.
    bool LastVek() {
        return Session().GetDeck().IsEmpty() && Model().CardCount() == Model().Variants();
    }

    // Takes every VEK but the last, checking the count as it goes.
    void TakeAllButTheLastVek(int alreadyTaken = 0) {
        int taken = alreadyTaken;
        while (!LastVek() && !HasFailure()) {
            TakeVek();
            ++taken;
            EXPECT_EQ(Acquired(), wxString::Format("VEKs aquired\n%d", taken));
            EXPECT_EQ(Session().Acquired(), taken);
        }
    }

    void ExpectIdleAndEmpty() {
        EXPECT_FALSE(Running());
        EXPECT_FALSE(Session().IsWaiting());
        EXPECT_EQ(Session().Acquired(), 0);
        EXPECT_EQ(Acquired(), "VEKs aquired\n0");
        EXPECT_EQ(Model().CardCount(), 0);
        EXPECT_EQ(m_frame->GetDeckLabel()->GetLabel(), "stack\n0");
        EXPECT_EQ(m_frame->VekLabel()->GetLabel(), "VEKs on table\n0");
    }

    StrayDialogs m_strays;
    wxAssertHandler_t m_previousAssertHandler = nullptr;
};

// --- Starting games -----------------------------------------------------------

TEST_F(GameFlowTest, StartNewGameCancelledLeavesTheSettingsAndAnEmptyTable) {
    wxTEST_DIALOG(Choose(ID_NEW_GAME), ExpectNewGame::Cancel(4, 3));
    EXPECT_EQ(Session().Attributes(), 4);
    EXPECT_EQ(Session().Variants(), 3);
    ExpectIdleAndEmpty();
}

TEST_F(GameFlowTest, StartNewGameDealsTheChosenSettingInBatchesUntilAVekLies) {
    const struct {
        int attributes, variants;
    } choices[] = {{2, 3}, {3, 4}, {5, 3}, {4, 5}, {1, 1}, {6, 2}};
    int shownAttributes = 4;
    int shownVariants = 3;
    for (const auto& choice : choices) {
        SCOPED_TRACE(testing::Message() << choice.attributes << "x" << choice.variants);
        // From the second choice on a game runs: it is reported first.
        wxString report;
        if (Running()) {
            wxTEST_DIALOG(Choose(ID_NEW_GAME), ExpectReport(&report, m_frame),
                          ExpectNewGame::Play(shownAttributes, shownVariants, choice.attributes,
                                              choice.variants));
            TimeIn(report, CountHead(0), kPractiseTail);
        } else {
            wxTEST_DIALOG(Choose(ID_NEW_GAME),
                          ExpectNewGame::Play(shownAttributes, shownVariants, choice.attributes,
                                              choice.variants));
        }
        shownAttributes = choice.attributes;
        shownVariants = choice.variants;

        EXPECT_EQ(Session().Attributes(), choice.attributes);
        EXPECT_EQ(Session().Variants(), choice.variants);
        EXPECT_EQ(Model().Attributes(), choice.attributes);
        EXPECT_EQ(Model().Variants(), choice.variants);
        EXPECT_TRUE(Running());
        EXPECT_EQ(Acquired(), "VEKs aquired\n0");

        const int cards = Model().CardCount();
        const int deckSize = quarvelo::DeckSize(choice.attributes, choice.variants);
        EXPECT_EQ(m_frame->GetDeckLabel()->GetLabel(),
                  wxString::Format("stack\n%d", deckSize - cards));
        EXPECT_EQ(Model().CellCount(), cards) << "dealt into the first slots";
        ASSERT_GT(Model().VekCount(), 0);
        EXPECT_EQ(m_frame->VekLabel()->GetLabel(),
                  wxString::Format("VEKs on table\n%d", Model().VekCount()));
        if (cards < deckSize) {
            EXPECT_EQ(cards % choice.variants, 0) << "whole batches";
        }
        // No batch was dealt after the first VEK lay: every VEK uses a card
        // of the last batch.
        const int lastBatch = (cards - 1) / choice.variants * choice.variants;
        for (int entry = 0; entry < Model().VekListCapacity(); ++entry) {
            if (const int* slots = Model().VekAt(entry)) {
                EXPECT_GE(*std::max_element(slots, slots + choice.variants), lastBatch)
                    << "a VEK lay before the last batch of " << cards << " cards";
            }
        }
    }
}

// --- Complete games -------------------------------------------------------------

// A hall of fame with three results in every setting the games below play:
// the new clear result belongs between the first two.
class CompleteGameTest : public GameFlowTest {
  protected:
    void BeforeFrame() override {
        HallOfFame hall;
        for (const auto& [attributes, variants] : {std::pair{2, 3}, {1, 3}, {2, 2}}) {
            hall.AddScore(attributes, variants, "Quick", -1, 1);
            hall.AddScore(attributes, variants, "Slow", -1, 36000000);
            hall.AddScore(attributes, variants, "Counted", 5, 1000);
        }
        std::string error;
        ASSERT_TRUE(quarvelo::HallOfFameFile().Save(hall, &error)) << error;
    }
};

TEST_F(CompleteGameTest, ClearedDeckIsReportedAndEntersTheHallOfFameInItsPlace) {
    const struct {
        const char* name;
        int attributes, variants;
        bool wait;
    } games[] = {{"Ann", 2, 3, false}, {"Bob", 1, 3, true}, {"Cyd", 2, 2, true}};
    for (const auto& game : games) {
        SCOPED_TRACE(game.name);
        SetWait(game.wait);
        StartGame(game.attributes, game.variants);
        TakeAllButTheLastVek();
        ASSERT_TRUE(LastVek());

        wxString prompt;
        wxString shown[3];
        wxTEST_DIALOG(TakeVek(), ExpectName(game.name, &prompt),
                      ExpectFame([&](HallOfFameDialog* fame) {
                          EXPECT_EQ(fame->ShownAttributes(), game.attributes);
                          EXPECT_EQ(fame->ShownVariants(), game.variants);
                          EXPECT_EQ(fame->ShownName(0), "Quick");
                          shown[0] = fame->ShownName(1);
                          shown[1] = fame->ShownVeks(1);
                          shown[2] = fame->ShownTime(1);
                          EXPECT_EQ(fame->ShownName(2), "Slow");
                      }));
        const wxString time = TimeIn(prompt, kClearedHead, kFameTail);
        if (game.wait) {
            // Every VEK was on show for a second of the game's time.
            const int veks = quarvelo::DeckSize(game.attributes, game.variants) / game.variants;
            EXPECT_GE(Seconds(time), veks * 1.0);
        }
        EXPECT_EQ(shown[0], game.name);
        EXPECT_EQ(shown[1], "clear");
        EXPECT_EQ(shown[2], time);

        const HallOfFame hall = LoadHall();
        const char* ranks[] = {"Quick", game.name, "Slow", "Counted"};
        for (int rank = 0; rank < 4; ++rank) {
            EXPECT_EQ(hall.Name(game.attributes, game.variants, rank), ranks[rank]);
        }
        EXPECT_EQ(hall.Veks(game.attributes, game.variants, 1), -1);
        EXPECT_EQ(quarvelo::FormatTime(hall.TimeMs(game.attributes, game.variants, 1)), time);

        ExpectIdleAndEmpty();
        EXPECT_TRUE(WaitFor([&] { return m_frame->GetClockLabel()->GetLabel() == "time\n0"; }));
    }
}

TEST_F(GameFlowTest, DuringTheWaitTheFoundVekStaysSelectedAndTheTableTakesNoClicks) {
    SetWait(true);
    StartGame(4, 3);
    const std::vector<int> vek = FirstVek();
    ASSERT_EQ(vek.size(), 3u);
    const auto cards = CardsIn(vek);
    m_clock.Hold();
    for (const int slot : vek) {
        ClickCard(slot);
    }
    ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingFound));
    EXPECT_TRUE(Session().IsWaiting());
    EXPECT_EQ(Model().SelectedCount(), 3);

    // Clicks and "reveal" are ignored while the VEK is on show.
    int other = 0;
    while (std::find(vek.begin(), vek.end(), other) != vek.end()) {
        ++other;
    }
    Press(ID_REVEAL);
    EXPECT_FALSE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
    EXPECT_FALSE(Session().Revealed());
    EXPECT_EQ(Session().Acquired(), 0);
    ClickCard(vek[0]);
    ClickCard(other);
    EXPECT_EQ(Model().SelectedCount(), 3);
    for (const int slot : vek) {
        EXPECT_TRUE(Model().IsSelected(slot));
    }
    EXPECT_EQ(Acquired(), "VEKs aquired\n0");

    m_clock.Release();
    ASSERT_TRUE(WaitFor([&] { return !AnyOnTable(cards); }));
    EXPECT_FALSE(Session().IsWaiting());
    EXPECT_EQ(Acquired(), "VEKs aquired\n1");
    EXPECT_EQ(Model().SelectedCount(), 0);
    EXPECT_GT(Model().VekCount(), 0);
    EXPECT_GE(m_frame->GetClockLabel()->ElapsedMs(), 1000);
}

// --- Reveal -------------------------------------------------------------------

TEST_F(GameFlowTest, RevealDoesNothingWithoutARunningGame) {
    const auto expectNothing = [&] {
        Press(ID_REVEAL);
        EXPECT_FALSE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
        EXPECT_FALSE(Session().IsWaiting());
        EXPECT_FALSE(Session().Revealed());
        EXPECT_EQ(Session().Acquired(), 0);
    };
    expectNothing();  // before the first game

    StartGame(4, 3);
    wxString report;
    wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame));
    expectNothing();  // between games
    ExpectIdleAndEmpty();
}

TEST_F(GameFlowTest, RevealShowsTheFirstVekTakesItAfterTwoSecondsAndCountsNothing) {
    SetWait(false);
    StartGame(4, 3);
    TakeVek();
    ASSERT_EQ(Acquired(), "VEKs aquired\n1");
    ASSERT_TRUE(Running());

    // A card outside the first VEK, selected: the reveal replaces it.
    const std::vector<int> vek = FirstVek();
    ASSERT_EQ(vek.size(), 3u);
    int other = 0;
    while (std::find(vek.begin(), vek.end(), other) != vek.end() || !Model().HasCard(other)) {
        ++other;
    }
    ClickCard(other);
    ASSERT_TRUE(Model().IsSelected(other));

    const auto cards = CardsIn(vek);
    const int elapsedBefore = m_frame->GetClockLabel()->ElapsedMs();
    m_clock.Hold();
    Press(ID_REVEAL);
    ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
    EXPECT_TRUE(Session().IsWaiting());
    EXPECT_TRUE(Session().Revealed());
    EXPECT_EQ(Session().Acquired(), 0) << "the reveal costs one";
    EXPECT_EQ(Acquired(), "VEKs aquired\n1") << "not shown until the VEK leaves";
    EXPECT_EQ(Model().SelectedCount(), 3);
    EXPECT_FALSE(Model().IsSelected(other));
    for (const int slot : vek) {
        EXPECT_TRUE(Model().IsSelected(slot));
    }

    // A second reveal and a click during the pause change nothing.
    Press(ID_REVEAL);
    EXPECT_EQ(Session().Acquired(), 0);
    ClickCard(other);
    EXPECT_FALSE(Model().IsSelected(other));
    EXPECT_TRUE(AnyOnTable(cards));

    m_clock.Release();
    ASSERT_TRUE(WaitFor([&] { return !AnyOnTable(cards); }));
    EXPECT_FALSE(Session().IsWaiting());
    EXPECT_EQ(Session().Acquired(), 1);
    EXPECT_EQ(Acquired(), "VEKs aquired\n1");
    EXPECT_GE(m_frame->GetClockLabel()->ElapsedMs() - elapsedBefore, 2000) << "the clock ran on";
    EXPECT_TRUE(Running());
    EXPECT_GT(Model().VekCount(), 0);

    // Ended now, the game reports its count; a cancelled name stores nothing.
    wxString prompt;
    wxTEST_DIALOG(Press(ID_END_GAME), ExpectName("Eve", &prompt, wxID_CANCEL));
    TimeIn(prompt, CountHead(1), kFameTail);
    EXPECT_FALSE(wxFileExists(HallOfFameFile::kFileName.data()));
    ExpectIdleAndEmpty();
}

TEST_F(GameFlowTest, RevealedVekIsDrawnSelectedDuringThePause) {
    StartGame(4, 3);
    const std::vector<int> vek = FirstVek();
    ASSERT_EQ(vek.size(), 3u);
    int other = 0;
    while (std::find(vek.begin(), vek.end(), other) != vek.end()) {
        ++other;
    }
    // The selection mark covers the middle of each card's top edge arm.
    const auto marked = [&](int slot) {
        const quarvelo::Grid grid = m_frame->GetTableWindow()->CurrentGrid();
        wxClientDC dc(m_frame->GetTableWindow());
        wxColour colour;
        dc.GetPixel(grid.CardX(slot) + grid.CardSide() / 8, grid.CardY(slot), &colour);
        return colour == wxColour(255, 128, 0);
    };
    int paints = 0;
    auto countPaint = [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    };
    m_frame->GetTableWindow()->Bind(wxEVT_PAINT, countPaint);
    m_frame->GetTableWindow()->Refresh();
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    for (const int slot : vek) {
        EXPECT_FALSE(marked(slot)) << slot;
    }

    const int paintsBefore = paints;
    m_clock.Hold();
    Press(ID_REVEAL);
    ASSERT_TRUE(WaitFor([&] { return paints > paintsBefore; }));
    ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingReveal))
        << "the pause is over before the check";
    for (const int slot : vek) {
        EXPECT_TRUE(marked(slot)) << slot;
    }
    EXPECT_FALSE(marked(other));
    m_frame->GetTableWindow()->Unbind(wxEVT_PAINT, countPaint);
    m_clock.Release();

    wxString report;
    wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame));
}

TEST_F(GameFlowTest, RevealedGameEndsWithItsCountInsteadOfAClearedDeck) {
    SetWait(false);
    StartGame(2, 3);
    const auto cards = CardsIn(FirstVek());
    Press(ID_REVEAL);
    ASSERT_TRUE(WaitFor([&] { return !AnyOnTable(cards); }));
    EXPECT_EQ(Acquired(), "VEKs aquired\n0");
    TakeAllButTheLastVek();

    wxString prompt;
    wxTEST_DIALOG(TakeVek(), ExpectName("Rita", &prompt), ExpectFame([](HallOfFameDialog* fame) {
                      EXPECT_EQ(fame->ShownName(0), "Rita");
                      EXPECT_EQ(fame->ShownVeks(0), "2");
                  }));
    const wxString time = TimeIn(prompt, CountHead(2), kFameTail);
    EXPECT_GE(Seconds(time), 2.0) << "the reveal's pause is game time";
    const HallOfFame hall = LoadHall();
    EXPECT_EQ(hall.Name(2, 3, 0), "Rita");
    EXPECT_EQ(hall.Veks(2, 3, 0), 2);
    ExpectIdleAndEmpty();
}

TEST_F(GameFlowTest, RevealOfTheLastVekEndsTheGameWithACountOfNothing) {
    StartGame(1, 3);
    Press(ID_REVEAL);
    ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
    wxString report;
    wxTEST_DIALOG(EXPECT_TRUE(WaitFor([&] { return !Running(); })), ExpectReport(&report, m_frame));
    EXPECT_GE(Seconds(TimeIn(report, CountHead(0), kPractiseTail)), 2.0);
    ExpectIdleAndEmpty();
}

// --- Ending games ---------------------------------------------------------------

TEST_F(GameFlowTest, EndGameWithoutAGameReportsNothing) {
    Press(ID_END_GAME);
    ExpectIdleAndEmpty();
}

// How a running game is ended: each command reports the game first.
enum class Command { EndGame, RestartGame, NewGameCancelled, NewGameAccepted };

struct CommandCase {
    const char* name;
    Command command;
};

const CommandCase kCommands[] = {
    {"end game", Command::EndGame},
    {"new game", Command::RestartGame},
    {"Start New Game, cancelled", Command::NewGameCancelled},
    {"Start New Game, accepted", Command::NewGameAccepted},
};

class EndingTest : public GameFlowTest {
  protected:
    // Runs the command on the game of 4 attributes and 3 variants and
    // answers its report (one without a place in the hall of fame), read for
    // `readMs`, and the dialog; returns the report.
    wxString Run(Command command, int readMs = 0) {
        wxString report;
        switch (command) {
            case Command::EndGame:
                wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame, readMs));
                break;
            case Command::RestartGame:
                wxTEST_DIALOG(Press(ID_RESTART_GAME), ExpectReport(&report, m_frame, readMs));
                break;
            case Command::NewGameCancelled:
                wxTEST_DIALOG(Choose(ID_NEW_GAME), ExpectReport(&report, m_frame, readMs),
                              ExpectNewGame::Cancel(4, 3));
                break;
            case Command::NewGameAccepted:
                wxTEST_DIALOG(Choose(ID_NEW_GAME), ExpectReport(&report, m_frame, readMs),
                              ExpectNewGame::Play(4, 3, 4, 3));
                break;
        }
        return report;
    }

    // After the command: idle with an empty table, or a fresh game.
    void ExpectAfter(Command command) {
        if (command == Command::EndGame || command == Command::NewGameCancelled) {
            ExpectIdleAndEmpty();
            return;
        }
        EXPECT_TRUE(Running());
        EXPECT_FALSE(Session().IsWaiting());
        EXPECT_FALSE(Session().Revealed());
        EXPECT_EQ(Session().Acquired(), 0);
        EXPECT_EQ(Acquired(), "VEKs aquired\n0");
        EXPECT_EQ(Model().SelectedCount(), 0);
        EXPECT_GT(Model().VekCount(), 0);
        EXPECT_EQ(m_frame->GetDeckLabel()->GetLabel(),
                  wxString::Format("stack\n%d", 81 - Model().CardCount()));
    }

    // Back to idle for the next case.
    void EndIfRunning() {
        if (Running()) {
            wxString report;
            wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame));
        }
    }
};

TEST_F(EndingTest, EachCommandReportsTheRunningGameFirst) {
    SetWait(false);
    for (const CommandCase& c : kCommands) {
        SCOPED_TRACE(c.name);
        StartGame(4, 3);
        TimeIn(Run(c.command), CountHead(0), kPractiseTail);
        ExpectAfter(c.command);
        EndIfRunning();
    }
}

TEST_F(EndingTest, ACountedResultWithoutANameIsNotStored) {
    SetWait(false);
    const struct {
        const char* name;
        const char* typed;
        int answer;
    } answers[] = {{"cancelled", "Zoe", wxID_CANCEL}, {"empty name", "", wxID_OK}};
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.name);
        StartGame(4, 3);
        TakeVek();
        wxString prompt;
        // A hall of fame shown now would be a stray dialog.
        wxTEST_DIALOG(Press(ID_END_GAME), ExpectName(answer.typed, &prompt, answer.answer));
        TimeIn(prompt, CountHead(1), kFameTail);
        EXPECT_FALSE(wxFileExists(HallOfFameFile::kFileName.data()));
        ExpectIdleAndEmpty();
    }
}

// While a found VEK waits to leave, or a revealed one, the buttons and the
// menu still work. The VEK on show must then be dropped: it is not counted,
// and its removal must not strike the new table or report the game again.
TEST_F(EndingTest, CommandsDuringAPauseDropTheVekOnShow) {
    SetWait(true);
    for (const bool revealed : {false, true}) {
        for (const CommandCase& c : kCommands) {
            SCOPED_TRACE(testing::Message()
                         << (revealed ? "revealed VEK, " : "found VEK, ") << c.name);
            StartGame(4, 3);
            m_clock.Hold();
            if (revealed) {
                Press(ID_REVEAL);
                ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
            } else {
                for (const int slot : FirstVek()) {
                    ClickCard(slot);
                }
                ASSERT_TRUE((Session().GetPhase() == quarvelo::Phase::ShowingFound));
            }
            ASSERT_TRUE(Session().IsWaiting());
            m_clock.Release();

            // Once per pause, the report stays open past the pause's end: the
            // timer must not strike under it. Each command's effect on the
            // flow is the session's, tested in the core.
            const int readMs = c.command != Command::EndGame ? 0
                               : revealed                    ? quarvelo::kRevealPauseMs + 100
                                                             : quarvelo::kFoundPauseMs + 100;
            TimeIn(Run(c.command, readMs), CountHead(0), kPractiseTail);
            EXPECT_FALSE((Session().GetPhase() == quarvelo::Phase::ShowingFound));
            EXPECT_FALSE((Session().GetPhase() == quarvelo::Phase::ShowingReveal));
            ExpectAfter(c.command);

            // Nothing more happens afterwards.
            const int cards = Model().CardCount();
            const int selected = Model().SelectedCount();
            EXPECT_FALSE(WaitFor(
                [&] {
                    return Model().CardCount() != cards || Model().SelectedCount() != selected ||
                           Session().Acquired() != 0 || Acquired() != "VEKs aquired\n0" ||
                           Session().IsWaiting();
                },
                300));
            if (Running()) {
                // The new table takes clicks.
                ClickCard(0);
                EXPECT_EQ(Model().SelectedCount(), 1);
            }
            EndIfRunning();
        }
    }
}

// Exit while a VEK is on show: the window goes at once, and the VEK's pending
// removal dies with it instead of striking a window that is gone.
TEST_F(GameFlowTest, ExitDuringAPauseClosesWithoutAReport) {
    SetWait(true);
    for (const bool revealed : {false, true}) {
        SCOPED_TRACE(revealed ? "revealed VEK" : "found VEK");
        if (!m_frame) {
            CreateFrame();
            m_frame->Show(true);
            ASSERT_TRUE(WaitFor([this] { return m_frame->IsShownOnScreen(); }));
        }
        StartGame(4, 3);
        m_clock.Hold();
        if (revealed) {
            Press(ID_REVEAL);
        } else {
            for (const int slot : FirstVek()) {
                ClickCard(slot);
            }
        }
        ASSERT_TRUE(Session().IsWaiting());
        m_clock.Release();
        wxWindow* frame = m_frame;
        Choose(ID_EXIT);
        m_frame = nullptr;
        ASSERT_TRUE(WaitFor([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
        // Past the end of either pause.
        PumpEvents(2200);
    }
}

// --- The hall-of-fame file at start-up -------------------------------------------

using quarvelo::test::PutLittleEndian;

// Answers the notice about an old file, noting that no window showed yet.
class ExpectOldFileNotice : public wxExpectModalBase<wxMessageDialog, ExpectOldFileNotice> {
  public:
    explicit ExpectOldFileNotice(int* count) : m_count(count) {}

  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        ++*m_count;
        EXPECT_EQ(dialog->GetTitle(), "Quarvelo version 1.0 - New Version.");
        for (wxWindow* window : wxTopLevelWindows) {
            EXPECT_FALSE(window->IsShown())
                << "a window shows before the notice: " << window->GetLabel();
        }
        return wxID_OK;
    }

  private:
    int* m_count;
};

class OldFameFileTest : public GameFlowTest {
  protected:
    // The older format: 350 name lengths, 350 times, the names; no magic.
    // Rank 0 of 4 attributes and 3 variants holds "Old" with a whole number
    // of hours, which marks a counted result.
    void BeforeFrame() override {
        Bytes old(2100, 0);
        const int entry = HallOfFame::EntryNumber(4, 3, 0);
        PutLittleEndian(old, 2 * entry, 3, 2);
        PutLittleEndian(old, 700 + 4 * entry, 36000000, 4);
        old.insert(old.end(), {'O', 'l', 'd'});
        WriteBytes(std::string(HallOfFameFile::kFileName), old);
    }
    void CreateFrame() override {
        wxTEST_DIALOG(m_frame = new QuarveloFrame, ExpectOldFileNotice(&m_notices));
    }

    int m_notices = 0;
};

TEST_F(OldFameFileTest, NoticeComesOnceBeforeTheMainWindowShows) {
    EXPECT_EQ(m_notices, 1);
    wxTEST_DIALOG(Choose(ID_HALL_OF_FAME), ExpectFame([](HallOfFameDialog* fame) {
                      EXPECT_EQ(fame->ShownName(0), "Old");
                      EXPECT_EQ(fame->ShownVeks(0), "0");
                      EXPECT_EQ(fame->ShownTime(0), "10:00:00.0");
                  }));

    // A new result rewrites the file in the current format, without a second
    // notice, keeping the old entry.
    SetWait(false);
    StartGame(2, 3);
    TakeAllButTheLastVek();
    wxString prompt;
    wxTEST_DIALOG(TakeVek(), ExpectName("New", &prompt), ExpectFame([](HallOfFameDialog*) {}));
    TimeIn(prompt, kClearedHead, kFameTail);
    const HallOfFame hall = LoadHall();
    EXPECT_EQ(hall.Name(4, 3, 0), "Old");
    EXPECT_EQ(hall.Name(2, 3, 0), "New");
    EXPECT_EQ(m_notices, 1);
}

struct DamagedFile {
    const char* name;
    std::function<Bytes()> bytes;
};

// Current-format files cut short or holding nonsense. None has a clear
// result for 2 attributes and 3 variants, so a cleared deck there enters.
const DamagedFile kDamagedFiles[] = {
    {"magic only", [] { return Bytes{'q', 'u', 'a', 'r', 'v', 'e', 'l', 'o'}; }},
    {"cut in the counts",
     [] {
         Bytes bytes{'q', 'u', 'a', 'r', 'v', 'e', 'l', 'o'};
         bytes.resize(500, 7);
         return bytes;
     }},
    {"names longer than the file",
     [] {
         Bytes bytes(3508, 0);
         std::copy_n("quarvelo", 8, bytes.begin());
         for (int e = 0; e < HallOfFame::kEntries; ++e) {
             PutLittleEndian(bytes, 1408 + 2 * e, 1000, 2);
             PutLittleEndian(bytes, 2108 + 4 * e, -5, 4);
         }
         bytes.insert(bytes.end(), {'a', 'b'});
         return bytes;
     }},
    {"negative lengths, cut in the names",
     [] {
         Bytes bytes(3508, 0);
         std::copy_n("quarvelo", 8, bytes.begin());
         for (int e = 0; e < HallOfFame::kEntries; ++e) {
             PutLittleEndian(bytes, 8 + 4 * e, e % 7, 4);
             PutLittleEndian(bytes, 1408 + 2 * e, e % 3 == 0 ? -1 : 5, 2);
         }
         return bytes;
     }},
};

void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.name;
}

class DamagedFameFileTest : public GameFlowTest, public testing::WithParamInterface<DamagedFile> {
  protected:
    void BeforeFrame() override {
        const Bytes bytes = GetParam().bytes();
        HallOfFame parsed;
        parsed.Parse(bytes);
        for (int rank = 0; rank < HallOfFame::kRanks; ++rank) {
            ASSERT_NE(parsed.Veks(2, 3, rank), -1) << "the case must leave room for a clear";
        }
        WriteBytes(std::string(HallOfFameFile::kFileName), bytes);
    }
};

TEST_P(DamagedFameFileTest, StartsWithoutAMessageAndStoresTheNextResult) {
    EXPECT_TRUE(m_strays.m_titles.empty());
    wxTEST_DIALOG(Choose(ID_HALL_OF_FAME), ExpectFame([](HallOfFameDialog*) {}));

    SetWait(false);
    StartGame(2, 3);
    TakeAllButTheLastVek();
    wxString prompt;
    wxTEST_DIALOG(TakeVek(), ExpectName("Dana", &prompt), ExpectFame([](HallOfFameDialog*) {}));
    TimeIn(prompt, kClearedHead, kFameTail);
    const HallOfFame hall = LoadHall();
    int found = 0;
    for (int rank = 0; rank < HallOfFame::kRanks; ++rank) {
        if (hall.Name(2, 3, rank) == "Dana") {
            ++found;
            EXPECT_EQ(hall.Veks(2, 3, rank), -1);
        }
    }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFameFileTest, testing::ValuesIn(kDamagedFiles),
                         [](const testing::TestParamInfo<DamagedFile>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name += c;
                                 }
                             }
                             return name;
                         });

// --- Sound --------------------------------------------------------------------

// SDL's disk driver writes whatever would reach the speakers into a file,
// from the moment the first sound opens the device: a game that never plays
// a sound leaves no file.
class SilentGameTest : public GameFlowTest {
  protected:
    void SetUp() override {
        m_audio = std::make_unique<quarvelo::test::DiskAudio>();
        GameFlowTest::SetUp();
    }
    void TearDown() override {
        GameFlowTest::TearDown();
        m_audio.reset();
    }

    // Everything asked for so far, with the device closed: for "nothing".
    std::size_t Written() { return m_audio->Finish(m_frame->Sound()).samples; }
    // What the open device has written so far, without closing it: closing
    // right after a click can cut its sound off before the driver writes.
    std::size_t Writing() { return m_audio->Read().samples; }

    std::unique_ptr<quarvelo::test::DiskAudio> m_audio;
};

TEST_F(SilentGameTest, PlaySoundOffSilencesTheWholeGame) {
    Choose(ID_TOGGLE_SOUND);
    ASSERT_FALSE(m_frame->PlaySoundOn());

    // Clicks, found VEKs with the wait, a reveal, the report of a result with
    // a place, the report of one without, and the credits.
    SetWait(true);
    StartGame(2, 3);
    const auto revealed = CardsIn(FirstVek());
    Press(ID_REVEAL);
    ASSERT_TRUE(WaitFor([&] { return !AnyOnTable(revealed); }));
    TakeAllButTheLastVek();
    wxString prompt;
    wxTEST_DIALOG(TakeVek(), ExpectName("Sam", &prompt), ExpectFame([](HallOfFameDialog*) {}));
    TimeIn(prompt, CountHead(2), kFameTail);

    StartGame(4, 3);
    wxString report;
    wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame));
    wxTEST_DIALOG(Choose(ID_CREDITS), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(Written(), 0u);

    // The same disk driver hears a click once sound is on again.
    Choose(ID_TOGGLE_SOUND);
    ASSERT_TRUE(m_frame->PlaySoundOn());
    StartGame(4, 3);
    ClickCard(0);
    EXPECT_TRUE(WaitFor("the click's sound", [&] { return Writing() > 0u; }));
    wxTEST_DIALOG(Press(ID_END_GAME), ExpectReport(&report, m_frame));
}

}  // namespace

namespace {

// The pause before the last VEK leaves keeps the menus usable: the game can
// end under an open hall of fame, which then shows the new entry instead of
// being shown a second time.
TEST_F(GameFlowTest, AGameEndingUnderTheOpenHallOfFameShowsItsEntryThere) {
    SetWait(true);
    StartGame(1, 3);
    m_clock.Hold();
    for (const int slot : FirstVek()) {
        ClickCard(slot);
    }
    ASSERT_TRUE(Session().IsWaiting()) << "the VEK is on show";
    wxString entry;
    wxTEST_DIALOG(Choose(ID_HALL_OF_FAME), ExpectFame([&](HallOfFameDialog* fame) {
                      // The pause ends while the dialog is open.
                      m_clock.Release();
                      EXPECT_TRUE(WaitFor("the game's end", [&] { return !Running(); }));
                      entry = fame->ShownName(0);
                  }),
                  ExpectName("Dee"));
    EXPECT_EQ(entry, "Dee");
    EXPECT_EQ(LoadHall().Name(1, 3, 0), "Dee");
}

}  // namespace

// A classical game on a pinned deck whose deck runs out with one VEK among
// nine cards; taking it ends the game and leaves three empty cells among six
// cards. The hall of fame is full of faster clears, so the report is a plain
// message.
class LastVekGapsTest : public GameFlowTest {
  protected:
    void BeforeFrame() override {
        HallOfFame hall;
        for (int rank = 0; rank < HallOfFame::kRanks; ++rank) {
            hall.AddScore(4, 3, "Quick", -1, 1);
        }
        std::string error;
        ASSERT_TRUE(quarvelo::HallOfFameFile().Save(hall, &error)) << error;
    }

    void CreateFrame() override {
        m_frame = new QuarveloFrame(
            [random = std::mt19937(10)]() mutable { return static_cast<int>(random() & 0x7fff); });
    }

    // Whether the card square of `slot` in `grid` is bare table.
    static bool BareCell(const wxImage& picture, const quarvelo::Grid& grid, int slot) {
        const unsigned char* grey = picture.GetData();  // the top left margin
        const int side = grid.CardSide();
        for (int y = 0; y < side; y += 3) {
            for (int x = 0; x < side; x += 3) {
                const unsigned char* pixel =
                    picture.GetData() +
                    3 * ((grid.CardY(slot) + y) * picture.GetWidth() + grid.CardX(slot) + x);
                if (!std::equal(pixel, pixel + 3, grey)) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(LastVekGapsTest, TheLastVeksGapsStayUnderTheReportAndCloseWhenItIsAnswered) {
    SetWait(false);
    StartGame(4, 3);
    while ((!Session().GetDeck().IsEmpty() || Model().VekCount() > 1) && !HasFailure()) {
        TakeVek();
    }
    ASSERT_EQ(Model().VekCount(), 1);
    ASSERT_EQ(Model().CardCount(), 9);
    TableWindow* table = m_frame->GetTableWindow();
    const quarvelo::Grid nine = table->CurrentGrid();
    const std::vector<int> last = FirstVek();

    wxString report;
    quarvelo::Grid underReport;
    std::vector<int> bare;
    wxTEST_DIALOG(TakeVek(), ExpectReport(&report, m_frame, 0, [&] {
                      ASSERT_TRUE(WaitFor("the table painted", [&] { return table->Settled(); }));
                      underReport = table->CurrentGrid();
                      const wxImage picture = quarvelo::test::WindowPixels(table);
                      for (int slot = 0; slot < 9; ++slot) {
                          if (BareCell(picture, underReport, slot)) {
                              bare.push_back(slot);
                          }
                      }
                  }));
    TimeIn(report, kClearedHead, kPractiseTail);
    EXPECT_EQ(underReport.cell, nine.cell) << "the report shows a closed-up table";
    std::vector<int> expected = last;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bare, expected) << "the last VEK's cells are not the bare ones";

    // Answered, the six cards close up into larger cells.
    EXPECT_EQ(Model().CardCount(), 6);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_TRUE(Model().HasCard(slot)) << "a gap at slot " << slot;
    }
    ASSERT_TRUE(WaitFor("the closed-up table", [&] { return table->Settled(); }));
    EXPECT_GT(table->CurrentGrid().cell, nine.cell);
}
