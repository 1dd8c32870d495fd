// Event-loop helpers for GUI tests.
#include "support/gui_test.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/radiobox.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>

// X's headers define None and Bool, names GoogleTest uses: they come last.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace quarvelo::test {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    wxStopWatch watch;
    while (!condition()) {
        if (watch.Time() > timeoutMs) {
            return false;
        }
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    return true;
}

bool WaitFor(const std::string& what, const std::function<bool()>& condition, int timeoutMs) {
    if (WaitFor(condition, timeoutMs)) {
        return true;
    }
    ADD_FAILURE() << "waited " << timeoutMs << " ms in vain for " << what;
    return false;
}

void PumpEvents(int ms) {
    wxStopWatch watch;
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (watch.Time() < ms);
}

void Settle() {
    GdkDisplay* display = gdk_display_get_default();
    // Handling one event can ask for more (an expose for a map): round trips
    // until one brings nothing new. Bounded, as a window that repaints
    // itself on every event would never let it end.
    for (int round = 0; round < 20; ++round) {
        if (display) {
            gdk_display_sync(display);
        }
        if (!gtk_events_pending() && !wxTheApp->HasPendingEvents()) {
            break;
        }
        wxTheApp->Yield(true);
    }
    wxTheApp->ProcessIdle();
}

void MovePointer(const wxPoint& point) {
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_X11_DISPLAY(display)) {
        // XTest speaks in the screen's pixels, GDK_SCALE of them a point.
        const int scale = gdk_window_get_scale_factor(gdk_get_default_root_window());
        Display* x = GDK_DISPLAY_XDISPLAY(display);
        XTestFakeMotionEvent(x, -1, point.x * scale, point.y * scale, CurrentTime);
        XFlush(x);
    } else {
        wxUIActionSimulator().MouseMove(point);
    }
    WaitFor("the pointer at " + std::to_string(point.x) + "," + std::to_string(point.y),
            [&] { return wxGetMousePosition() == point; });
    Settle();
}

void PressLeftButton() {
    GdkDisplay* display = gdk_display_get_default();
    if (display && GDK_IS_X11_DISPLAY(display)) {
        Display* x = GDK_DISPLAY_XDISPLAY(display);
        XTestFakeButtonEvent(x, 1, True, CurrentTime);
        XTestFakeButtonEvent(x, 1, False, CurrentTime);
        XFlush(x);
        return;
    }
    wxUIActionSimulator().MouseClick();
}

void ClickAt(const wxPoint& point) {
    MovePointer(point);
    PressLeftButton();
    Settle();
}

void ClickCentreOf(wxWindow* window) {
    // A window that has just been shown takes input once it is mapped and
    // placed.
    Settle();
    const wxRect rect = window->GetScreenRect();
    ClickAt(wxPoint(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2));
}

wxPoint ChoiceCentre(wxRadioBox* box, int choice) {
    const wxRect rect = box->GetScreenRect();
    wxRect found;
    for (int y = rect.y; y < rect.GetBottom(); y += 2) {
        for (int x = rect.x; x < rect.GetRight(); x += 2) {
            if (box->GetItemFromPoint(wxPoint(x, y)) == choice) {
                found = found.IsEmpty() ? wxRect(x, y, 1, 1) : found.Union(wxRect(x, y, 1, 1));
            }
        }
    }
    EXPECT_FALSE(found.IsEmpty()) << "choice " << choice << " not found";
    return wxPoint(found.x + found.width / 2, found.y + found.height / 2);
}

}  // namespace quarvelo::test
