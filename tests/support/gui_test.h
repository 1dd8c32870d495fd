// Helpers for tests that drive real windows: waiting on the event loop.
#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>

class wxRadioBox;
class wxWindow;

namespace quarvelo::test {

// How long a test waits for what it expects before it fails. Generous: a
// passing test never waits it out, and the sanitizer build on a loaded
// machine, beside another test, is many times slower than a player's. A
// shorter bound is for waits that are meant to run out ("nothing more
// happens").
constexpr int kPatienceMs = 30000;

// Runs the event loop until `condition` holds or `timeoutMs` passes; returns
// whether it held. Tests assert on the result with a message naming `what`.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kPatienceMs);
// The same, failing the test with `what` in the message when time runs out.
bool WaitFor(const std::string& what, const std::function<bool()>& condition,
             int timeoutMs = kPatienceMs);

// Dispatches pending events for about `ms` milliseconds (for letting a
// repaint or a simulated input arrive when there is nothing to poll).
void PumpEvents(int ms = 50);

// Waits until the display server has done everything asked of it so far and
// every event that came of it, and of those, has been handled: after a
// window is shown, moved or destroyed. A paint that GTK's frame clock has
// still to begin is not waited for; wait for what it shows instead.
void Settle();

// Moves the real mouse to a screen point and returns once it is there.
void MovePointer(const wxPoint& point);

// Presses and releases the real mouse's left button where the pointer is.
// On X, this and MovePointer are XTest's fake input, as wxUIActionSimulator's,
// without the simulator's pause after each step (which made a game of clicks
// take seconds); the caller waits for what it expects of the click.
void PressLeftButton();

// Moves the real mouse to a screen point and clicks there; returns once the
// click has been handled.
void ClickAt(const wxPoint& point);

// Clicks the middle of a window (a button, say) with the real mouse.
void ClickCentreOf(wxWindow* window);

// The centre of a radio box's choice on the screen, found by asking the box
// which choice lies under each point.
wxPoint ChoiceCentre(wxRadioBox* box, int choice);

}  // namespace quarvelo::test
