// The table window: painting within a frame, clicks and the keyboard.
#include "table/table_window.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>
#include <array>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"

wxDEFINE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

namespace {

// What a paint may spend rendering faces, in FaceCache::RenderCost's
// microseconds. Faces that have a stand-in (the card at another size) are
// rendered only if a twelfth of a 60 Hz frame renders all of them: the
// stand-ins look almost the same, and a window edge being dragged leaves
// little room. Faces without one are rendered up to a third of a frame, as
// the new cards of a turn or a small table: a slower or busier machine still
// paints within the frame. Beyond that the background threads render them.
constexpr double kStandInBudgetUs = 1500;
constexpr double kRenderBudgetUs = 5000;

// The focus mark: white, which neither the orange selection mark nor the
// grey table can be taken for, and which stands out from that grey in every
// style, since the mark lies on the grey alone.
const wxColour kFocusMarkColour(255, 255, 255);

// The focus mark of the card in `slot`: a bar in the gap beside the middle
// third of each side. The selection mark's brackets run a quarter of the
// side from each corner, plus half their pen as caps, so the middle third
// stays clear of them. The bars keep off the grey rim a face of `style`
// paints around its square, and as far off the neighbours, where the gap
// allows; a gap too narrow for that still gets a bar a pixel wide.
std::array<wxRect, 4> FocusMarkBars(const quarvelo::Grid& grid, int slot,
                                    quarvelo::CardStyle style) {
    const int x = grid.CardX(slot);
    const int y = grid.CardY(slot);
    const int side = grid.CardSide();
    const int gap = grid.cell - side;
    const int clear =
        std::clamp(std::max(quarvelo::FaceMargin(style), gap / 5), 1, std::max(1, (gap - 1) / 2));
    const int thick = std::max(1, gap - 2 * clear);
    const int from = side / 3;
    const int length = side - 2 * from;
    return {wxRect(x + from, y - clear - thick, length, thick),
            wxRect(x + from, y + side + clear, length, thick),
            wxRect(x - clear - thick, y + from, thick, length),
            wxRect(x + side + clear, y + from, thick, length)};
}

wxRect FocusMarkBox(const quarvelo::Grid& grid, int slot, quarvelo::CardStyle style) {
    wxRect box;
    for (const wxRect& bar : FocusMarkBars(grid, slot, style)) {
        box.Union(bar);
    }
    return box.Inflate(1);
}

}  // namespace

TableWindow::TableWindow(wxWindow* parent, const quarvelo::TableModel& model)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      m_model(model),
      m_faces(quarvelo::FaceCache::DefaultThreads()) {
    Bind(wxEVT_PAINT, &TableWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TableWindow::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TableWindow::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &TableWindow::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &TableWindow::OnFocusChange, this);
#ifdef __WXGTK__
    // wx has no accessibility on GTK; the widget's own accessible object
    // carries the name, and the focused card as its description.
    atk_object_set_name(gtk_widget_get_accessible(GetHandle()), "Table of cards");
#endif
    // The news comes on a rendering thread; CallAfter queues it for the GUI
    // thread, which is all a thread may do with a window.
    m_faces.SetOnRendered([this] { CallAfter(&TableWindow::OnFacesRendered); });
}

TableWindow::~TableWindow() {
    // The rendering threads report to this window: they, and a report under
    // way, must be gone before any of it goes, whatever the members' order.
    m_faces.Stop();
}

void TableWindow::SetStyle(quarvelo::CardStyle style) {
    m_style = style;
    Refresh(true);
}

quarvelo::Grid TableWindow::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

bool TableWindow::Settled() const {
    return m_showsTable && m_exact && !m_faces.Rendering();
}

TableWindow::Picture TableWindow::TablePicture() const {
    Picture picture;
    picture.style = m_style;
    const int n = m_model.CellCount();
    for (int slot = 0; slot < n; ++slot) {
        picture.cards.push_back(m_model.CardAt(slot));
        picture.selected.push_back(m_model.IsSelected(slot) ? 1 : 0);
    }
    return picture;
}

