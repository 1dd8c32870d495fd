// The readable table: on GTK a widget of its own that takes the focus and
// draws nothing, whose accessible object is a table (ATK's table interface)
// with a cell for each row. The focus moves among the cells as ATK's own
// tables move it: the current cell is focused while the widget is, and the
// table tells its active descendant.
#include "accessibility/readable_table.h"

#include <wx/event.h>

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk-a11y.h>
#include <gtk/gtk.h>
#endif

namespace accessibility {

#ifdef __WXGTK__

namespace {

// Declared ahead because a cell points back at its table and the table holds its cells, so one of
// the two types must be named before it is defined.
struct RowsAccessible;

// A row to a screen reader: a cell of the table's one column.
struct RowCell {
    // GObject treats a pointer to the instance as a pointer to its parent type, so the parent
    // struct has to stay the first member, here and in the structs below.
    AtkObject parent;
    // A plain pointer without a reference. The table owns its cells, and a reference back would
    // keep both alive for good.
    RowsAccessible* table;  // null once the table is gone
    int row;
};
struct RowCellClass {
    AtkObjectClass parent_class;
};

// The widget's accessible object: the table.
struct RowsAccessible {
    GtkWidgetAccessible parent;
    // Held by pointer because GObject allocates this struct as raw memory and runs no C++
    // constructor for it. Null after dispose.
    std::vector<RowCell*>* cells;
    // The same row as ReadableTable's m_current: both start at 0 and MoveTo sets them together.
    // The cells read it here, as they know nothing of the wx window.
    int current;
};
struct RowsAccessibleClass {
    GtkWidgetAccessibleClass parent_class;
};

// The widget: it takes the focus, has no window of its own and asks for no
// room, so it draws nothing and catches no click.
struct RowsWidget {
    GtkWidget parent;
};
struct RowsWidgetClass {
    GtkWidgetClass parent_class;
};

// The type macros below name these two functions, so they must be declared first.
void row_cell_table_cell_init(AtkTableCellIface* iface);
void rows_accessible_table_init(AtkTableIface* iface);

G_DEFINE_TYPE_WITH_CODE(RowCell, row_cell, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE_CELL, row_cell_table_cell_init))
G_DEFINE_TYPE_WITH_CODE(RowsAccessible, rows_accessible, GTK_TYPE_WIDGET_ACCESSIBLE,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TABLE, rows_accessible_table_init))
G_DEFINE_TYPE(RowsWidget, rows_widget, GTK_TYPE_WIDGET)

RowCell* AsCell(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, row_cell_get_type(), RowCell);
}

RowsAccessible* AsTable(gpointer object) {
    return G_TYPE_CHECK_INSTANCE_CAST(object, rows_accessible_get_type(), RowsAccessible);
}

// Null for a null table, and also once GTK has cut the accessible object loose from its destroyed
// widget, so callers test the result for both cases.
GtkWidget* WidgetOf(RowsAccessible* table) {
    return table ? gtk_accessible_get_widget(GTK_ACCESSIBLE(table)) : nullptr;
}

// Focus is worked out on request from the widget and the table's current row. No cell stores it,
// so it can't go stale in one. With row 2 current and the widget focused, cell 2 says yes and cell
// 3 no.
bool IsFocusedCell(const RowCell* cell) {
    GtkWidget* widget = WidgetOf(cell->table);
    return widget && gtk_widget_has_focus(widget) && cell->table->current == cell->row;
}

// The cell.

void row_cell_init(RowCell* cell) {
    cell->table = nullptr;
    cell->row = 0;
}

// ATK's get_parent lends its result, so no reference is added, unlike row_cell_get_table below,
// whose caller owns what it gets.
AtkObject* row_cell_get_parent(AtkObject* object) {
    return ATK_OBJECT(AsCell(object)->table);
}

gint row_cell_get_index_in_parent(AtkObject* object) {
    return AsCell(object)->row;
}

