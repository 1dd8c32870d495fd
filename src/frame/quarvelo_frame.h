// QuarveloFrame: the main window. It owns the game session, the hall of fame
// the game keeps and the windows that show them (table, deck, clock,
// counters; the hall-of-fame dialog while it is open), turns menu commands,
// buttons, timer ticks and the table's clicks into session calls, and shows
// what each call returns: labels, sounds, repaints, the report.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

#include "core/game_session.h"
#include "frame/entropy_seed.h"
#include "frame/hall_of_fame_keeper.h"
#include "sound/sound_player.h"

class HallOfFameDialog;
class DeckLabel;
class TableWindow;
class ClockLabel;
class wxStaticText;

// The fixed identifiers of the main window's controls and menu items. The
// View menu's style items take theirs (10, 11, 12, 16) from the card styles'
// table.
enum QuarveloId {
    ID_REVEAL = 1,
    ID_RESTART_GAME = 2,
    ID_END_GAME = 3,
    ID_NEW_GAME = 4,
    ID_EXIT = 5,
    ID_HALL_OF_FAME = 6,
    ID_HOW_TO_PLAY = 7,
    ID_TOGGLE_SOUND = 13,
    ID_TOGGLE_WAIT = 14,
    ID_CREDITS = 15,
    ID_COLOUR_SAFE = 17,
};

class QuarveloFrame : public wxFrame {
  public:
    // `random` deals the cards and `now` times the game; tests pin them. The
    // program's random source is seeded once, from the system's entropy,
    // when its main window is made.
    explicit QuarveloFrame(
        quarvelo::Deck::RandomSource random = quarvelo::Deck::SeededSource(quarvelo::EntropySeed()),
        quarvelo::TimeSource now = quarvelo::SteadyClockMs);
    ~QuarveloFrame() override;

    const quarvelo::GameSession& Session() const { return m_session; }
    TableWindow* GetTableWindow() const { return m_tableWindow; }
    DeckLabel* GetDeckLabel() const { return m_deckLabel; }
    ClockLabel* GetClockLabel() const { return m_clockLabel; }
    const quarvelo::HallOfFame& Records() const { return m_hallOfFame.Records(); }
    wxStaticText* VekLabel() const { return m_vekLabel; }
    wxStaticText* AcquiredLabel() const { return m_acquiredLabel; }
    bool PlaySoundOn() const { return m_playSound; }
    quarvelo::SoundPlayer& Sound() { return m_sound; }

    // Starts a game of the setting, as "Play!" in the new-game dialog does.
    void StartGame(int attributes, int variants);

  private:
    void CreateControls();
    // Shows what a session call did, in the order a player sees it: labels,
    // sounds, the report, then the repaint; and tells a screen reader, after
    // `heading` if there is one.
    void ShowOutcome(const quarvelo::Outcome& outcome, const std::string& heading = {});
    void ShowCounts();
    void ShowReport(const quarvelo::GameResult& result);
    // Shows the hall of fame at the table of the setting, modally; while it
    // is open already (a game can end under it) it shows that table there.
    void ShowHallOfFame(int attributes, int variants);
    // Keeps the pause timer in step with the session's pending pause.
    void SchedulePause();
    // Ends a running game with its report, or empties the table.
    void EndGame();
    void Play(const char* sound);

    void OnCardClicked(wxCommandEvent& event);
    void OnPauseTimer(wxTimerEvent& event);
    void OnReveal(wxCommandEvent& event);
    void OnRestartGame(wxCommandEvent& event);
    void OnEndGame(wxCommandEvent& event);
    void OnNewGame(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnHallOfFame(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHowToPlay(wxCommandEvent& event);
    void OnCredits(wxCommandEvent& event);
    void OnStyle(wxCommandEvent& event);
    void OnColourSafe(wxCommandEvent& event);
    void OnToggleSound(wxCommandEvent& event);
    void OnToggleWait(wxCommandEvent& event);

    HallOfFameKeeper m_hallOfFame;
    quarvelo::GameSession m_session;
    wxTimer m_pauseTimer;
    bool m_playSound = true;
    quarvelo::SoundPlayer m_sound;

    // The hall-of-fame dialog while it is open, and where it opens: where
    // the player left it last, for as long as the program runs.
    HallOfFameDialog* m_hallOfFameDialog = nullptr;
    wxPoint m_hallOfFamePosition{120, 120};
    ClockLabel* m_clockLabel = nullptr;
    TableWindow* m_tableWindow = nullptr;
    DeckLabel* m_deckLabel = nullptr;
    wxStaticText* m_vekLabel = nullptr;
    wxStaticText* m_acquiredLabel = nullptr;
};
