// CloseOnSignal: SIGTERM and SIGINT close the program the way the Exit
// command does, through the event loop, even while a modal dialog is open.
#pragma once

#include <memory>

namespace quarvelo {

class CloseOnSignal {
  public:
    // From now on SIGTERM and SIGINT are handled in the event loop: every
    // open modal dialog is ended as if cancelled, innermost first, no new one
    // is shown, and then the top-level windows close as Exit closes the main
    // window. Make it once the main window exists; until then the signals
    // end the program at once, which is safe because start-up writes nothing.
    CloseOnSignal();
    // Puts the signals' default actions back.
    ~CloseOnSignal();
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;

  private:
    class Closer;
    std::unique_ptr<Closer> m_closer;
};

}  // namespace quarvelo
