// A soak of the real main window: 200 short games with the wait after a VEK
// off, cards clicked with the real mouse, games started from the new-game
// dialog (which changes the setting), the "new game" button and Ctrl-N, some
// ended midway or after a reveal, every report answered and names entered
// while the hall of fame takes them. A window left behind shows among the
// top-level windows, of which only the main window may show; a leak shows in
// the sanitizer build, which checks for them at exit. How resident memory
// grows over many games is a figure of bench/table/games_memory_bench.
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <array>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dialogs/new_game_dialog.h"
#include "frame_fixture.h"

namespace {

using quarvelo::test::WaitFor;

constexpr unsigned kSeed = 1207;
constexpr int kGames = 200;

// Settings whose games are short and always clear the deck: one card; two
// variants, where any two cards are a VEK; one attribute, where the whole
// deck is one VEK; and 2 attributes with 3 variants.
struct Setting {
    int attributes;
    int variants;
};
constexpr std::array<Setting, 4> kSettings{{{1, 1}, {2, 2}, {1, 4}, {2, 3}}};

// Answers every modal dialog without showing it: the new-game dialog with
// the setting asked for, the name prompt with a name, the reports and the
// hall of fame with OK; counts what it answered.
class AnswerDialogs : public wxModalDialogHook {
  public:
    Setting m_next{1, 1};
    int m_reports = 0;
    int m_names = 0;
    int m_fameTables = 0;
    int m_others = 0;

