// The game clock.
#include "clock/watch.h"

#include "core/format_time.h"

// Starting or stopping the game only changes state; the text follows at the next tick, once
// StartTicking has run.
Watch::Watch(wxWindow* parent)
    : wxStaticText(parent, wxID_ANY, "time\n0", wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE),
      m_timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Notify(); });
}

void Watch::StartTicking() {
    m_timer.Start(100, wxTIMER_CONTINUOUS);
}

void Watch::Start() {
    m_running = true;
    m_stopWatch.Start(0);
}

void Watch::Stop() {
    // The stopwatch itself runs on and only the flag makes ElapsedMs return 0, so a game's final
    // time must be read before this.
    m_running = false;
}

int Watch::ElapsedMs() const {
    return m_running ? static_cast<int>(m_stopWatch.Time()) : 0;
}

void Watch::Notify() {
    if (m_running) {
        SetLabel("time\n" + quarvelo::FormatTime(static_cast<int>(m_stopWatch.Time())));
    } else {
        SetLabel("time\n0");
    }
}