AtkStateSet* row_cell_ref_state_set(AtkObject* object) {
    RowCell* cell = AsCell(object);
    AtkStateSet* states = atk_state_set_new();
    GtkWidget* widget = WidgetOf(cell->table);
    // A screen reader may hold a cell longer than the table or its widget lives. Such a cell
    // reports itself defunct and nothing else, since the states below all need the widget.
    if (!widget) {
        atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
        return states;
    }
    atk_state_set_add_state(states, ATK_STATE_TRANSIENT);
    atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
    if (gtk_widget_is_sensitive(widget)) {
        atk_state_set_add_state(states, ATK_STATE_ENABLED);
        atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
    }
    // A cell has no place of its own on the screen, so it counts as shown while the widget is
    // mapped. All rows therefore show together.
    if (gtk_widget_get_mapped(widget)) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    if (IsFocusedCell(cell)) {
        atk_state_set_add_state(states, ATK_STATE_FOCUSED);
    }
    return states;
}

void row_cell_class_init(RowCellClass* klass) {
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->get_parent = row_cell_get_parent;
    object->get_index_in_parent = row_cell_get_index_in_parent;
    object->ref_state_set = row_cell_ref_state_set;
}

gboolean row_cell_get_position(AtkTableCell* cell, gint* row, gint* column) {
    *row = AsCell(cell)->row;
    *column = 0;
    return TRUE;
}

// Serves as both the column span and the row span, as no cell is merged with another.
gint row_cell_get_span(AtkTableCell*) {
    return 1;
}

