// The table window: painting within a frame, clicks and the keyboard.
#include "table/table_window.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/region.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"

wxDEFINE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

namespace {

using Clock = std::chrono::steady_clock;

// What a paint may spend rendering faces, by the clock, so that it fits a
// 60 Hz frame on any machine and at any pixel count. Faces without a
// stand-in (the new cards of a turn, a small table) are rendered for up to a
// third of a frame; faces that have one (the card at another size) only
// within a twelfth of it, counting from the paint's start: the stand-ins
// look almost the same, and a window edge being dragged leaves little room.
// Beyond that the background threads render the rest. The clock, not a
// model of each style's cost, sets the limit: what a face costs changes
// with the machine and with the screen's scale (four times the pixels at 2).
constexpr auto kRenderBudget = std::chrono::microseconds(5000);
constexpr auto kStandInBudget = std::chrono::microseconds(1500);
// Neither budget runs past this share of the frame, less what the rest of
// the paint (the grey, the kept faces and stand-ins, the copy to the screen)
// is expected to take, as the paints before took it per device pixel: at a
// scale of 2 that rest alone is about 6 ms of a 3840 x 2160 table, at 1
// about 2. The frame's last few milliseconds are GTK's and the X server's.
constexpr auto kPaintShare = std::chrono::microseconds(12500);

int ToDevicePixels(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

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

// The largest width and height of the screens. Asking for the screen a
// window is on takes a round trip to the X server, which waits for it to
// finish drawing the last paint (10 to 40 ms at 3840 x 2160); what GTK knows
// of the screens takes none.
wxSize LargestScreen() {
    wxSize largest;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxSize size = wxDisplay(i).GetGeometry().GetSize();
        largest.IncTo(size);
    }
    return largest;
}

// Lays the table's grey over `region` of `dc`, in one fill: a rectangle
// drawn at a time costs more, for the few hundred a table leaves between its
// faces.
void FillGrey(wxDC& dc, const wxRegion& region) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    wxASSERT_MSG(gc != nullptr, "the table paints through a graphics context");
    wxGraphicsPath path = gc->CreatePath();
    for (wxRegionIterator rect(region); rect; ++rect) {
        path.AddRectangle(rect.GetX(), rect.GetY(), rect.GetW(), rect.GetH());
    }
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(128, 128, 128)));
    gc->FillPath(path);
}

// A picture of `size` device pixels, grey, in memory that the server
// painting `window` (the surface GTK paints the window on) can read from as
// well: under X, memory shared with the X server, so that copying the
// picture to the window does not send it down the socket.
quarvelo::CairoSurface MakePicture(cairo_surface_t* window, wxSize size) {
    quarvelo::CairoSurface picture(
        cairo_surface_create_similar_image(window, CAIRO_FORMAT_RGB24, size.x, size.y));
    cairo_surface_set_device_scale(picture.get(), 1, 1);
    cairo_t* cr = cairo_create(picture.get());
    cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return picture;
}

// A graphics context on `picture`, in its pixels, set up as a wxMemoryDC's
// context on a bitmap is, for a wxGCDC to own.
wxGraphicsContext* PictureContext(const quarvelo::CairoSurface& picture) {
    cairo_t* cr = cairo_create(picture.get());
    wxGraphicsContext* gc =
        wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr);
    cairo_destroy(cr);  // the context keeps its own reference
    gc->EnableOffset(true);
    return gc;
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
    DescribeFocus();
}

quarvelo::Grid TableWindow::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

wxSize TableWindow::PictureSize() const {
    if (!m_backing) {
        return wxSize();
    }
    return wxSize(cairo_image_surface_get_width(m_backing.get()),
                  cairo_image_surface_get_height(m_backing.get()));
}

