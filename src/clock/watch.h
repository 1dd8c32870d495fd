// Watch: the game clock, a two-line label rewritten on every tick of its own
// 100 ms timer, and the stopwatch that times the game.
#pragma once

#include <wx/stattext.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>

class Watch : public wxStaticText {
  public:
    explicit Watch(wxWindow* parent);

    // Starts the ticks (every 100 ms, for the life of the clock).
    void StartTicking();
    // Starts timing a game at 0; a running clock starts again.
    void Start();
    void Stop();
    // Milliseconds since Start; 0 while stopped.
    int ElapsedMs() const;
    // One tick: "time\n0" while stopped, "time\n" and the time while running.
    void Notify();

    bool m_running = false;

  private:
    wxStopWatch m_stopWatch;
    // The label cannot also be a wxTimer, so it owns one.
    wxTimer m_timer;
};
