// Names, roles, descriptions and announcements on GTK's accessible objects.
#include "accessibility/accessible.h"

#include <wx/radiobox.h>
#include <wx/window.h>

#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace accessibility {

#ifdef __WXGTK__

namespace {

AtkObject* AccessibleOf(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    // A multi-line text control is GTK's text view inside a scrolled
    // window: the view is what a screen reader reads.
    if (widget && GTK_IS_SCROLLED_WINDOW(widget) && gtk_bin_get_child(GTK_BIN(widget))) {
        widget = gtk_bin_get_child(GTK_BIN(widget));
    }
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

void SetName(wxWindow* window, const wxString& name) {
    if (AtkObject* object = AccessibleOf(window)) {
        atk_object_set_name(object, name.utf8_str());
    }
}

void SetDescription(wxWindow* window, const wxString& description) {
    if (AtkObject* object = AccessibleOf(window)) {
        atk_object_set_description(object, description.utf8_str());
    }
}

void SetRole(wxWindow* window, Role role) {
    AtkRole atkRole = ATK_ROLE_UNKNOWN;
    switch (role) {
        case Role::Dialog:
            atkRole = ATK_ROLE_DIALOG;
            break;
        case Role::Label:
            atkRole = ATK_ROLE_LABEL;
            break;
        case Role::Text:
            atkRole = ATK_ROLE_TEXT;
            break;
    }
    if (AtkObject* object = AccessibleOf(window)) {
        atk_object_set_role(object, atkRole);
    }
}

void Announce(wxWindow* window, const wxString& words) {
    AtkObject* object = AccessibleOf(window);
    if (!object || words.empty()) {
        return;
    }
    // Looked up by name: the signal came with ATK 2.46, and the program runs
    // with whatever ATK the system has.
    static const guint announcement = g_signal_lookup("announcement", ATK_TYPE_OBJECT);
    if (announcement != 0) {
        g_signal_emit(object, announcement, 0, static_cast<const char*>(words.utf8_str()));
    } else {
        atk_object_set_description(object, words.utf8_str());
    }
}

namespace {

// The radio buttons among `widget`'s descendants, in GTK's order.
void FindRadioButtons(GtkWidget* widget, std::vector<GtkWidget*>& found) {
    if (GTK_IS_RADIO_BUTTON(widget)) {
        found.push_back(widget);
    } else if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next) {
            FindRadioButtons(GTK_WIDGET(child->data), found);
        }
        g_list_free(children);
    }
}

gboolean NameByTitle(GSignalInvocationHint*, guint, const GValue* values, gpointer) {
    GObject* shown = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (GTK_IS_MESSAGE_DIALOG(shown)) {
        if (const char* title = gtk_window_get_title(GTK_WINDOW(shown))) {
            atk_object_set_name(gtk_widget_get_accessible(GTK_WIDGET(shown)), title);
        }
    }
    return TRUE;  // for every box shown while the hook lives
}

}  // namespace

void NameChoices(wxRadioBox* box, const wxString& one, const wxString& many) {
    std::vector<GtkWidget*> buttons;
    FindRadioButtons(box->GetHandle(), buttons);
    for (GtkWidget* button : buttons) {
        const char* label = gtk_button_get_label(GTK_BUTTON(button));
        long count = 0;
        if (label && wxString::FromUTF8(label).ToLong(&count)) {
            atk_object_set_name(
                gtk_widget_get_accessible(button),
                wxString::Format("%ld %s", count, count == 1 ? one : many).utf8_str());
        }
    }
    // The grid lists its children last attached first. Attached again from
    // the last to the first, each where it was, the buttons are listed in
    // their order, and stand where they stood.
    if (buttons.size() < 2) {
        return;
    }
    GtkWidget* grid = gtk_widget_get_parent(buttons.front());
    const int first =
        box->FindString(wxString::FromUTF8(gtk_button_get_label(GTK_BUTTON(buttons.front()))));
    if (!GTK_IS_GRID(grid) || first != static_cast<int>(buttons.size()) - 1) {
        return;
    }
    for (GtkWidget* button : buttons) {
        int left = 0;
        int top = 0;
        int width = 1;
        int height = 1;
        gtk_container_child_get(GTK_CONTAINER(grid), button, "left-attach", &left, "top-attach",
                                &top, "width", &width, "height", &height, nullptr);
        g_object_ref(button);
        gtk_container_remove(GTK_CONTAINER(grid), button);
        gtk_grid_attach(GTK_GRID(grid), button, left, top, width, height);
        g_object_unref(button);
    }
}

TitledMessageBoxes::TitledMessageBoxes()
    : m_hook(g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, NameByTitle,
                                        nullptr, nullptr)) {}

TitledMessageBoxes::~TitledMessageBoxes() {
    g_signal_remove_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), m_hook);
}

#else

void NameChoices(wxRadioBox*, const wxString&, const wxString&) {}
TitledMessageBoxes::TitledMessageBoxes() {}
TitledMessageBoxes::~TitledMessageBoxes() {}

void SetName(wxWindow*, const wxString&) {}
void SetDescription(wxWindow*, const wxString&) {}
void SetRole(wxWindow*, Role) {}
void Announce(wxWindow*, const wxString&) {}

#endif

}  // namespace accessibility
