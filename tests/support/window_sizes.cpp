// Resizing top-level windows in tests, through wx and through Xlib.
#include "support/window_sizes.h"

#include <gtest/gtest.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/gui_test.h"

// Xlib's macros (None, Bool, Status, ...) clash with wx: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace quarvelo::test {

namespace {

std::string Describe(const wxSize& size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The X window of a top-level window of this process, seen over a connection
// of its own: what the X server and a window manager see, not what GTK keeps.
class XWindowOf {
  public:
    explicit XWindowOf(const wxTopLevelWindow* window)
        : m_title(window->GetTitle().utf8_string()), m_display(XOpenDisplay(nullptr)) {
        GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
        if (m_display != nullptr && gdk != nullptr && GDK_IS_X11_WINDOW(gdk)) {
            m_window = GDK_WINDOW_XID(gdk);
        }
    }
    ~XWindowOf() {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    XWindowOf(const XWindowOf&) = delete;
    XWindowOf& operator=(const XWindowOf&) = delete;

    bool Found() const {
        EXPECT_NE(m_window, 0u) << "no X window titled \"" << m_title << "\" of this process";
        return m_window != 0;
    }

    wxSize Size() const {
        XWindowAttributes attributes{};
        if (m_window == 0 || !XGetWindowAttributes(m_display, m_window, &attributes)) {
            return wxDefaultSize;
        }
        return wxSize(attributes.width, attributes.height);
    }

    // What a window manager's frame adds to the X window's size: wx's sizes
    // take it in, the X window's do not. Nothing without a window manager.
    wxSize Frame() const {
        const Atom extents = XInternAtom(m_display, "_NET_FRAME_EXTENTS", False);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        wxSize frame(0, 0);
        if (m_window != 0 &&
            XGetWindowProperty(m_display, m_window, extents, 0, 4, False, XA_CARDINAL, &type,
                               &format, &items, &left, &data) == Success &&
            data != nullptr) {
            if (items == 4) {
                const long* sides = reinterpret_cast<const long*>(data);
                frame = wxSize(sides[0] + sides[1], sides[2] + sides[3]);
            }
            XFree(data);
        }
        return frame;
    }

    // Without a window manager the X server applies it at once; with one, it
    // is a request the window manager answers within the window's hints.
    void Resize(const wxSize& size) const {
        XResizeWindow(m_display, m_window, size.x, size.y);
        XSync(m_display, False);
    }

  private:
    std::string m_title;
    Display* m_display;
    Window m_window = 0;
};

// The sizes of the size events a window gets while it lives.
class SizeEvents {
  public:
    explicit SizeEvents(wxTopLevelWindow* window) : m_window(window) {
        m_window->Bind(wxEVT_SIZE, &SizeEvents::OnSize, this);
    }
    ~SizeEvents() { m_window->Unbind(wxEVT_SIZE, &SizeEvents::OnSize, this); }
    SizeEvents(const SizeEvents&) = delete;
    SizeEvents& operator=(const SizeEvents&) = delete;

    bool Any() const { return !m_sizes.empty(); }
    bool Seen(const wxSize& size) const {
        return std::find(m_sizes.begin(), m_sizes.end(), size) != m_sizes.end();
    }
    bool Last(const wxSize& size) const { return Any() && m_sizes.back() == size; }
    std::string Describe() const {
        return Any() ? quarvelo::test::Describe(m_sizes.back()) : std::string("none");
    }

  private:
    void OnSize(wxSizeEvent& event) {
        m_sizes.push_back(event.GetSize());
        event.Skip();
    }

    wxTopLevelWindow* m_window;
    std::vector<wxSize> m_sizes;
};

}  // namespace

wxSize AskSize(wxTopLevelWindow* window, const wxSize& size) {
    const XWindowOf x(window);
    if (!x.Found()) {
        return window->GetSize();
    }
    const SizeEvents events(window);
    window->SetSize(size);
    // wx takes the size asked for at once; the size GTK allows comes with the
    // size event, when the X window has it too.
    WaitFor("an answer to " + Describe(size),
            [&] { return events.Any() && x.Size() == window->GetSize() - x.Frame(); });
    return window->GetSize();
}

bool ForceSize(wxTopLevelWindow* window, const wxSize& size) {
    const XWindowOf x(window);
    if (!x.Found()) {
        return false;
    }
    const SizeEvents events(window);
    x.Resize(size);
    return WaitFor("the window laid out at " + Describe(size), [&] { return events.Seen(size); });
}

bool ResizeBack(wxTopLevelWindow* window, const wxSize& size) {
    const XWindowOf x(window);
    if (!x.Found()) {
        return false;
    }
    const SizeEvents events(window);
    if (window->HasFlag(wxRESIZE_BORDER)) {
        // Through GTK, whose requests reach the X server in order: one it
        // made to undo the forced size cannot come after this one. A window
        // manager's answer to an earlier request can, though, and leave the
        // window at that size: then it is asked again. A window manager may
        // also have left the earlier request unanswered, and the window where
        // it was: then nothing changes, and no size event comes.
        const bool already = window->GetSize() == size;
        window->SetSize(size);
        const bool back = WaitFor([&] {
            const bool laidOut = events.Last(size) || (already && !events.Any());
            if (laidOut && window->GetSize() == size && x.Size() == size - x.Frame()) {
                return true;
            }
            const wxSize now = window->GetSize();
            if (events.Any() && now != size && x.Size() == now - x.Frame()) {
                window->SetSize(size);
            }
            return false;
        });
        EXPECT_TRUE(back) << "the window is not back at " << Describe(size) << ": wx has it at "
                          << Describe(window->GetSize()) << ", the X server at "
                          << Describe(x.Size()) << " in a frame of " << Describe(x.Frame())
                          << ", and its last size event was " << events.Describe();
        return back;
    } else {
        // GTK asks for the size of a window that cannot be resized only when
        // its contents change, and never undoes a forced size of its own
        // accord: nothing races the X server here.
        x.Resize(size - x.Frame());
    }
    return WaitFor("the window back at " + Describe(size),
                   [&] { return events.Last(size) && x.Size() == size - x.Frame(); });
}

bool AwaitFrame(wxTopLevelWindow* window) {
    if (!WindowManagerRuns()) {
        return true;
    }
    const XWindowOf x(window);
    const bool framed =
        WaitFor("the window manager's frame", [&] { return x.Frame() != wxSize(0, 0); });
    Settle();
    return framed;
}

bool WindowManagerRuns() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    // A window manager that follows the desktop conventions names its own
    // check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    bool runs = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &items, &left, &data) == Success &&
        data != nullptr) {
        runs = items == 1;
        XFree(data);
    }
    XCloseDisplay(display);
    return runs;
}