AtkObject* row_cell_get_table(AtkTableCell* cell) {
    RowsAccessible* table = AsCell(cell)->table;
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

void row_cell_table_cell_init(AtkTableCellIface* iface) {
    iface->get_position = row_cell_get_position;
    iface->get_column_span = row_cell_get_span;
    iface->get_row_span = row_cell_get_span;
    iface->get_table = row_cell_get_table;
}

// The table.

void rows_accessible_init(RowsAccessible* table) {
    table->cells = new std::vector<RowCell*>();
    table->current = 0;
}

// GObject may run dispose more than once, so the cells are released under a null check and the
// pointer is cleared. Each cell loses its way back to the table before its reference is dropped,
// because somebody else may still hold that cell and ask it for its state.
void rows_accessible_dispose(GObject* object) {
    RowsAccessible* table = AsTable(object);
    if (table->cells) {
        for (RowCell* cell : *table->cells) {
            cell->table = nullptr;
            g_object_unref(cell);
        }
        delete table->cells;
        table->cells = nullptr;
    }
    G_OBJECT_CLASS(rows_accessible_parent_class)->dispose(object);
}

void rows_accessible_initialize(AtkObject* object, gpointer data) {
    ATK_OBJECT_CLASS(rows_accessible_parent_class)->initialize(object, data);
    // Set after the parent's initialize, so that nothing done there can replace the role.
    object->role = ATK_ROLE_TABLE;
}

// The one bounds check for rows that come from outside. It gives null after dispose and for a row
// out of range: with 10 rows, 0 to 9 are found, -1 and 10 are not. The cell is lent, without a new
// reference.
RowCell* CellAt(RowsAccessible* table, int row) {
    if (!table->cells || row < 0 || row >= static_cast<int>(table->cells->size())) {
        return nullptr;
    }
    return (*table->cells)[row];
}

gint rows_accessible_get_n_children(AtkObject* object) {
    RowsAccessible* table = AsTable(object);
    return table->cells ? static_cast<gint>(table->cells->size()) : 0;
}

AtkObject* rows_accessible_ref_child(AtkObject* object, gint index) {
    RowCell* cell = CellAt(AsTable(object), index);
    // The caller of ref_child owns the reference it gets, so one is added to the table's own.
    return cell ? ATK_OBJECT(g_object_ref(cell)) : nullptr;
}

AtkStateSet* rows_accessible_ref_state_set(AtkObject* object) {
    AtkStateSet* states = ATK_OBJECT_CLASS(rows_accessible_parent_class)->ref_state_set(object);
    // Tells a screen reader to follow the active descendant, which NotifyCellFocus announces,
    // instead of expecting the cells to take the keyboard focus themselves.
    atk_state_set_add_state(states, ATK_STATE_MANAGES_DESCENDANTS);
    // It has no room to be seen in, yet it is there while its window is.
    GtkWidget* widget = WidgetOf(AsTable(object));
    if (widget && gtk_widget_get_mapped(widget)) {
        atk_state_set_add_state(states, ATK_STATE_VISIBLE);
        atk_state_set_add_state(states, ATK_STATE_SHOWING);
    }
    return states;
}

void rows_accessible_class_init(RowsAccessibleClass* klass) {
    G_OBJECT_CLASS(klass)->dispose = rows_accessible_dispose;
    AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
    object->initialize = rows_accessible_initialize;
    object->get_n_children = rows_accessible_get_n_children;
    object->ref_child = rows_accessible_ref_child;
    object->ref_state_set = rows_accessible_ref_state_set;
}

AtkObject* rows_accessible_ref_at(AtkTable* table, gint row, gint column) {
    return column == 0 ? rows_accessible_ref_child(ATK_OBJECT(table), row) : nullptr;
}

// With one column, a cell's index among the children is its row: row 3, column 0 is index 3.
// Another column gives -1. The two reverse functions below rest on the same equality.
gint rows_accessible_get_index_at(AtkTable*, gint row, gint column) {
    return column == 0 ? row : -1;
}

gint rows_accessible_get_column_at_index(AtkTable*, gint) {
    return 0;
}

gint rows_accessible_get_row_at_index(AtkTable*, gint index) {
    return index;
}

gint rows_accessible_get_n_columns(AtkTable*) {
    return 1;
}

gint rows_accessible_get_n_rows(AtkTable* table) {
    return rows_accessible_get_n_children(ATK_OBJECT(table));
}

void rows_accessible_table_init(AtkTableIface* iface) {
    iface->ref_at = rows_accessible_ref_at;
    iface->get_index_at = rows_accessible_get_index_at;
    iface->get_column_at_index = rows_accessible_get_column_at_index;
    iface->get_row_at_index = rows_accessible_get_row_at_index;
    iface->get_n_columns = rows_accessible_get_n_columns;
    iface->get_n_rows = rows_accessible_get_n_rows;
}

// The widget.

void rows_widget_init(RowsWidget* widget) {
    // Without a window of its own, the widget is realized on its parent's. This has to be settled
    // before it is realized, hence here.
    gtk_widget_set_has_window(GTK_WIDGET(widget), FALSE);
    gtk_widget_set_can_focus(GTK_WIDGET(widget), TRUE);
}

void rows_widget_class_init(RowsWidgetClass* klass) {
    // Makes gtk_widget_get_accessible create a RowsAccessible for this widget. The AsTable casts
    // on that function's result depend on it.
    gtk_widget_class_set_accessible_type(GTK_WIDGET_CLASS(klass), rows_accessible_get_type());
}

// Tells a screen reader that the current cell has the focus, or has lost it.
void NotifyCellFocus(RowsAccessible* table, bool focused) {
    if (RowCell* cell = CellAt(table, table->current)) {
        atk_object_notify_state_change(ATK_OBJECT(cell), ATK_STATE_FOCUSED, focused);
        if (focused) {
            g_signal_emit_by_name(table, "active-descendant-changed", cell);
        }
    }
}

gboolean TellCellFocus(gpointer data) {
    GtkWidget* widget = GTK_WIDGET(data);
    // The focus may have left between the queuing and this idle call. Telling it then would put a
    // screen reader on a cell that no longer has it.
    if (gtk_widget_has_focus(widget)) {
        NotifyCellFocus(AsTable(gtk_widget_get_accessible(widget)), true);
    }
    return G_SOURCE_REMOVE;
}

// The cell's focus is told after the table's, so that a screen reader stays
// on the cell. GTK tells the table's focus twice: at once, and again when
// idle (at the default idle priority); the cell's comes when idle at a lower
// priority, after both.
gboolean OnFocusChange(GtkWidget* widget, GdkEventFocus* event, gpointer) {
    if (event->in) {
        // The source holds a reference to the widget, so the widget can't be freed before
        // TellCellFocus runs; g_object_unref drops it when the source is removed. A loss of focus
        // needs no such wait and is told at once.
        g_idle_add_full(G_PRIORITY_LOW, TellCellFocus, g_object_ref(widget), g_object_unref);
    } else {
        NotifyCellFocus(AsTable(gtk_widget_get_accessible(widget)), false);
    }
    // FALSE lets the event go on to other handlers.
    return FALSE;
}

RowsAccessible* TableOf(wxWindow* window) {
    return AsTable(gtk_widget_get_accessible(window->GetHandle()));
}

}  // namespace

