// ClockLabel: the game clock as the main window shows it, a two-line label
// rewritten on every tick of its own 100 ms timer from the session's clock.
// It draws its text as GTK draws a centred label, but keeps it from a screen
// reader's bus, where a label would announce each of its ten changes a
// second: a screen reader reads the time from the clock's name, which
// changes once a second.
#pragma once

#include <wx/control.h>
#include <wx/timer.h>

#include "core/game_session.h"

class ClockLabel : public wxControl {
  public:
    // Shows `clock`, which must outlive the label.
    ClockLabel(wxWindow* parent, const quarvelo::GameClock& clock);

    // Starts the ticks (every 100 ms, for the life of the clock).
    void StartTicking();
    bool IsRunning() const { return m_clock.IsRunning(); }
    // Milliseconds of the running game; 0 while stopped.
    int ElapsedMs() const { return m_clock.ElapsedMs(); }
    // One tick: "time\n0" while stopped, "time\n" and the time while running.
    void Notify();
    // The text shown, and the name a screen reader reads.
    void SetLabel(const wxString& label) override;
    // What a screen reader reads: "time: 1:08", to the second.
    wxString SpokenName() const { return m_spokenName; }

    bool AcceptsFocus() const override { return false; }

  protected:
    wxSize DoGetBestSize() const override;

  private:
    void OnPaint(wxPaintEvent& event);

    const quarvelo::GameClock& m_clock;
    // The label cannot also be a wxTimer, so it owns one.
    wxTimer m_timer;
    wxString m_spokenName;
};
