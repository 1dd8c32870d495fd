// Every window of the game on a small screen: run on a display of its own
// (854x480 with large text, say; see this folder's CMakeLists.txt), the main
// window, the new-game dialog, the hall of fame, the help window, the name
// prompt and the message boxes each lie wholly inside the work area, every
// control of theirs can be seen, if need be by scrolling to it, and Tab
// reaches each one and shows it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/textdlg.h>

#include <wx/uiaction.h>

#include <functional>
#include <set>
#include <string>

#include "dialogs/help_window.h"
#include "dialogs/name_prompt.h"
#include "frame/frame_fixture.h"

namespace {

using quarvelo::test::PumpEvents;
using quarvelo::test::WaitFor;

std::string Describe(const wxRect& rect) {
    return std::to_string(rect.width) + "x" + std::to_string(rect.height) + " at " +
           std::to_string(rect.x) + "," + std::to_string(rect.y);
}

wxRect WorkArea(const wxWindow* window) {
    return wxDisplay(window).GetClientArea();
}

void ExpectOnScreen(const wxTopLevelWindow* window) {
    const wxRect area = WorkArea(window);
    EXPECT_TRUE(area.Contains(window->GetScreenRect()))
        << window->GetTitle() << " is " << Describe(window->GetScreenRect()) << " on "
        << Describe(area);
}

// The control can be seen: it and every window around it lie inside the
// client area of the window they are in, at no less than their minimum size;
// inside a scrolled window, they lie where it scrolls to: from its start up to
// as far as it scrolls.
void ExpectReachable(wxWindow* control) {
    SCOPED_TRACE(testing::Message() << control->GetClassInfo()->GetClassName() << " \""
                                    << control->GetLabel() << "\"");
    for (wxWindow* window = control; !window->IsTopLevel(); window = window->GetParent()) {
        wxWindow* parent = window->GetParent();
        const wxSize minimum = window->GetEffectiveMinSize();
        wxRect rect = window->GetRect();
        EXPECT_GE(rect.width, minimum.x) << window->GetLabel();
        EXPECT_GE(rect.height, minimum.y) << window->GetLabel();
        wxRect visible(parent->GetClientSize());
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(parent)) {
            rect.SetPosition(scrolled->CalcUnscrolledPosition(rect.GetPosition()));
            const wxPoint start = scrolled->GetViewStart();
            scrolled->Scroll(1 << 20, 1 << 20);
            visible.SetBottomRight(scrolled->CalcUnscrolledPosition(visible.GetBottomRight()));
            scrolled->Scroll(start);
        }
        EXPECT_TRUE(visible.Contains(rect))
            << window->GetLabel() << " is " << Describe(rect) << " in " << Describe(visible);
    }
}

void ExpectAllReachable(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown()) {
            continue;
        }
        if (dynamic_cast<wxScrolledWindow*>(child) == nullptr) {
            ExpectReachable(child);
        }
        ExpectAllReachable(child);
    }
}

// The controls of `window` a player can give the keyboard to.
void CollectFocusable(wxWindow* window, std::set<wxWindow*>& found) {
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled()) {
            continue;
        }
        // A box that takes the keyboard only for a child of its own is not a
        // control: the child is.
        if (child->AcceptsFocusFromKeyboard() && child->AcceptsFocus() &&
            dynamic_cast<wxScrolledWindow*>(child) == nullptr) {
            found.insert(child);
        }
        CollectFocusable(child, found);
    }
}

// Where `control` lies outside a window around it, as they show on the
// screen; empty where it shows whole.
std::string WhereHidden(const wxWindow* control) {
    const wxRect rect = control->GetScreenRect();
    for (const wxWindow* around = control->GetParent(); around != nullptr;
         around = around->IsTopLevel() ? nullptr : around->GetParent()) {
        const wxRect visible(around->ClientToScreen(wxPoint(0, 0)), around->GetClientSize());
        if (!visible.Contains(rect)) {
            return Describe(rect) + ", outside " + Describe(visible);
        }
    }
    return {};
}