template <typename Visit>
void TableWindow::ForEachCard(const Picture& picture, const wxRect& box, Visit visit) const {
    const wxSize size = GetSize();
    const int n = static_cast<int>(picture.cards.size());
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    if (n == 0 || grid.cell <= 0) {
        return;
    }
    const int side = grid.CardSide();
    // The rim and the selection mark reach a little beyond the card.
    const int reach = quarvelo::kWidestRimMargin + side / 20;
    for (int slot = 0; slot < n; ++slot) {
        if (!picture.cards[slot]) {
            continue;
        }
        const int x = grid.CardX(slot);
        const int y = grid.CardY(slot);
        if (!box.Intersects(wxRect(x - reach, y - reach, side + 2 * reach, side + 2 * reach))) {
            continue;
        }
        visit(*picture.cards[slot], x, y, side, picture.selected[slot]);
    }
}

TableWindow::Needs TableWindow::Weigh(const Picture& picture, const wxRect& box) {
    const wxRect window(GetSize());
    Needs needs;
    ForEachCard(picture, box,
                [&](const quarvelo::Card& card, int x, int y, int side, unsigned char) {
                    const auto kept = m_faces.Find(card, picture.style, x, y, side, window);
                    if (kept == quarvelo::FaceCache::Kept::Exact) {
                        return;
                    }
                    const double cost = quarvelo::FaceCache::RenderCost(picture.style, side);
                    needs.missing += cost;
                    if (kept == quarvelo::FaceCache::Kept::None) {
                        needs.unkept += cost;
                    }
                });
    return needs;
}

void TableWindow::Paint(wxDC& dc, const Picture& picture, const wxRect& box, bool exact) {
    // Cards are drawn whole even where the box cuts them, so the box shows
    // what a paint of the whole window shows there.
    const wxRect window(GetSize());
    ForEachCard(picture, box,
                [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected) {
                    const auto kept = m_faces.Find(card, picture.style, x, y, side, window);
                    if (kept == quarvelo::FaceCache::Kept::None ||
                        (exact && kept == quarvelo::FaceCache::Kept::StandIn)) {
                        m_faces.Render(card, picture.style, x, y, side, window);
                    }
                    m_faces.DrawKept(card, dc, picture.style, x, y, side, selected, window);
                });
}

void TableWindow::RenderTableLater(const Picture& picture) {
    const wxSize size = GetSize();
    const int n = static_cast<int>(picture.cards.size());
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    const wxRect window(size);
    std::vector<quarvelo::FaceRequest> faces;
    for (int slot = 0; slot < n; ++slot) {
        quarvelo::FaceRequest face;
        if (picture.cards[slot] &&
            quarvelo::FaceCache::Request(*picture.cards[slot], picture.style, grid.CardX(slot),
                                         grid.CardY(slot), grid.CardSide(), window, &face)) {
            faces.push_back(face);
        }
    }
    m_faces.RenderLater(faces);
}

void TableWindow::OnPaint(wxPaintEvent&) {
    // The background threads wait while the GUI thread paints.
    struct Hold {
        explicit Hold(quarvelo::FaceCache& faces) : m_faces(faces) { m_faces.Hold(); }
        ~Hold() { m_faces.Release(); }
        quarvelo::FaceCache& m_faces;
    } hold(m_faces);
    wxPaintDC windowDc(this);
    const wxSize size = GetSize();
    const wxRect window(size);
    const wxRect box = GetUpdateRegion().GetBox().Intersect(window);
    if (box.IsEmpty()) {
        return;
    }
    // A quarter to spare, so that a window edge dragged outwards does not
    // make a new picture of several megabytes at every step; but never more
    // than the screen: a window may be given any size (32767 pixels square
    // is 3 GB of picture), of which no more than a screen's worth shows.
    const wxSize screen = wxDisplay(this).GetGeometry().GetSize();
    const wxSize needed(std::min(box.width, screen.x), std::min(box.height, screen.y));
    if (!m_backing.IsOk() || m_backing.GetWidth() < needed.x || m_backing.GetHeight() < needed.y) {
        m_backing.Create(std::max(needed.x, std::min(size.x + size.x / 4, screen.x)),
                         std::max(needed.y, std::min(size.y + size.y / 4, screen.y)), 24);
    }
    const bool whole = box.Contains(window);
    wxMemoryDC dc(m_backing);
    // A box larger than the picture is painted a picture's worth at a time.
    for (int top = box.y; top < box.GetBottom() + 1; top += m_backing.GetHeight()) {
        for (int left = box.x; left < box.GetRight() + 1; left += m_backing.GetWidth()) {
            const wxRect tile =
                wxRect(left, top, m_backing.GetWidth(), m_backing.GetHeight()).Intersect(box);
            dc.SetDeviceOrigin(-tile.x, -tile.y);
            dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_TRANSPARENT));
            dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
            dc.DrawRectangle(tile);
            PaintCards(dc, tile, whole);
            DrawFocusMark(dc, tile);
            windowDc.Blit(tile.GetPosition(), tile.GetSize(), &dc, tile.GetPosition());
        }
    }
}

