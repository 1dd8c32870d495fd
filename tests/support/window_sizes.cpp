// Resizing top-level windows in tests, through wx and through Xlib.
#include "support/window_sizes.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/event.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/gui_test.h"

// Xlib's macros (None, Bool, Status, ...) clash with wx: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quarvelo::test {

namespace {

std::string Describe(const wxSize& size) {
    return std::to_string(size.x) + "x" + std::to_string(size.y);
}

// The X window of a top-level window of this process, found among the root
// window's children by its title and the process id GTK puts on it, over a
// connection of its own.
class XWindowOf {
  public:
    explicit XWindowOf(const wxTopLevelWindow* window)
        : m_title(window->GetTitle().utf8_string()), m_display(XOpenDisplay(nullptr)) {
        if (m_display != nullptr) {
            m_window = Find();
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

    // The X server applies it at once: no window manager stands between.
    void Resize(const wxSize& size) const {
        XResizeWindow(m_display, m_window, size.x, size.y);
        XSync(m_display, False);
    }

  private:
    Window Find() const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children,
                        &count)) {
            return 0;
        }
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        Window found = 0;
        for (unsigned i = 0; i < count && found == 0; ++i) {
            char* name = nullptr;
            if (!XFetchName(m_display, children[i], &name) || name == nullptr) {
                continue;
            }
            const bool titled = m_title == name;
            XFree(name);
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long left = 0;
            unsigned char* data = nullptr;
            if (titled &&
                XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type,
                                   &format, &items, &left, &data) == Success &&
                data != nullptr) {
                if (items == 1 && *reinterpret_cast<const long*>(data) == ::getpid()) {
                    found = children[i];
                }
                XFree(data);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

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
            [&] { return events.Any() && x.Size() == window->GetSize(); });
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
        // made to undo the forced size cannot come after this one.
        window->SetSize(size);
    } else {
        // GTK asks for the size of a window that cannot be resized only when
        // its contents change, and never undoes a forced size of its own
        // accord: nothing races the X server here.
        x.Resize(size);
    }
    return WaitFor("the window back at " + Describe(size),
                   [&] { return events.Last(size) && x.Size() == size; });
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
