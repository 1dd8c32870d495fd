// The table window: painting within a frame, and clicks.
#include "table/table_window.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/display.h>

#include <algorithm>
#include <chrono>
#include <cmath>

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

int ToDevicePixels(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

}  // namespace

TableWindow::TableWindow(wxWindow* parent, const quarvelo::TableModel& model)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      m_model(model),
      m_faces(quarvelo::FaceCache::DefaultThreads()) {
    Bind(wxEVT_PAINT, &TableWindow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TableWindow::OnLeftDown, this);
    // The news comes on a rendering thread; CallAfter queues it for the GUI
    // thread, which is all a thread may do with a window.
    m_faces.SetOnRendered([this] { CallAfter(&TableWindow::OnFacesRendered); });
}

TableWindow::~TableWindow() {
    // The rendering threads must be gone before the window they report to.
    m_faces.SetOnRendered(nullptr);
}

void TableWindow::SetStyle(int style) {
    m_style = style;
    Refresh(true);
}

quarvelo::Grid TableWindow::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

bool TableWindow::Settled() const {
    return m_exact && !m_faces.Rendering();
}

TableWindow::Picture TableWindow::TablePicture() const {
    Picture picture;
    picture.style = m_style;
    const int n = m_model.CellCount();
    for (int slot = 0; slot < n; ++slot) {
        if (const quarvelo::Card* card = m_model.CardAt(slot)) {
            picture.cards.emplace_back(card->m_values);
        } else {
            picture.cards.emplace_back();
        }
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
    const int reach = ToDevicePixels(2, scale) + side / 20;
    for (int slot = 0; slot < n; ++slot) {
        if (!picture.cards[slot]) {
            continue;
        }
        const int x = ToDevicePixels(grid.CardX(slot), scale);
        const int y = ToDevicePixels(grid.CardY(slot), scale);
        if (!box.Intersects(wxRect(x - reach, y - reach, side + 2 * reach, side + 2 * reach))) {
            continue;
        }
        visit(quarvelo::Card(*picture.cards[slot]), x, y, side, picture.selected[slot], slot);
    }
}

bool TableWindow::RenderWithinBudget(const Picture& picture, const wxRect& box) {
    using quarvelo::FaceCache;
    const Clock::time_point start = Clock::now();
    const wxRect window(DeviceSize());
    bool exact = true;
    // What this paint's faces took, to judge the stand-ins by.
    double renderedUs = 0;
    double renderedPixels = 0;
    const auto render = [&](const quarvelo::Card& card, int x, int y, int side) {
        const Clock::time_point begin = Clock::now();
        m_faces.Render(card, picture.style, x, y, side, window);
        renderedUs += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        renderedPixels += static_cast<double>(side) * side;
    };

    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (m_faces.Find(card, picture.style, x, y, side, window) == FaceCache::Kept::None) {
            if (Clock::now() - start < kRenderBudget) {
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
        std::chrono::duration<double, std::micro>(kStandInBudget).count()) {
        return false;
    }
    ForEachCard(picture, box, [&](const quarvelo::Card& card, int x, int y, int side, auto, int) {
        if (m_faces.Find(card, picture.style, x, y, side, window) == FaceCache::Kept::StandIn) {
            if (Clock::now() - start < kStandInBudget) {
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
    m_grey.resize(picture.cards.size());
    ForEachCard(
        picture, box,
        [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected, int slot) {
            const bool kept = m_faces.Find(card, picture.style, x, y, side, window) !=
                              quarvelo::FaceCache::Kept::None;
            m_faces.DrawKept(card, dc, picture.style, x, y, side, selected, window);
            m_grey[slot] = kept ? 0 : 1;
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
    if (!m_backing.IsOk() || m_backing.GetWidth() < size.x || m_backing.GetHeight() < size.y) {
        // A quarter to spare, up to the screen's size, so that a window edge
        // dragged outwards does not make a new picture of several megabytes
        // at every step.
        const wxSize screen = wxDisplay(this).GetGeometry().GetSize() * scale;
        m_backing.Create(std::max(size.x, std::min(size.x + size.x / 4, screen.x)),
                         std::max(size.y, std::min(size.y + size.y / 4, screen.y)), 24);
    }
    const wxRect deviceBox = ToDevice(box).Intersect(wxRect(size));
    {
        // Drawn on in device pixels; shown one device pixel to one below.
        m_backing.SetScaleFactor(1);
        wxMemoryDC dc(m_backing);
        dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_TRANSPARENT));
        dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
        dc.DrawRectangle(deviceBox);
        PaintCards(dc, deviceBox);
    }
    m_backing.SetScaleFactor(scale);
    const wxDCClipper clip(windowDc, box);
    windowDc.DrawBitmap(m_backing, 0, 0, false);
}

void TableWindow::PaintCards(wxDC& dc, const wxRect& box) {
    m_faces.Collect();
    const bool whole = box.Contains(wxRect(DeviceSize()));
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
    const long long rim = ToDevicePixels(grid.CardSide() + 4, m_faces.Scale());
    if (static_cast<long long>(table.cards.size()) * rim * rim >
        quarvelo::FaceCache::kMaxPixels / 2) {
        // Faces so large that the cache could not hold a table of them, on a
        // huge screen: few cards, drawn directly.
        m_grey.resize(table.cards.size());
        ForEachCard(table, box,
                    [&](const quarvelo::Card& card, int x, int y, int side, unsigned char selected,
                        int slot) {
                        quarvelo::DrawCard(card, dc, m_style, x, y, side, selected,
                                           m_faces.Scale());
                        m_grey[slot] = 0;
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
    const int n = m_model.CellCount();
    const quarvelo::Hit hit = quarvelo::HitTest(CurrentGrid(), n, event.GetX(), event.GetY());
    if (hit.slot < 0) {
        return;
    }
    // Only a card the player sees: not one whose cell the last paint left
    // grey while its face is rendered.
    if (hit.slot < static_cast<int>(m_grey.size()) && m_grey[hit.slot] != 0) {
        return;
    }
    wxCommandEvent clicked(EVT_CARD_CLICKED, GetId());
    clicked.SetEventObject(this);
    clicked.SetInt(hit.slot);
    ProcessWindowEvent(clicked);
}