bool TableWindow::Settled() const {
    return m_exact && !m_faces.Rendering();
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

template <typename Visit>
void TableWindow::ForEachCard(const Picture& picture, const wxRect& box, Visit visit) const {
    const wxSize size = GetSize();
    const int n = static_cast<int>(picture.cards.size());
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    if (n == 0 || grid.cell <= 0) {
        return;
    }
    // The grid's corners and side, each rounded to device pixels on its own:
    // at scale 1 exactly the grid's, and every card of one table the same.
    const double scale = GetContentScaleFactor();
    const int side = ToDevicePixels(grid.CardSide(), scale);
    // The rim and the selection mark reach a little beyond the card.
    const int reach = ToDevicePixels(quarvelo::kWidestRimMargin, scale) + side / 20;
    for (int slot = 0; slot < n; ++slot) {
        if (!picture.cards[slot]) {
            continue;
        }
        const int x = ToDevicePixels(grid.CardX(slot), scale);
        const int y = ToDevicePixels(grid.CardY(slot), scale);
        if (!box.Intersects(wxRect(x - reach, y - reach, side + 2 * reach, side + 2 * reach))) {
            continue;
        }
        visit(*picture.cards[slot], x, y, side, picture.selected[slot], slot);
    }
}

bool TableWindow::RenderWithinBudget(const Picture& picture, const wxRect& box) {
    using quarvelo::FaceCache;
    const Clock::time_point start = m_paintStart;
    const auto rest = std::chrono::microseconds(
        std::lround(m_restUsPerPixel * static_cast<double>(box.width) * box.height));
    const Clock::time_point renderEnd = std::min(start + kRenderBudget, start + kPaintShare - rest);
    const Clock::time_point standInEnd =
        std::min(start + kStandInBudget, start + kPaintShare - rest);
    const wxRect window(DeviceSize());
    bool exact = true;
    // What this paint's faces took, to judge the stand-ins by.
    double renderedUs = 0;
    double renderedPixels = 0;
    const auto render = [&](const quarvelo::Card& card, int x, int y, int side) {
        const Clock::time_point begin = Clock::now();
        m_faces.Render(card, picture.style, x, y, side, window);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        renderedUs += us;
        m_paintRenderUs += us;
        renderedPixels += static_cast<double>(side) * side;
    };

    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (m_faces.Find(card, picture.style, x, y, side, window) == FaceCache::Kept::None) {
            // One face at least, so that a paint whose rest takes the whole
            // frame still shows a new card where it can.
            if (Clock::now() < renderEnd || renderedPixels == 0) {
                render(card, x, y, side);
            } else {
                exact = false;
            }
        }
    });
    if (renderedPixels > 0) {
        m_renderUsPerPixel = renderedUs / renderedPixels;
    }

    // Stand-ins are replaced all at once or not at all: replacing some at
    // every step of a dragged window edge would make a new side of faces per
    // step, which pushes out the sides that stand in for the rest.
    double standInPixels = 0;
    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (m_faces.Find(card, picture.style, x, y, side, window) == FaceCache::Kept::StandIn) {
            standInPixels += static_cast<double>(side) * side;
        }
    });
    if (standInPixels == 0) {
        return exact;
    }
    const double elapsedUs =
        std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    if (elapsedUs + standInPixels * m_renderUsPerPixel >
        std::chrono::duration<double, std::micro>(standInEnd - start).count()) {
        return false;
    }
    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (m_faces.Find(card, picture.style, x, y, side, window) == FaceCache::Kept::StandIn) {
            if (Clock::now() < standInEnd) {
                render(card, x, y, side);
            } else {
                exact = false;
            }
        }
    });
    if (renderedPixels > 0) {
        m_renderUsPerPixel = renderedUs / renderedPixels;
    }
    return exact;
}

void TableWindow::Paint(wxDC& dc, const Picture& picture, const wxRect& box) {
    // Cards are drawn whole even where the box cuts them, so the box shows
    // what a paint of the whole window shows there.
    const wxRect window(DeviceSize());
    // The grey goes only where no kept face will cover it: at a scale of 2
    // laying it under the faces as well costs 3 to 4 ms of a paint.
    wxRegion grey(box);
    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (wxRect cover; m_faces.Covers(card, picture.style, x, y, side, window, &cover)) {
            grey.Subtract(cover);
        }
    });
    FillGrey(dc, grey);
    m_painted.resize(picture.cards.size());
    ForEachCard(
        picture, box,
        [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected, int slot) {
            const bool kept = m_faces.Find(card, picture.style, x, y, side, window) !=
                              quarvelo::FaceCache::Kept::None;
            m_faces.DrawKept(card, dc, picture.style, x, y, side, selected, window);
            m_painted[slot] = kept ? std::optional(card) : std::nullopt;
        });
}

