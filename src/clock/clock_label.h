// ClockLabel: the game clock as the main window shows it, a two-line label
// rewritten on every tick of its own 100 ms timer from the session's clock.
#pragma once

#include <wx/stattext.h>
#include <wx/timer.h>

#include "core/game_session.h"

class ClockLabel : public wxStaticText {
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

  private:
    const quarvelo::GameClock& m_clock;
    // The label cannot also be a wxTimer, so it owns one.
    wxTimer m_timer;
};
