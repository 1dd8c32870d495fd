// The table window: its paints, clicks and the keyboard.
#include "table/table_window.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/region.h>

#include <algorithm>
#include <array>
#include <cmath>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "accessibility/accessible.h"
#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/picture_memory.h"

wxDEFINE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

namespace {

using quarvelo::FaceCache;
using quarvelo::PixelBox;

int ToDevicePixels(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

PixelBox ToBox(const wxRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The picture grows in steps of this many device pixels each way, so that a
// window edge dragged wider does not make a new one at every step: it is
// less than a step larger than the window.
constexpr int kPictureStep = 256;

const quarvelo::Colour kTableGrey{128, 128, 128};

// The focus mark: white, which neither the orange selection mark nor the
// grey table can be taken for, and which stands out from that grey in every
// style, since the mark lies on the grey alone.
const quarvelo::Colour kFocusMarkColour{255, 255, 255};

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
      m_faces(FaceCache::DefaultThreads()) {
    Bind(wxEVT_PAINT, &TableWindow::OnPaint, this);
    Bind(wxEVT_SIZE, &TableWindow::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &TableWindow::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TableWindow::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &TableWindow::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &TableWindow::OnFocusChange, this);
    // The focused card is the table's description.
    accessibility::SetName(this, "Table of cards");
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

void TableWindow::SetFacePalette(quarvelo::Palette palette) {
    m_faces.SetPalette(palette);
    Refresh(true);
}

void TableWindow::Refresh(bool eraseBackground, const wxRect* rect) {
    if (m_model.CellCount() > 0) {
        // Cards left the table, or it closed up: the focus stays on the last
        // card even if later deals fill the cell again.
        m_focusSlot = FocusedSlot();
    }
    DescribeFocus();
    wxWindow::Refresh(eraseBackground, rect);
}

void TableWindow::OnSize(wxSizeEvent& event) {
    // Every card moves: the whole table is painted anew.
    Refresh(true);
    event.Skip();
}

quarvelo::Grid TableWindow::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

wxSize TableWindow::PictureSize() const {
    if (!m_picture) {
        return wxSize();
    }
    return wxSize(cairo_image_surface_get_width(m_picture.get()),
                  cairo_image_surface_get_height(m_picture.get()));
}

TableWindow::Layout TableWindow::CurrentLayout() const {
    return {GetSize(), GetContentScaleFactor(), m_model.CellCount(), m_style, FacePalette()};
}

bool TableWindow::Settled() const {
    if (m_shownLayout != CurrentLayout() || m_faces.Rendering()) {
        return false;
    }
    for (const Placed& at : PlaceCards()) {
        const Shown& shown = m_shown[at.slot];
        if (!at.reach.IsEmpty() &&
            (!shown.known || !shown.exact || shown.card != m_model.CardAt(at.slot) ||
             shown.selected != (m_model.IsSelected(at.slot) ? 1 : 0))) {
            return false;
        }
    }
    return true;
}

wxRect TableWindow::VisibleRect() const {
    // Each window shows within its parent's client area, the top-level
    // window's being the whole of what can show (a window far larger than
    // the screen shows no more than its frame). Positions are relative to
    // the parent's client area, as wx keeps them: no round trip to the
    // display server.
    wxRect visible(GetSize());
    wxPoint offset;  // of this window in the window `at`'s client area
    for (const wxWindow* at = this; !at->IsTopLevel() && at->GetParent(); at = at->GetParent()) {
        offset += at->GetPosition();
        visible.Intersect(wxRect(-offset, at->GetParent()->GetClientSize()));
        offset += at->GetParent()->GetClientAreaOrigin();
    }
    return visible;
}

wxSize TableWindow::DeviceSize() const {
    const double scale = GetContentScaleFactor();
    const wxSize size = GetSize();
    return wxSize(ToDevicePixels(size.x, scale), ToDevicePixels(size.y, scale));
}

wxRect TableWindow::ToDevice(const wxRect& rect) const {
    const double scale = GetContentScaleFactor();
    const int left = static_cast<int>(std::floor(rect.x * scale));
    const int top = static_cast<int>(std::floor(rect.y * scale));
    return wxRect(left, top, static_cast<int>(std::ceil((rect.x + rect.width) * scale)) - left,
                  static_cast<int>(std::ceil((rect.y + rect.height) * scale)) - top);
}

wxRect TableWindow::FromDevice(const wxRect& rect) const {
    const double scale = GetContentScaleFactor();
    const int left = static_cast<int>(std::floor(rect.x / scale));
    const int top = static_cast<int>(std::floor(rect.y / scale));
    return wxRect(left, top, static_cast<int>(std::ceil((rect.x + rect.width) / scale)) - left,
                  static_cast<int>(std::ceil((rect.y + rect.height) / scale)) - top);
}

std::vector<TableWindow::Placed> TableWindow::PlaceCards() const {
    const int n = m_model.CellCount();
    const quarvelo::Grid grid = CurrentGrid();
    std::vector<Placed> placed;
    if (n == 0 || grid.cell <= 0) {
        return placed;
    }
    // The grid's corners and side, each rounded to device pixels on its own:
    // at scale 1 exactly the grid's, and every card of one table the same.
    const double scale = GetContentScaleFactor();
    const int side = ToDevicePixels(grid.CardSide(), scale);
    const int reach = ToDevicePixels(quarvelo::kWidestRimMargin, scale) + side / 20;
    const wxRect visible = ToDevice(VisibleRect()).Intersect(wxRect(DeviceSize()));
    placed.reserve(n);
    for (int slot = 0; slot < n; ++slot) {
        const int x = ToDevicePixels(grid.CardX(slot), scale);
        const int y = ToDevicePixels(grid.CardY(slot), scale);
        const wxRect rect(x - reach, y - reach, side + 2 * reach, side + 2 * reach);
        placed.push_back({slot, x, y, side, rect.Intersect(visible)});
    }
    return placed;
}

void TableWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC windowDc(this);
    wxGraphicsContext* context = windowDc.GetGraphicsContext();
    wxCHECK_RET(context != nullptr, "the table paints through a graphics context");
    auto* windowCr = static_cast<cairo_t*>(context->GetNativeContext());
    // What is to be painted, of the part of the window that can show, in
    // device pixels: only the rectangles of the update region are painted
    // and copied, not the box around them (the cells of the faces that came
    // are seldom side by side).
    const double scale = GetContentScaleFactor();
    // A window moved to a screen of another scale starts its faces afresh.
    m_faces.SetScale(scale);
    const wxSize size = DeviceSize();
    const wxRect visible = VisibleRect();
    // The rectangles come from the window's context, whose clip GTK sets to
    // them: wx gives only the box around them.
    std::vector<wxRect> rects;
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(windowCr);
    if (clip->status == CAIRO_STATUS_SUCCESS) {
        for (int i = 0; i < clip->num_rectangles; ++i) {
            const cairo_rectangle_t& r = clip->rectangles[i];
            const int left = static_cast<int>(std::floor(r.x));
            const int top = static_cast<int>(std::floor(r.y));
            rects.emplace_back(left, top, static_cast<int>(std::ceil(r.x + r.width)) - left,
                               static_cast<int>(std::ceil(r.y + r.height)) - top);
        }
    } else {
        rects.push_back(GetUpdateRegion().GetBox());
    }
    cairo_rectangle_list_destroy(clip);
    cairo_region_t* damage = cairo_region_create();
    for (const wxRect& rect : rects) {
        const wxRect device = ToDevice(rect.Intersect(visible)).Intersect(wxRect(size));
        const cairo_rectangle_int_t part{device.x, device.y, device.width, device.height};
        cairo_region_union_rectangle(damage, &part);
    }
    cairo_rectangle_int_t extents;
    cairo_region_get_extents(damage, &extents);
    const wxRect deviceBox(extents.x, extents.y, extents.width, extents.height);
    if (deviceBox.IsEmpty()) {
        cairo_region_destroy(damage);
        return;
    }

    // The picture holds what can show of the window, its size rounded up a
    // step; it is made anew when the window outgrows it, or shrinks to less
    // than half of it.
    const auto up = [](int pixels) {
        return (std::max(pixels, 1) + kPictureStep - 1) / kPictureStep * kPictureStep;
    };
    const wxSize shows = ToDevice(visible).Intersect(wxRect(size)).GetSize();
    const wxSize fit(up(std::max(shows.x, deviceBox.width)),
                     up(std::max(shows.y, deviceBox.height)));
    const wxSize picture = PictureSize();
    if (picture.x < deviceBox.width || picture.y < deviceBox.height ||
        static_cast<long long>(picture.x) * picture.y > 2LL * fit.x * fit.y) {
        m_picture = quarvelo::MakeOpaquePicture(fit.x, fit.y);
    }
    cairo_t* cr = cairo_create(m_picture.get());
    cairo_translate(cr, -deviceBox.x, -deviceBox.y);
    PaintCards(cr, damage);
    DrawFocusMark(cr, deviceBox);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(m_picture.get());

    // Shown one device pixel to one.
    cairo_save(windowCr);
    cairo_scale(windowCr, 1 / scale, 1 / scale);
    cairo_set_source_surface(windowCr, m_picture.get(), deviceBox.x, deviceBox.y);
    cairo_pattern_set_filter(cairo_get_source(windowCr), CAIRO_FILTER_NEAREST);
    for (int i = 0; i < cairo_region_num_rectangles(damage); ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(damage, i, &rect);
        cairo_rectangle(windowCr, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(windowCr);
    cairo_restore(windowCr);
    cairo_region_destroy(damage);
}

void TableWindow::PaintCards(cairo_t* cr, const cairo_region_t* damage) {
    const auto reaches = [damage](const wxRect& rect) {
        const cairo_rectangle_int_t r{rect.x, rect.y, rect.width, rect.height};
        return cairo_region_contains_rectangle(damage, &r);
    };
    const Layout layout = CurrentLayout();
    if (layout != m_shownLayout) {
        m_shownLayout = layout;
        m_shown.assign(layout.cells, Shown());
    }
    const double scale = layout.scale;
    const PixelBox window = ToBox(wxRect(DeviceSize()));
    const std::vector<Placed> placed = PlaceCards();
    // Faces so large that the cache could not hold a table of them (a few
    // cards on a huge screen) are drawn directly.
    const long long rim =
        placed.empty() ? 0 : placed.front().side + 2LL * quarvelo::FaceMargin(m_style, scale);
    const bool direct =
        static_cast<long long>(placed.size()) * rim * rim > FaceCache::kMaxPixels / 2;

    // What each card the paint reaches shows, decided once.
    enum class Kind { Direct, Face, Blank };
    struct Plan {
        const Placed* at;
        quarvelo::Card card;
        unsigned char selected;
        Kind kind;
        quarvelo::FaceRequest request;
        FaceCache::Found found;
    };
    std::vector<Plan> plans;
    std::vector<quarvelo::FaceRequest> later;
    std::vector<quarvelo::FaceRequest> laterStandIns;
    // Without background threads every face is rendered here: slower, but
    // the table still shows every card.
    const bool background = m_faces.RendersInBackground();
    int renderNow = kFacesRenderedInAPaint;
    for (const Placed& at : placed) {
        const std::optional<quarvelo::Card> card = m_model.CardAt(at.slot);
        if (!card || reaches(at.reach) == CAIRO_REGION_OVERLAP_OUT) {
            continue;
        }
        Plan plan{
            &at,          *card, static_cast<unsigned char>(m_model.IsSelected(at.slot) ? 1 : 0),
            Kind::Direct, {},    {}};
        if (!direct &&
            m_faces.Request(*card, m_style, at.x, at.y, at.side, window, &plan.request)) {
            plan.kind = Kind::Face;
            plan.found = m_faces.Find(plan.request);
            using Found = FaceCache::Found;
            if (plan.found.kind != Found::Kind::Exact && !background) {
                plan.found = m_faces.Render(plan.request);
            } else if (plan.found.kind == Found::Kind::None && !m_faces.Underway(plan.request) &&
                       renderNow > 0) {
                --renderNow;
                plan.found = m_faces.Render(plan.request);
            }
            if (plan.found.kind == Found::Kind::StandIn) {
                laterStandIns.push_back(plan.request);
            } else if (plan.found.kind == Found::Kind::None) {
                plan.kind = Kind::Blank;
                later.push_back(plan.request);
            }
        }
        plans.push_back(plan);
    }

    // The grey goes only where neither a face nor a blank card will lie: at
    // a scale of 2, laying it under them as well costs a few milliseconds.
    cairo_region_t* grey = cairo_region_copy(damage);
    const int margin = quarvelo::FaceMargin(m_style, scale);
    for (const Plan& plan : plans) {
        const Placed& at = *plan.at;
        cairo_rectangle_int_t covered{at.x, at.y, at.side, at.side};
        if (plan.kind == Kind::Direct) {
            continue;
        }
        if (plan.found.kind == FaceCache::Found::Kind::Exact) {
            covered = {at.x - margin + plan.found.part.x, at.y - margin + plan.found.part.y,
                       plan.found.part.w, plan.found.part.h};
        }
        cairo_region_subtract_rectangle(grey, &covered);
    }
    cairo_set_source_rgb(cr, kTableGrey.r / 255.0, kTableGrey.g / 255.0, kTableGrey.b / 255.0);
    for (int i = 0; i < cairo_region_num_rectangles(grey); ++i) {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(grey, i, &rect);
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(cr);
    cairo_region_destroy(grey);

    for (const Plan& plan : plans) {
        const Placed& at = *plan.at;
        if (plan.kind == Kind::Direct) {
            quarvelo::DrawCard(plan.card, cr, m_style, at.x, at.y, at.side, plan.selected, scale,
                               FacePalette());
            continue;
        }
        if (plan.kind == Kind::Face) {
            FaceCache::DrawFound(cr, plan.request, plan.found, at.x, at.y);
        } else {
            // A blank card: white inside a black line, on whole pixels.
            const int line = std::max(1, ToDevicePixels(1, scale));
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_rectangle(cr, at.x, at.y, at.side, at.side);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 1, 1, 1);
            cairo_rectangle(cr, at.x + line, at.y + line, at.side - 2 * line, at.side - 2 * line);
            cairo_fill(cr);
        }
        if (plan.selected != 0) {
            quarvelo::CairoCanvas canvas(cr);
            canvas.SetPixelScale(scale);
            quarvelo::DrawSelectionMark(canvas, at.x, at.y, at.side);
        }
    }

    // What each cell the paint reaches shows now.
    auto plan = plans.begin();
    for (const Placed& at : placed) {
        const cairo_region_overlap_t overlap = reaches(at.reach);
        if (overlap == CAIRO_REGION_OVERLAP_OUT) {
            continue;
        }
        Shown& shown = m_shown[at.slot];
        Shown now{true, std::nullopt, 0, true, false};
        if (plan != plans.end() && plan->at == &at) {
            now = {true, plan->card, plan->selected,
                   plan->kind == Kind::Direct || plan->found.kind == FaceCache::Found::Kind::Exact,
                   plan->kind == Kind::Blank};
            ++plan;
        }
        if (overlap == CAIRO_REGION_OVERLAP_IN) {
            shown = now;
        } else if (shown.card != now.card || shown.selected != now.selected) {
            shown.known = false;  // part of one card, part of another
        } else {
            shown.exact = shown.exact && now.exact;
            shown.blank = shown.blank || now.blank;
        }
    }

    // The faces still missing, blank cards first, for the background.
    later.insert(later.end(), laterStandIns.begin(), laterStandIns.end());
    if (!m_faces.RenderLater(later)) {
        // No thread to render them: the next paint renders them itself.
        Refresh();
    }
}

void TableWindow::OnFacesRendered() {
    const std::vector<quarvelo::FaceRequest> faces = m_faces.Collect();
    const bool done = !m_faces.Rendering();
    const bool blanks =
        std::any_of(m_shown.begin(), m_shown.end(), [](const Shown& shown) { return shown.blank; });
    if (m_shownLayout == CurrentLayout() && (blanks || done)) {
        // A blank card takes its face as soon as it comes; stand-ins, which
        // look almost the same, take theirs together once the background is
        // done, in one paint rather than a paint a frame.
        const int side = ToDevicePixels(CurrentGrid().CardSide(), GetContentScaleFactor());
        for (const Placed& at : PlaceCards()) {
            const Shown& shown = m_shown[at.slot];
            const std::optional<quarvelo::Card> card = m_model.CardAt(at.slot);
            const bool came =
                card && std::any_of(faces.begin(), faces.end(), [&](const auto& face) {
                    return face.card == *card && face.style == m_style && face.side == side;
                });
            if ((came && shown.blank) || (done && shown.known && !shown.exact)) {
                RefreshRect(FromDevice(at.reach));
            }
        }
    }
    if (done) {
        // Only the faces of the cards on the table stay, for the next change
        // to start from.
        std::vector<quarvelo::Card> onTable;
        for (int slot = 0; slot < m_model.CellCount(); ++slot) {
            if (const std::optional<quarvelo::Card> card = m_model.CardAt(slot)) {
                onTable.push_back(*card);
            }
        }
        std::sort(onTable.begin(), onTable.end());
        const int side = ToDevicePixels(CurrentGrid().CardSide(), GetContentScaleFactor());
        m_faces.KeepOnly({m_style, side}, [&onTable](const quarvelo::Card& card) {
            return std::binary_search(onTable.begin(), onTable.end(), card);
        });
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
    if (hit.slot >= 0) {
        ReportClick(hit.slot);
    }
}

void TableWindow::ReportClick(int slot) {
    // Whatever the last paint showed of the card: a blank card is the card
    // whose face is on its way.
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
    const int to = quarvelo::StepFocus(CurrentGrid(), m_model.CellCount(), FocusedSlot(), step);
    if (to == FocusedSlot() && m_model.CellCount() > 0) {
        // The focus stays where it was: a screen reader's player hears why.
        static const std::array<const char*, 6> edges = {"left edge",   "right edge", "top edge",
                                                         "bottom edge", "first card", "last card"};
        accessibility::Announce(this, edges[static_cast<int>(step)]);
    }
    MarkFocus(to, true);
}

void TableWindow::MarkForCause() {
#ifdef __WXGTK__
    // The focus brought by a key (Tab, Shift-Tab, a deal started from the
    // keyboard) shows the mark at once; one brought by a click does not.
    if (GdkEvent* cause = gtk_get_current_event()) {
        const GdkEventType type = gdk_event_get_event_type(cause);
        if (type == GDK_KEY_PRESS || type == GDK_KEY_RELEASE) {
            MarkFocus(FocusedSlot(), true);
        } else if (type == GDK_BUTTON_PRESS || type == GDK_BUTTON_RELEASE) {
            MarkFocus(FocusedSlot(), false);
        }
        gdk_event_free(cause);
    }
#endif
}

void TableWindow::SetFocus() {
    MarkForCause();
    wxWindow::SetFocus();
}

void TableWindow::OnFocusChange(wxFocusEvent& event) {
    const bool coming = event.GetEventType() == wxEVT_SET_FOCUS;
    if (coming) {
        MarkForCause();
    }
    if (m_keyboardUsed && m_model.CellCount() > 0) {
        RefreshRect(FocusMarkBox(CurrentGrid(), FocusedSlot(), m_style));
    }
    // Coming in, the table says its shape before the card, until the focus
    // moves on.
    m_sayShape = coming;
    DescribeFocus();
    event.Skip();
}

void TableWindow::MarkFocus(int slot, bool show) {
    const quarvelo::Grid grid = CurrentGrid();
    const bool shown = ShowsFocusMark();
    const int before = FocusedSlot();
    m_focusSlot = std::max(0, slot);
    m_keyboardUsed = show;
    if (FocusedSlot() != before) {
        m_sayShape = false;
    }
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

void TableWindow::DrawFocusMark(cairo_t* cr, const wxRect& box) {
    const quarvelo::Grid grid = CurrentGrid();
    if (!ShowsFocusMark() || grid.cell <= 0) {
        return;
    }
    cairo_set_source_rgb(cr, kFocusMarkColour.r / 255.0, kFocusMarkColour.g / 255.0,
                         kFocusMarkColour.b / 255.0);
    for (const wxRect& bar : FocusMarkBars(grid, FocusedSlot(), m_style)) {
        const wxRect part = ToDevice(bar).Intersect(box);
        if (!part.IsEmpty()) {
            cairo_rectangle(cr, part.x, part.y, part.width, part.height);
        }
    }
    cairo_fill(cr);
}

void TableWindow::DescribeFocus() {
    const int n = m_model.CellCount();
    const int slot = FocusedSlot();
    std::string text;
    if (const std::optional<quarvelo::Card> card = n > 0 ? m_model.CardAt(slot) : std::nullopt) {
        // Where the card lies first, then what it shows in the style on screen.
        if (m_sayShape) {
            const quarvelo::Grid grid = CurrentGrid();
            const int rows = grid.cols > 0 ? (n + grid.cols - 1) / grid.cols : 0;
            text = wxString::Format("%d cards, %d columns, %d rows. ", m_model.CardCount(),
                                    grid.cols, rows)
                       .utf8_string();
        }
        text += wxString::Format("card %d of %d%s", slot + 1, n,
                                 m_model.IsSelected(slot) ? ", selected" : "")
                    .utf8_string();
        const std::string words =
            quarvelo::DescribeFace(*card, m_style, m_model.Attributes(), FacePalette());
        if (!words.empty()) {
            text += ": " + words;
        }
    }
    // Each change is news to a screen reader, which may say it again: only
    // a new description is set.
    if (text != m_focusDescription) {
        m_focusDescription = text;
        accessibility::SetDescription(this, wxString::FromUTF8(text));
    }
}