  protected:
    int Enter(wxDialog* dialog) override {
        if (auto* newGame = dynamic_cast<NewGameDialog*>(dialog)) {
            Pick(newGame->AttributesBox(), m_next.attributes - 1);
            Pick(newGame->VariantsBox(), m_next.variants - 1);
            return wxID_OK;
        }
        if (dialog->GetTitle() == "Quarvelo version 1.0 - Game finished") {
            ++m_reports;
            if (auto* prompt = dynamic_cast<wxTextEntryDialog*>(dialog)) {
                ++m_names;
                prompt->SetValue(wxString::Format("Soak %d", m_reports));
            }
            return wxID_OK;
        }
        if (dialog->GetTitle() == "Quarvelo version 1.0 - Hall of Fame") {
            ++m_fameTables;
        } else {
            ++m_others;
        }
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

  private:
    static void Pick(wxRadioBox* box, int choice) {
        box->SetSelection(choice);
        wxCommandEvent event(wxEVT_RADIOBOX, box->GetId());
        event.SetInt(choice);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
};

class FrameSoakTest : public FrameTest {
  protected:
    void SetUp() override {
        m_answers.Register();
        FrameTest::SetUp();
        // Made once the main window shows: it gives the keyboard focus to it.
        m_mouse = std::make_unique<wxUIActionSimulator>();
    }
    void TearDown() override {
        FrameTest::TearDown();
        m_answers.Unregister();
    }
    void CreateFrame() override {
        m_frame = new QuarveloFrame([random = std::mt19937(kSeed)]() mutable {
            return static_cast<int>(random() & 0x7fff);
        });
    }

    bool Running() const { return Session().IsRunning(); }

    // Clicks the card in `slot` with the real mouse, as the fixture's
    // ClickCard does, but with one simulator for the whole soak (each new
    // one waits 50 ms for the display) and at a point of the card well away
    // from the last click, so that two clicks never make a double click,
    // which the table does not take, when the layout changes between games.
    void Click(int slot) {
        const wxPoint centre = CardCentre(slot);
        const int step = m_frame->GetTableWindow()->CurrentGrid().CardSide() / 4;
        wxPoint best = centre;
        long farthest = -1;
        for (const wxPoint offset : {wxPoint(-step, -step), wxPoint(step, step),
                                     wxPoint(-step, step), wxPoint(step, -step)}) {
            const wxPoint point = centre + offset;
            const long dx = point.x - m_lastClick.x;
            const long dy = point.y - m_lastClick.y;
            if (dx * dx + dy * dy > farthest) {
                farthest = dx * dx + dy * dy;
                best = point;
            }
        }
        m_lastClick = best;
        int arrived = 0;
        auto count = [&arrived](wxMouseEvent& event) {
            ++arrived;
            event.Skip();
        };
        wxWindow* table = m_frame->GetTableWindow();
        table->Bind(wxEVT_LEFT_DOWN, count);
        quarvelo::test::MovePointer(best);
        quarvelo::test::PressLeftButton();
        const bool handled = WaitFor([&] { return arrived > 0; });
        table->Unbind(wxEVT_LEFT_DOWN, count);
        EXPECT_TRUE(handled) << "the click on slot " << slot << " never reached the table";
    }

    // Starts game `game` in one of the three ways a player can.
    void Start(int game, Setting setting) {
        m_answers.m_next = setting;
        if (game % 3 == 0 || setting.attributes != Session().Attributes() ||
            setting.variants != Session().Variants()) {
            Choose(ID_NEW_GAME);
        } else if (game % 3 == 1) {
            Press(ID_RESTART_GAME);
        } else {
            m_frame->SetFocus();
            m_mouse->Char('N', wxMOD_CONTROL);
            WaitFor([this] { return Running(); });
        }
    }

    AnswerDialogs m_answers;
    std::unique_ptr<wxUIActionSimulator> m_mouse;
    wxPoint m_lastClick;
};

TEST_F(FrameSoakTest, TwoHundredGamesLeaveNoMemoryOrWindowsBehind) {
    std::cout << "frame soak: deck seed " << kSeed << ", " << kGames << " games\n";
    if (Session().WaitAfterVek()) {
        Choose(ID_TOGGLE_WAIT);
    }
    ASSERT_FALSE(Session().WaitAfterVek());
    // Play Sound stays on: the sounds are part of what a game allocates.
    // The main window lives as long as the program; nothing else may stay,
    // the hall-of-fame dialog included, which goes when it is closed.
    std::vector<wxWindow*> windowsBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());

    int clicks = 0;
    for (int game = 0; game < kGames && !HasFailure(); ++game) {
        const Setting setting = kSettings[static_cast<size_t>(game / 2) % kSettings.size()];
        SCOPED_TRACE(testing::Message()
                     << "game " << game << ", " << setting.attributes << "x" << setting.variants);
        const int reportsBefore = m_answers.m_reports;
        Start(game, setting);
        ASSERT_TRUE(Running()) << "the game did not start";
        ASSERT_EQ(Session().Attributes(), setting.attributes);
        ASSERT_EQ(Session().Variants(), setting.variants);

        // Every tenth game is ended after its first VEK, every 50th is
        // revealed once (its pause is two seconds even with the wait off).
        const bool endEarly = game % 10 == 9;
        const bool reveal = game % 50 == 25;
        int veks = 0;
        while (Running() && !HasFailure()) {
            if (reveal && veks == 0) {
                Press(ID_REVEAL);
                ASSERT_TRUE(Session().IsWaiting());
                ASSERT_TRUE(WaitFor("the revealed VEK to leave",
                                    [this] { return !Session().IsWaiting(); }));
            } else if (endEarly && veks == 1) {
                Press(ID_END_GAME);
                break;
            } else {
                for (const int slot : FirstVek()) {
                    Click(slot);
                    ++clicks;
                }
            }
            ++veks;
            ASSERT_LT(veks, 50) << "the game never ended";
        }
        ASSERT_FALSE(Running());
        ASSERT_EQ(m_answers.m_reports, reportsBefore + 1) << "one report per game";
        if (game % 4 == 3) {
            Press(ID_END_GAME);  // the leftover cards go
            ASSERT_EQ(Model().CardCount(), 0);
        }
    }
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(m_answers.m_others, 0) << "a dialog that no game asked for";
    std::cout << "frame soak: " << kGames << " games, " << clicks << " clicks, "
              << m_answers.m_names << " names entered\n";
    const auto windows = [] {
        return std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    };
    WaitFor([&] { return windows() == windowsBefore; });
    int shown = 0;
    std::vector<wxString> strays;
    for (wxWindow* window : windows()) {
        shown += window->IsShown() ? 1 : 0;
        if (std::find(windowsBefore.begin(), windowsBefore.end(), window) == windowsBefore.end()) {
            strays.push_back(window->GetLabel());
        }
    }
    EXPECT_TRUE(strays.empty()) << strays.size() << " windows left behind, the first \""
                                << strays.front() << "\"";
    EXPECT_EQ(windows().size(), windowsBefore.size()) << "a window of the main one went missing";
    EXPECT_EQ(shown, 1) << "only the main window shows";
}

}  // namespace