void TableWindow::PaintCards(wxDC& dc, const wxRect& box, bool whole) {
    m_faces.Collect();
    const wxSize size = GetSize();
    if (!whole && !m_showsTable) {
        // Part of a window that still shows the earlier picture.
        Paint(dc, m_shown, box, false);
        return;
    }

    Picture table = TablePicture();
    const quarvelo::Grid grid =
        quarvelo::MakeGrid(size.x, size.y, static_cast<int>(table.cards.size()));
    const long long rim = grid.CardSide() + 2 * quarvelo::kWidestRimMargin;
    if (static_cast<long long>(table.cards.size()) * rim * rim >
        quarvelo::FaceCache::kMaxPixels / 2) {
        // Faces so large that the cache could not hold a table of them, on a
        // huge screen: few cards, drawn directly.
        ForEachCard(
            table, box,
            [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected) {
                quarvelo::DrawCard(card, dc, m_style, x, y, side, selected);
            });
        m_shown = std::move(table);
        m_showsTable = m_exact = true;
        return;
    }

    const Needs needs = Weigh(table, box);
    if (needs.missing <= kStandInBudgetUs ||
        (needs.missing == needs.unkept && needs.unkept <= kRenderBudgetUs)) {
        Paint(dc, table, box, true);
        if (whole) {
            m_shown = std::move(table);
            m_showsTable = true;
            m_exact = true;
        }
        return;
    }
    if (needs.unkept <= kRenderBudgetUs) {
        // The faces without stand-ins now, the rest from the background; the
        // threads are held until this paint is done and find only the rest.
        Paint(dc, table, box, false);
        RenderTableLater(table);
        if (whole) {
            m_shown = table;
            m_showsTable = true;
        }
        m_exact = false;
        return;
    }
    // The table needs more than a frame can render and has no stand-ins for
    // it (a new style, a new deal): the earlier picture stays until the
    // background threads are done.
    RenderTableLater(table);
    Paint(dc, m_shown, box, false);
    m_showsTable = false;
    m_exact = false;
}

void TableWindow::OnFacesRendered() {
    m_faces.Collect();
    if (!m_exact || !m_showsTable) {
        Refresh(true);
    } else if (!m_faces.Rendering()) {
        // Settled: the table's faces and those of the side or style before
        // stay, for the next change to start from.
        m_faces.Trim(2);
    }
}

void TableWindow::RefreshSlot(int slot) {
    const quarvelo::Grid grid = CurrentGrid();
    if (grid.cell <= 0 || grid.cols <= 0 || slot < 0) {
        return;
    }
    const int cell = grid.cell;
    // Shifted by a twentieth of the cell, the rectangle covers the whole card
    // drawn in the cell.
    const wxRect rect(static_cast<int>(0.05 * cell + slot % grid.cols * cell),
                      static_cast<int>(0.05 * cell + slot / grid.cols * cell), cell, cell);
    Refresh(true, &rect);
}

void TableWindow::OnLeftDown(wxMouseEvent& event) {
    // A click takes the focus and hides the mark, so that play by mouse looks
    // as if there were no keyboard; the keys go on from the clicked card.
    SetFocus();
    const int n = m_model.CellCount();
    const quarvelo::Hit hit = quarvelo::HitTest(CurrentGrid(), n, event.GetX(), event.GetY());
    MarkFocus(hit.slot >= 0 ? hit.slot : FocusedSlot(), false);
    if (hit.slot < 0) {
        return;
    }
    ReportClick(hit.slot);
    DescribeFocus();
}