// Tab goes round every control that takes the keyboard, and shows each on the
// screen as it gets it: a scrolled area scrolls it into view.
void ExpectTabReachesEveryControl(wxTopLevelWindow* window) {
    std::set<wxWindow*> focusable;
    CollectFocusable(window, focusable);
    window->Raise();
    ASSERT_TRUE(WaitFor("the window given the keyboard", [&] { return window->IsActive(); }));
    wxUIActionSimulator keyboard;
    std::set<wxWindow*> reached;
    for (std::size_t press = 0; press < 2 * focusable.size() + 2 && reached != focusable; ++press) {
        // GTK's focus, which moves within a radio box too, where the focus
        // is on another choice than the one selected.
        const auto focused = [&] { return gtk_window_get_focus(GTK_WINDOW(window->GetHandle())); };
        GtkWidget* before = focused();
        keyboard.Char(WXK_TAB);
        if (!WaitFor("Tab to move the keyboard on", [&] { return focused() != before; })) {
            break;
        }
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == nullptr || focusable.count(focus) == 0) {
            continue;
        }
        reached.insert(focus);
        EXPECT_TRUE(WaitFor([&] { return WhereHidden(focus).empty(); }))
            << focus->GetClassInfo()->GetClassName() << " \"" << focus->GetLabel()
            << "\" has the keyboard at " << WhereHidden(focus);
    }
    EXPECT_EQ(reached.size(), focusable.size())
        << window->GetTitle() << ": Tab reaches " << reached.size() << " of " << focusable.size()
        << " controls";
    testing::Test::RecordProperty(
        "tab", std::to_string(reached.size()) + " of " + std::to_string(focusable.size()));
}

void ExpectWholeWindowUsable(wxTopLevelWindow* window) {
    testing::Test::RecordProperty("geometry", Describe(window->GetScreenRect()));
    ExpectOnScreen(window);
    ExpectAllReachable(window);
    // Scrolling only where the screen is too small for the window.
    const wxRect area = WorkArea(window);
    const wxSize size = window->GetSize();
    for (wxWindow* child : window->GetChildren()) {
        if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(child)) {
            const wxSize inside = scrolled->GetVirtualSize();
            const wxSize shown = scrolled->GetClientSize();
            EXPECT_TRUE(inside.x <= shown.x || size.x == area.width)
                << window->GetTitle() << " scrolls across at " << size.x << " wide";
            EXPECT_TRUE(inside.y <= shown.y || size.y == area.height)
                << window->GetTitle() << " scrolls down at " << size.y << " high";
        }
    }
    ExpectTabReachesEveryControl(window);
}

template <typename Window>
Window* ShownWindow() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<Window*>(window); found && found->IsShownOnScreen()) {
            return found;
        }
    }
    return nullptr;
}

// A modal dialog the main window opens: `open` opens it, and once it is on the
// screen `check` runs on it and the dialog is closed.
template <typename Dialog>
void CheckModal(wxWindow* main, const std::function<void()>& open,
                const std::function<void(Dialog*)>& check) {
    bool checked = false;
    main->CallAfter([&] {
        Dialog* dialog = nullptr;
        EXPECT_TRUE(WaitFor("the dialog shown", [&] { return (dialog = ShownWindow<Dialog>()); }));
        if (dialog != nullptr) {
            PumpEvents(50);
            check(dialog);
            dialog->EndModal(wxID_CANCEL);
        }
        checked = true;
    });
    open();
    EXPECT_TRUE(checked);
}