// A negative count becomes 0 before the cast, which would otherwise turn it into an enormous size.
ReadableTable::ReadableTable(wxWindow* parent, const wxString& name, int rows)
    : m_rows(static_cast<std::size_t>(std::max(rows, 0))) {
    // Ours until Disown below gives it to the window, which unrefs it.
    GtkWidget* widget =
        GTK_WIDGET(g_object_ref_sink(g_object_new(rows_widget_get_type(), nullptr)));
    RowsAccessible* table = AsTable(gtk_widget_get_accessible(widget));
    g_signal_connect_after(widget, "focus-in-event", G_CALLBACK(OnFocusChange), nullptr);
    g_signal_connect_after(widget, "focus-out-event", G_CALLBACK(OnFocusChange), nullptr);
    Create(parent, wxID_ANY, widget);
    Disown();
    atk_object_set_name(ATK_OBJECT(table), name.utf8_str());
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row) {
        auto* cell = AsCell(g_object_new(row_cell_get_type(), nullptr));
        cell->table = table;
        cell->row = row;
        atk_object_set_role(ATK_OBJECT(cell), ATK_ROLE_TABLE_CELL);
        // The reference from g_object_new passes to the vector, and rows_accessible_dispose gives
        // it back.
        table->cells->push_back(cell);
    }
    Bind(wxEVT_KEY_DOWN, &ReadableTable::OnKeyDown, this);
}

// The words are kept twice: in m_rows for Row(), and as the cell's accessible name, which is what
// a screen reader reads. The row must be one of the table's, as m_rows is indexed unchecked.
void ReadableTable::SetRow(int row, const wxString& words) {
    m_rows[row] = words;
    if (RowCell* cell = CellAt(TableOf(this), row)) {
        atk_object_set_name(ATK_OBJECT(cell), words.utf8_str());
    }
}

// Keys at either end stay put: with 5 rows, Down on row 4 asks for 5, is clamped to 4 and returns
// before anything is announced. From row 2 to 3 with the focus, cell 2 loses it, both current rows
// become 3, then cell 3 gains it. Without the focus the row changes silently, and the next
// focus-in announces it.
void ReadableTable::MoveTo(int row) {
    row = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
    if (row == m_current) {
        return;
    }
    RowsAccessible* table = TableOf(this);
    const bool focused = HasFocus();
    if (focused) {
        NotifyCellFocus(table, false);
    }
    m_current = row;
    table->current = row;
    if (focused) {
        NotifyCellFocus(table, true);
    }
}

#else

// Elsewhere than on GTK this is a plain window of no size. The name goes unused, while rows and
// keys still work.
ReadableTable::ReadableTable(wxWindow* parent, const wxString&, int rows)
    : ReadableTableBase(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0)),
      m_rows(static_cast<std::size_t>(std::max(rows, 0))) {
    Bind(wxEVT_KEY_DOWN, &ReadableTable::OnKeyDown, this);
}

void ReadableTable::SetRow(int row, const wxString& words) {
    m_rows[row] = words;
}

void ReadableTable::MoveTo(int row) {
    m_current = std::clamp(row, 0, static_cast<int>(m_rows.size()) - 1);
}

#endif

void ReadableTable::OnKeyDown(wxKeyEvent& event) {
    switch (event.GetKeyCode()) {
        case WXK_UP:
            MoveTo(m_current - 1);
            break;
        case WXK_DOWN:
            MoveTo(m_current + 1);
            break;
        case WXK_HOME:
            MoveTo(0);
            break;
        case WXK_END:
            MoveTo(static_cast<int>(m_rows.size()) - 1);
            break;
        default:
            // Keys other than the four go on to wx's usual handling; without this, the handler
            // would swallow them, Tab included.
            event.Skip();
            break;
    }
}

}  // namespace accessibility