void TableWindow::ReportClick(int slot) {
    wxCommandEvent clicked(EVT_CARD_CLICKED, GetId());
    clicked.SetEventObject(this);
    clicked.SetInt(slot);
    ProcessWindowEvent(clicked);
}

// --- The keyboard -------------------------------------------------------------

int TableWindow::FocusedSlot() const {
    const int n = m_model.CellCount();
    return n == 0 ? 0 : std::min(m_focusSlot, n - 1);
}

bool TableWindow::ShowsFocusMark() const {
    return m_keyboardUsed && m_model.CellCount() > 0 && HasFocus();
}

void TableWindow::OnKeyDown(wxKeyEvent& event) {
    if (event.HasAnyModifiers()) {
        event.Skip();  // the menus' accelerators
        return;
    }
    quarvelo::FocusStep step;
    switch (event.GetKeyCode()) {
        case WXK_LEFT:
        case WXK_NUMPAD_LEFT:
            step = quarvelo::FocusStep::Left;
            break;
        case WXK_RIGHT:
        case WXK_NUMPAD_RIGHT:
            step = quarvelo::FocusStep::Right;
            break;
        case WXK_UP:
        case WXK_NUMPAD_UP:
            step = quarvelo::FocusStep::Up;
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            step = quarvelo::FocusStep::Down;
            break;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            step = quarvelo::FocusStep::First;
            break;
        case WXK_END:
        case WXK_NUMPAD_END:
            step = quarvelo::FocusStep::Last;
            break;
        case WXK_SPACE:
        case WXK_NUMPAD_SPACE:
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            MarkFocus(FocusedSlot(), true);
            if (m_model.CellCount() > 0) {
                // The session judges it as a click: a pause ignores it too.
                ReportClick(FocusedSlot());
                DescribeFocus();
            }
            return;
        default:
            event.Skip();  // Tab and Shift-Tab move on to the buttons
            return;
    }
    MarkFocus(quarvelo::StepFocus(CurrentGrid(), m_model.CellCount(), FocusedSlot(), step), true);
}

void TableWindow::OnFocusChange(wxFocusEvent& event) {
    if (m_keyboardUsed && m_model.CellCount() > 0) {
        RefreshRect(FocusMarkBox(CurrentGrid(), FocusedSlot(), m_style));
    }
    event.Skip();
}

void TableWindow::MarkFocus(int slot, bool show) {
    const quarvelo::Grid grid = CurrentGrid();
    const bool shown = ShowsFocusMark();
    const int before = FocusedSlot();
    m_focusSlot = std::max(0, slot);
    m_keyboardUsed = show;
    if (grid.cell > 0 && m_model.CellCount() > 0) {
        if (shown && (!ShowsFocusMark() || before != FocusedSlot())) {
            RefreshRect(FocusMarkBox(grid, before, m_style));
        }
        if (ShowsFocusMark()) {
            RefreshRect(FocusMarkBox(grid, FocusedSlot(), m_style));
        }
    }
    DescribeFocus();
}

void TableWindow::DrawFocusMark(wxDC& dc, const wxRect& box) {
    const int n = m_model.CellCount();
    if (n > 0) {
        // Cards left the table, or it closed up: once painted so, the focus
        // stays on the last card even if later deals fill the cell again.
        m_focusSlot = FocusedSlot();
    }
    const quarvelo::Grid grid = CurrentGrid();
    if (!ShowsFocusMark() || grid.cell <= 0) {
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFocusMarkColour));
    for (const wxRect& bar : FocusMarkBars(grid, FocusedSlot(), m_style)) {
        const wxRect part = bar.Intersect(box);
        if (!part.IsEmpty()) {
            dc.DrawRectangle(part);
        }
    }
}

void TableWindow::DescribeFocus() {
#ifdef __WXGTK__
    const int n = m_model.CellCount();
    const int slot = FocusedSlot();
    wxString text;
    if (n > 0 && m_model.CardAt(slot)) {
        text.Printf("card %d of %d%s", slot + 1, n, m_model.IsSelected(slot) ? ", selected" : "");
    }
    atk_object_set_description(gtk_widget_get_accessible(GetHandle()), text.utf8_str());
#endif
}
