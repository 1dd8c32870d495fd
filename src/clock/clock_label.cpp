// The game clock's label.
#include "clock/clock_label.h"

#include "core/format_time.h"

ClockLabel::ClockLabel(wxWindow* parent, const quarvelo::GameClock& clock)
    : wxStaticText(parent, wxID_ANY, "time\n0", wxDefaultPosition, wxDefaultSize,
                   wxALIGN_CENTRE | wxST_NO_AUTORESIZE),
      m_clock(clock),
      m_timer(this) {
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Notify(); });
}

void ClockLabel::StartTicking() {
    m_timer.Start(100, wxTIMER_CONTINUOUS);
}

void ClockLabel::Notify() {
    if (m_clock.IsRunning()) {
        SetLabel("time\n" + quarvelo::FormatTime(m_clock.ElapsedMs()));
    } else {
        SetLabel("time\n0");
    }
}