void TableWindow::RenderTableLater(const Picture& picture) {
    std::vector<quarvelo::FaceRequest> faces;
    const wxRect window(DeviceSize());
    ForEachCard(picture, window,
                [&](const quarvelo::Card& card, int x, int y, int side, unsigned char, int) {
                    quarvelo::FaceRequest face;
                    if (quarvelo::FaceCache::Request(card, picture.style, x, y, side, window, &face,
                                                     m_faces.Scale())) {
                        faces.push_back(face);
                    }
                });
    m_faces.RenderLater(faces);
}

void TableWindow::OnPaint(wxPaintEvent&) {
    m_paintStart = Clock::now();
    m_paintRenderUs = 0;
    // The background threads wait while the GUI thread paints.
    struct Hold {
        explicit Hold(quarvelo::FaceCache& faces) : m_faces(faces) { m_faces.Hold(); }
        ~Hold() { m_faces.Release(); }
        quarvelo::FaceCache& m_faces;
    } hold(m_faces);
    wxPaintDC windowDc(this);
    const wxRect box = GetUpdateRegion().GetBox().Intersect(wxRect(GetSize()));
    if (box.IsEmpty()) {
        return;
    }
    // A window moved to a screen of another scale starts its faces afresh.
    const double scale = GetContentScaleFactor();
    m_faces.SetScale(scale);
    const wxSize size = DeviceSize();
    const wxRect deviceBox = ToDevice(box).Intersect(wxRect(size));
    // The picture is the size of the screen (the largest, if there are
    // several): a window may be given any size (32767 pixels square is 3 GB
    // of picture), of which no more than a screen's worth shows. Made once,
    // it never grows with the window.
    // Whole logical pixels, so that each tile starts on one.
    const int step = std::max(1, static_cast<int>(std::ceil(scale)));
    const auto whole = [step](int pixels) { return (pixels + step - 1) / step * step; };
    wxSize screen = LargestScreen() * scale;
    if (screen.x <= 0 || screen.y <= 0) {
        screen = size;  // no screen known: the window's own size will do
    }
    const wxSize picture(whole(screen.x), whole(screen.y));
    auto* windowCr = static_cast<cairo_t*>(windowDc.GetGraphicsContext()->GetNativeContext());
    // A paint that makes the picture says nothing of what the next one costs.
    bool made = false;
    if (PictureSize() != picture) {
        made = true;
        m_backing = MakePicture(cairo_get_target(windowCr), picture);
    }
    const bool wholeWindow = deviceBox.Contains(wxRect(size));
    // A box larger than the picture is painted a picture's worth at a time,
    // drawn in device pixels and shown one device pixel to one.
    for (int top = deviceBox.y; top < deviceBox.GetBottom() + 1; top += picture.y) {
        for (int left = deviceBox.x; left < deviceBox.GetRight() + 1; left += picture.x) {
            const wxRect tile = wxRect(left, top, picture.x, picture.y).Intersect(deviceBox);
            {
                // Under X the server reads the picture when it gets to the
                // last paint's copy; a flush waits until it has.
                cairo_surface_flush(m_backing.get());
                wxGCDC dc(PictureContext(m_backing));
                dc.SetDeviceOrigin(-tile.x, -tile.y);
                PaintCards(dc, tile, wholeWindow);
                DrawFocusMark(dc, tile);
            }
            cairo_save(windowCr);
            cairo_scale(windowCr, 1 / scale, 1 / scale);
            cairo_set_source_surface(windowCr, m_backing.get(), tile.x, tile.y);
            cairo_pattern_set_filter(cairo_get_source(windowCr), CAIRO_FILTER_NEAREST);
            cairo_rectangle(windowCr, tile.x, tile.y, tile.width, tile.height);
            cairo_fill(windowCr);
            cairo_restore(windowCr);
        }
    }
    if (wholeWindow && !made) {
        const double us =
            std::chrono::duration<double, std::micro>(Clock::now() - m_paintStart).count();
        m_restUsPerPixel = std::max(0.0, us - m_paintRenderUs) /
                           (static_cast<double>(deviceBox.width) * deviceBox.height);
    }
}

