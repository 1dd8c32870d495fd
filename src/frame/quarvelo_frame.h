// QuarveloFrame: the main window. It owns the table, the deck, the clock and
// the hall of fame, holds the settings and options, and runs the game: it
// deals, counts the VEKs taken, reveals, and ends games with their report.
#pragma once

#include <wx/frame.h>

#include "table/pause.h"
#include "table/tafel.h"

class Fame;
class Stapel;
class Watch;
class wxStaticText;

// The fixed identifiers of the main window's controls and menu items.
enum QuarveloId {
    ID_REVEAL = 1,
    ID_RESTART_GAME = 2,
    ID_END_GAME = 3,
    ID_NEW_GAME = 4,
    ID_EXIT = 5,
    ID_HALL_OF_FAME = 6,
    ID_HOW_TO_PLAY = 7,
    ID_STYLE_CLASSICAL = 10,
    ID_STYLE_BASIC = 11,
    ID_STYLE_FLOWERS = 12,
    ID_TOGGLE_SOUND = 13,
    ID_TOGGLE_WAIT = 14,
    ID_CREDITS = 15,
    ID_STYLE_FACES = 16,
};

class QuarveloFrame : public wxFrame, public TafelHost {
  public:
    QuarveloFrame();

    // TafelHost
    void ShowVekCount(const std::string& text) override;
    void OnVekTaken() override;
    bool PlaySoundOn() const override { return m_playSound; }
    bool WaitAfterVek() const override { return m_waitAfterVek; }
    bool IsWaiting() const override { return m_waiting; }
    void SetWaiting(bool waiting) override { m_waiting = waiting; }

    // The game commands, also called directly by tests.
    void OnReveal(wxCommandEvent& event);
    void OnRestartGame(wxCommandEvent& event);
    void OnEndGame(wxCommandEvent& event);
    void OnNewGame(wxCommandEvent& event);

    // A reveal is on show, waiting to take its VEK away.
    bool RevealPending() const { return m_revealPause.IsPending(); }

    wxStaticText* m_vekLabel = nullptr;
    bool m_playSound = true;
    bool m_waitAfterVek = true;
    bool m_waiting = false;
    Tafel* m_tafel = nullptr;
    Stapel* m_stapel = nullptr;
    Watch* m_watch = nullptr;
    Fame* m_fame = nullptr;
    wxStaticText* m_acquiredLabel = nullptr;
    int m_acquired = 0;
    int m_attributes = 4;
    int m_variants = 3;
    bool m_revealed = false;

  private:
    void CreateControls();
    void DealCards();
    void StartGame();
    void GameFinished();
    void Play(const char* sound) const;

    void OnExit(wxCommandEvent& event);
    void OnHallOfFame(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHowToPlay(wxCommandEvent& event);
    void OnCredits(wxCommandEvent& event);
    void OnStyleClassical(wxCommandEvent& event);
    void OnStyleBasic(wxCommandEvent& event);
    void OnStyleFlowers(wxCommandEvent& event);
    void OnStyleFaces(wxCommandEvent& event);
    void SetStyle(int style);
    void OnToggleSound(wxCommandEvent& event);
    void OnToggleWait(wxCommandEvent& event);

    Pause m_revealPause;
};
