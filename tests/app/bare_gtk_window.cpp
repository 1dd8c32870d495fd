// A bare GTK program: one window titled as the game's main window, with a
// menu bar of the game's four menus and a button whose label changes ten
// times a second, as the game's clock does, and nothing of wx or of the
// game. What it prints on the standard error is what GTK says of its own
// accord; the desktop test holds the game's output against it.
#include <gtk/gtk.h>

#include <initializer_list>

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Quarvelo version 1.0");
    gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
    GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    GtkWidget* bar = gtk_menu_bar_new();
    for (const char* name : {"_Game", "_View", "_Options", "_Help"}) {
        GtkWidget* item = gtk_menu_item_new_with_mnemonic(name);
        GtkWidget* menu = gtk_menu_new();
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("item"));
        gtk_menu_item_set_submenu(GTK_MENU_ITEM(item), menu);
        gtk_menu_shell_append(GTK_MENU_SHELL(bar), item);
    }
    gtk_box_pack_start(GTK_BOX(column), bar, FALSE, FALSE, 0);
    GtkWidget* clock = gtk_button_new_with_label("0");
    gtk_box_pack_start(GTK_BOX(column), clock, FALSE, FALSE, 0);
    g_timeout_add(
        100,
        [](gpointer button) -> gboolean {
            static int ticks = 0;
            gchar* label = g_strdup_printf("%d", ++ticks);
            gtk_button_set_label(GTK_BUTTON(button), label);
            g_free(label);
            return G_SOURCE_CONTINUE;
        },
        clock);
    gtk_container_add(GTK_CONTAINER(window), column);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
