// Top-level windows of another process, through Xlib.
#include "x_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace quarvelo::test {

// Finds another process's visible window by pid and title, and focuses, destroys or politely
// closes it over its own X connection. Without a display the atoms stay None and Find returns 0.
// The other public calls use the display unchecked, so they need a window that Find returned as
// nonzero.
XWindows::XWindows()
    : m_display(XOpenDisplay(nullptr)),
      m_pidAtom(m_display ? XInternAtom(m_display, "_NET_WM_PID", False) : None),
      m_protocolsAtom(m_display ? XInternAtom(m_display, "WM_PROTOCOLS", False) : None),
      m_deleteAtom(m_display ? XInternAtom(m_display, "WM_DELETE_WINDOW", False) : None) {}

XWindows::~XWindows() {
    if (m_display) {
        XCloseDisplay(m_display);
    }
}

unsigned long XWindows::Find(pid_t pid, const std::string& title) {
    return m_display ? FindUnder(DefaultRootWindow(m_display), pid, title) : 0;
}

unsigned long XWindows::FindUnder(unsigned long parent, pid_t pid, const std::string& title) {
    Window root = 0, itsParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = None;
    if (!XQueryTree(m_display, parent, &root, &itsParent, &children, &count)) {
        return None;
    }
    // Without a window manager the top-level windows are the root's
    // children; a window manager puts each into a frame of its own.
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes attributes;
        // Only a window that is mapped, with all its ancestors mapped, is viewable, so a hidden
        // one counts as not found.
        if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
            attributes.map_state != IsViewable) {
            continue;
        }
        if (WindowPid(children[i]) == pid && WindowTitle(children[i]) == title) {
            // The search goes just two levels deep: root, frame, client window is found, but
            // anything nested further is not, since this recursion happens only from the root.
            found = children[i];
        } else if (parent == DefaultRootWindow(m_display)) {
            found = FindUnder(children[i], pid, title);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

void XWindows::Focus(unsigned long window) {
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    // Waits until the server has handled the focus change, so keys that TypeInto sends next come
    // after it.
    XSync(m_display, False);
}

void XWindows::Destroy(unsigned long window) {
    XDestroyWindow(m_display, window);
    XSync(m_display, False);
}

// Sends the WM_DELETE_WINDOW message a window manager sends for its close button. The program
// decides how to respond, whereas Destroy removes the window without asking.
void XWindows::AskToClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_protocolsAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(m_deleteAtom);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XSync(m_display, False);
}

long XWindows::WindowPid(unsigned long window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Stays -1 if the property is absent or has another format, and so matches no real process.
    long pid = -1;
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (format == 32 && count == 1) {
            // Xlib returns format 32 items as C longs, even where a long has 64 bits, so reading
            // an int array here would be wrong.
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// A window without a name gives an empty title.
std::string XWindows::WindowTitle(unsigned long window) {
    char* name = nullptr;
    std::string title;
    if (XFetchName(m_display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

}  // namespace quarvelo::test