bool ExpectWholeWindowAt(const wxTopLevelWindow* window, const wxRect& rect,
                         const std::string& what) {
    const bool managed = WindowManagerRuns();
    const XWindowOf x(window);
    wxRect whole;
    const bool at = WaitFor([&] {
        // Until a window manager has framed it, the window alone is not the
        // whole.
        if (managed && x.Frame() == wxSize(0, 0)) {
            return false;
        }
        GdkRectangle frame{};
        gdk_window_get_frame_extents(gtk_widget_get_window(window->GetHandle()), &frame);
        whole = wxRect(frame.x, frame.y, frame.width, frame.height);
        // The X window can be at its new size while GTK, and wx with it, is
        // still passing through another (the minimum, under a busy window
        // manager): the window stands there once all three agree.
        const bool at = rect.GetPosition() == wxDefaultPosition ? whole.GetSize() == rect.GetSize()
                                                                : whole == rect;
        return at && window->GetSize() == whole.GetSize();
    });
    EXPECT_TRUE(at) << what << " stands at " << whole.x << "," << whole.y << " as "
                    << Describe(whole.GetSize()) << " instead of " << rect.x << "," << rect.y
                    << " as " << Describe(rect.GetSize());
    return at;
}

void ExpectChildrenWhole(const wxTopLevelWindow* window, const wxWindow* except) {
    const wxRect client(window->GetClientSize());
    for (const wxWindow* child : window->GetChildren()) {
        if (child == except || child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        const wxRect rect = child->GetRect();
        const wxSize minimum = child->GetEffectiveMinSize();
        EXPECT_TRUE(client.Contains(rect))
            << child->GetLabel() << " at " << rect.x << "," << rect.y << " " << rect.width << "x"
            << rect.height << " in " << client.width << "x" << client.height;
        EXPECT_GE(rect.width, minimum.x) << child->GetLabel();
        EXPECT_GE(rect.height, minimum.y) << child->GetLabel();
    }
}

}  // namespace quarvelo::test
