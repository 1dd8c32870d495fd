// Pause: waits a while with the event loop running, then goes on with what
// was left to do. A one-shot timer carries the rest, so painting, the clock
// and commands run during the pause, and a pause dies with the window that
// owns it: nothing runs for a window that is gone.
#pragma once

#include <functional>

#include <wx/timer.h>

class Pause : private wxTimer {
  public:
    Pause() = default;
    ~Pause() override;

    // Runs `then` after `ms` milliseconds. A pause asked for while another
    // one is running anywhere in the program ends at once: `then` runs now.
    void Start(int ms, std::function<void()> then);
    // Drops the pending rest, if any.
    void Cancel();
    bool IsPending() const { return static_cast<bool>(m_then); }

    static bool AnyPending() { return s_pending > 0; }

  private:
    void Notify() override;

    std::function<void()> m_then;
    static int s_pending;
};
