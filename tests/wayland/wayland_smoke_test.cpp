// The real main window on a Wayland display (scripts/with-wayland.sh gives
// the test command one): a short game played with the player's keys, from
// dealing to Ctrl-X. X's way of faking input (XTest) does not exist there, so
// the keys are GDK key events handed to GTK as the compositor's would be;
// they go through GTK's own accelerators, default buttons and dialogs. The
// test's CMake fails it on any word from GTK, GDK or GLib in its output,
// from GTK's start to the program's end.
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkwayland.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <functional>

#include "app/destroyed_from_outside.h"
#include "cardfaces/card_styles.h"
#include "clock/clock_label.h"
#include "dialogs/hall_of_fame_dialog.h"
#include "dialogs/new_game_dialog.h"
#include "frame/frame_fixture.h"

namespace {

using quarvelo::test::WaitFor;

// Mapped on the display: on Wayland, the surface has been committed.
bool Mapped(wxWindow* window) {
    return gtk_widget_get_mapped(window->GetHandle());
}

bool OnWayland(wxWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    return gdkWindow != nullptr && GDK_IS_WAYLAND_WINDOW(gdkWindow);
}

// Presses and releases `keyval` with `modifiers` held, in `window`, as the
// compositor's key events reach GTK.
void PressKey(wxWindow* window, guint keyval, GdkModifierType modifiers = GdkModifierType(0)) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    GdkDisplay* display = gdk_window_get_display(gdkWindow);
    // Accelerators are matched on the hardware key, through the keymap.
    GdkKeymapKey* keys = nullptr;
    gint keyCount = 0;
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval,
                                                  &keys, &keyCount))
        << "no key gives " << gdk_keyval_name(keyval);
    const guint16 keycode = static_cast<guint16>(keys[0].keycode);
    const guint8 group = static_cast<guint8>(keys[0].group);
    g_free(keys);
    for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(gdkWindow));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.state = modifiers;
        event->key.keyval = keyval;
        event->key.hardware_keycode = keycode;
        event->key.group = group;
        gdk_event_set_device(event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
        gtk_main_do_event(event);
        gdk_event_free(event);
    }
}

// Acts on the first dialog of type Dialog once it is mapped, from the event
// loop that runs while it is modal. A dialog that does not show, or does not
// end after the act, within 10 s fails the test and is ended, so the test
// cannot hang on it.
template <typename Dialog>
class WhenShown {
  public:
    explicit WhenShown(std::function<void(Dialog*)> act) : m_act(std::move(act)) {
        wxTheApp->Bind(wxEVT_IDLE, &WhenShown::OnIdle, this);
    }
    ~WhenShown() { wxTheApp->Unbind(wxEVT_IDLE, &WhenShown::OnIdle, this); }
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    bool Acted() const { return m_acted; }

  private:
    void OnIdle(wxIdleEvent& event) {
        event.Skip();
        if (m_gaveUp) {
            return;
        }
        if (!m_acted) {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<Dialog*>(window);
                if (dialog != nullptr && dialog->IsModal() && Mapped(dialog)) {
                    m_acted = true;
                    m_dialog = dialog;
                    m_clock.Start();
                    EXPECT_TRUE(OnWayland(dialog)) << "the dialog is not a Wayland window";
                    m_act(dialog);
                    break;
                }
            }
        }
        const bool waiting = m_acted ? m_dialog && m_dialog->IsModal() : true;
        if (!waiting) {
            return;
        }
        if (m_clock.Time() > 10000) {
            m_gaveUp = true;
            ADD_FAILURE() << (m_acted ? "the dialog was still open 10 s after the key"
                                      : "the dialog did not show within 10 s");
            for (wxWindow* window : wxTopLevelWindows) {
                if (auto* modal = dynamic_cast<wxDialog*>(window); modal && modal->IsModal()) {
                    modal->EndModal(wxID_CANCEL);
                }
            }
            return;
        }
        event.RequestMore();
    }

    std::function<void(Dialog*)> m_act;
    wxStopWatch m_clock;
    wxWeakRef<wxDialog> m_dialog;
    bool m_acted = false;
    bool m_gaveUp = false;
};

// The main window made and watched as the program makes it: its windows
// closed when destroyed from outside (a no-op on Wayland).
class WaylandSmokeTest : public FrameTest {
  protected:
    void CreateFrame() override {
        quarvelo::CloseWindowsDestroyedFromOutside();
        FrameTest::CreateFrame();
    }
};

TEST_F(WaylandSmokeTest, PlaysFromDealToCtrlXWithTheKeys) {
    ASSERT_TRUE(GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default()))
        << "GDK's display is not a Wayland one: run under scripts/with-wayland.sh with "
           "GDK_BACKEND=wayland";
    ASSERT_TRUE(WaitFor("the main window mapped", [this] { return Mapped(m_frame); }));
    ASSERT_TRUE(OnWayland(m_frame));

    {
        WhenShown<NewGameDialog> play(
            [](NewGameDialog* dialog) { PressKey(dialog, GDK_KEY_Return); });
        PressKey(m_frame, GDK_KEY_n, GDK_CONTROL_MASK);
        EXPECT_TRUE(play.Acted()) << "Ctrl-N showed no new-game dialog";
    }
    EXPECT_GT(Model().CardCount(), 0) << "Return in the new-game dialog dealt no cards";
    EXPECT_TRUE(m_frame->GetClockLabel()->IsRunning());

    const quarvelo::CardStyleInfo& flowers =
        quarvelo::kCardStyles[static_cast<int>(quarvelo::CardStyle::Flowers)];
    PressKey(m_frame, GDK_KEY_f, GDK_CONTROL_MASK);
    EXPECT_EQ(m_frame->GetTableWindow()->Style(), flowers.style) << "Ctrl-F";
    EXPECT_TRUE(m_frame->GetMenuBar()->IsChecked(flowers.menuId));

    {
        WhenShown<HallOfFameDialog> close(
            [](HallOfFameDialog* dialog) { PressKey(dialog, GDK_KEY_Escape); });
        PressKey(m_frame, GDK_KEY_h, GDK_CONTROL_MASK);
        EXPECT_TRUE(close.Acted()) << "Ctrl-H showed no hall of fame";
    }

    const wxWeakRef<wxWindow> frame(m_frame);
    PressKey(m_frame, GDK_KEY_x, GDK_CONTROL_MASK);
    ASSERT_TRUE(WaitFor("the main window gone after Ctrl-X", [&] { return !frame; }));
    m_frame = nullptr;
    // With its last window gone the program's event loop ends: nothing is
    // left open.
    EXPECT_TRUE(wxTopLevelWindows.empty());
}

}  // namespace