void TableWindow::PaintCards(wxDC& dc, const wxRect& box, bool whole) {
    m_faces.Collect();
    Picture table = TablePicture();
    const bool sameCards = m_shown.cards == table.cards;
    if (!whole && m_showsEarlierStyle && sameCards) {
        // Part of a window that still shows the cards in the style before.
        Picture earlier = std::move(table);
        earlier.style = m_shown.style;
        Paint(dc, earlier, box);
        return;
    }

    const wxSize size = GetSize();
    const quarvelo::Grid grid =
        quarvelo::MakeGrid(size.x, size.y, static_cast<int>(table.cards.size()));
    const long long rim =
        ToDevicePixels(grid.CardSide() + 2 * quarvelo::kWidestRimMargin, m_faces.Scale());
    if (static_cast<long long>(table.cards.size()) * rim * rim >
        quarvelo::FaceCache::kMaxPixels / 2) {
        // Faces so large that the cache could not hold a table of them, on a
        // huge screen: few cards, drawn directly.
        FillGrey(dc, wxRegion(box));
        m_painted.resize(table.cards.size());
        ForEachCard(table, box,
                    [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected,
                        int slot) {
                        quarvelo::DrawCard(card, dc, m_style, x, y, side, selected,
                                           m_faces.Scale());
                        m_painted[slot] = card;
                    });
        m_shown = std::move(table);
        m_showsEarlierStyle = false;
        m_exact = true;
        return;
    }

    const bool exact = RenderWithinBudget(table, box);
    if (exact) {
        Paint(dc, table, box);
    } else {
        RenderTableLater(table);
        if (whole && sameCards && m_shown.style != table.style) {
            // A style change that needs more than a frame renders: the same
            // cards in the style before, until the new faces are in.
            Picture earlier = std::move(table);
            earlier.style = m_shown.style;
            Paint(dc, earlier, box);
            m_showsEarlierStyle = true;
            m_exact = false;
            return;
        }
        // What the cache has: stand-ins, and grey for the rest.
        Paint(dc, table, box);
    }
    if (whole) {
        m_shown = std::move(table);
        m_showsEarlierStyle = false;
        m_exact = exact;
    } else if (!exact) {
        m_exact = false;
    }
}

void TableWindow::OnFacesRendered() {
    m_faces.Collect();
    if (!m_exact) {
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

bool TableWindow::ShowsCard(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(m_painted.size()) || !m_painted[slot]) {
        return false;
    }
    const std::optional<quarvelo::Card> card = m_model.CardAt(slot);
    return card && *card == *m_painted[slot];
}

void TableWindow::ReportClick(int slot) {
    // Only a card the player sees: not one whose cell the last paint left
    // grey while its face is rendered.
    if (!ShowsCard(slot)) {
        return;
    }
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
    // A paint follows every change of the cards, which may have given the
    // focused cell another card.
    DescribeFocus();
    const quarvelo::Grid grid = CurrentGrid();
    if (!ShowsFocusMark() || grid.cell <= 0) {
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kFocusMarkColour));
    for (const wxRect& bar : FocusMarkBars(grid, FocusedSlot(), m_style)) {
        const wxRect part = ToDevice(bar).Intersect(box);
        if (!part.IsEmpty()) {
            dc.DrawRectangle(part);
        }
    }
}

void TableWindow::DescribeFocus() {
#ifdef __WXGTK__
    const int n = m_model.CellCount();
    const int slot = FocusedSlot();
    std::string text;
    if (const std::optional<quarvelo::Card> card = n > 0 ? m_model.CardAt(slot) : std::nullopt) {
        // Where the card lies first, then what it shows in the style on screen.
        text = wxString::Format("card %d of %d%s", slot + 1, n,
                                m_model.IsSelected(slot) ? ", selected" : "")
                   .utf8_string();
        const std::string words = quarvelo::DescribeFace(*card, m_style, m_model.Attributes());
        if (!words.empty()) {
            text += ": " + words;
        }
    }
    // Each change is news to a screen reader, which may say it again: only
    // a new description is set.
    if (text != m_focusDescription) {
        m_focusDescription = text;
        atk_object_set_description(gtk_widget_get_accessible(GetHandle()), text.c_str());
    }
#endif
}