// A message box the main window shows lies inside the work area: GTK's own,
// or, for a text too tall for the screen, the game's scrolled one, usable as
// every dialog is.
void CheckMessageBox(wxWindow* main, const std::string& title, const std::function<void()>& open) {
    bool checked = false;
    main->CallAfter([&] {
        GtkWindow* box = nullptr;
        wxDialog* scrolled = nullptr;
        const auto find = [&] {
            for (wxWindow* window : wxTopLevelWindows) {
                auto* dialog = dynamic_cast<wxDialog*>(window);
                if (dialog != nullptr && dynamic_cast<wxMessageDialog*>(dialog) == nullptr &&
                    dialog->IsShownOnScreen() && dialog->GetTitle() == title) {
                    scrolled = dialog;
                }
            }
            GList* windows = gtk_window_list_toplevels();
            for (GList* item = windows; item != nullptr; item = item->next) {
                auto* window = GTK_WINDOW(item->data);
                const char* shown = gtk_window_get_title(window);
                if (GTK_IS_MESSAGE_DIALOG(window) && shown != nullptr && title == shown &&
                    gtk_widget_get_mapped(GTK_WIDGET(window))) {
                    box = window;
                }
            }
            g_list_free(windows);
            return box != nullptr || scrolled != nullptr;
        };
        EXPECT_TRUE(WaitFor("the message box \"" + title + "\" shown", find));
        const std::string name = title.substr(title.rfind(' ') + 1);
        if (scrolled != nullptr) {
            PumpEvents(50);
            testing::Test::RecordProperty(name, "scrolls, " + Describe(scrolled->GetScreenRect()));
            ExpectWholeWindowUsable(scrolled);
            scrolled->EndModal(wxID_OK);
        } else if (box != nullptr) {
            PumpEvents(50);
            GdkRectangle frame{};
            gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(box)), &frame);
            const wxRect rect(frame.x, frame.y, frame.width, frame.height);
            testing::Test::RecordProperty(name, Describe(rect));
            const wxRect area = WorkArea(main);
            EXPECT_TRUE(area.Contains(rect))
                << title << " is " << Describe(rect) << " on " << Describe(area);
            gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
        }
        checked = true;
    });
    open();
    EXPECT_TRUE(checked);
}

class SmallScreenTest : public FrameTest {};

TEST_F(SmallScreenTest, MainWindow) {
    ExpectWholeWindowUsable(m_frame);
    const wxSize table = m_frame->GetTableWindow()->GetSize();
    EXPECT_GT(table.x, 0);
    EXPECT_GT(table.y, 0);
}

TEST_F(SmallScreenTest, NewGameDialogWithEverySummary) {
    CheckModal<wxDialog>(
        m_frame, [&] { Choose(ID_NEW_GAME); },
        [](wxDialog* dialog) {
            ExpectWholeWindowUsable(dialog);
            // The longest summary of all.
            for (int id : {0, 1}) {
                auto* box = dynamic_cast<wxRadioBox*>(dialog->FindWindow(id));
                ASSERT_NE(box, nullptr);
                box->SetSelection(box->GetCount() - 1);
                wxCommandEvent event(wxEVT_RADIOBOX, id);
                event.SetInt(box->GetCount() - 1);
                event.SetEventObject(box);
                box->GetEventHandler()->ProcessEvent(event);
            }
            PumpEvents(50);
            ExpectWholeWindowUsable(dialog);
        });
}

TEST_F(SmallScreenTest, HallOfFame) {
    CheckModal<wxDialog>(
        m_frame, [&] { Choose(ID_HALL_OF_FAME); }, ExpectWholeWindowUsable);
}

TEST_F(SmallScreenTest, HelpWindow) {
    Choose(ID_HOW_TO_PLAY);
    HelpWindow* help = nullptr;
    ASSERT_TRUE(WaitFor("help shown", [&] { return (help = ShownWindow<HelpWindow>()); }));
    ExpectWholeWindowUsable(help);
    help->Destroy();
}

TEST_F(SmallScreenTest, NamePrompt) {
    CheckModal<wxTextEntryDialog>(
        m_frame,
        [] {
            AskPlayerName(
                "There are no more possible VEKs among the remaining cards.\n\nThe game "
                "took you 1:35.3. This means you deserve a place in the Hall of "
                "Fame!\nPlease enter your name.",
                "Quarvelo version 1.0 - Game finished");
        },
        ExpectWholeWindowUsable);
}

TEST_F(SmallScreenTest, MessageBoxes) {
    CheckMessageBox(m_frame, "Quarvelo version 1.0 - Credits", [&] { Choose(ID_CREDITS); });
    CheckMessageBox(m_frame, "Quarvelo version 1.0 - About", [&] { Choose(wxID_ABOUT); });
}

}  // namespace
