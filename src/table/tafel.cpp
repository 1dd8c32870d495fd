// The table window: painting within a frame, and clicks.
#include "table/tafel.h"

#include <wx/dcclient.h>

#include "cardfaces/dc_canvas.h"

wxDEFINE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

namespace {

// What a paint may spend rendering faces, in FaceCache::RenderCost's
// microseconds: a third of a 60 Hz frame, so that a slower or busier machine
// still paints within one. A turn's new cards fit; a resize, a style change
// or a large deal of a big table does not and goes to the background.
constexpr double kRenderBudgetUs = 5000;

}  // namespace

Tafel::Tafel(wxWindow* parent, const quarvelo::TableModel& model)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      m_model(model),
      m_faces(quarvelo::FaceCache::DefaultThreads()) {
    Bind(wxEVT_PAINT, &Tafel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &Tafel::OnLeftDown, this);
    // The news comes on a rendering thread; CallAfter queues it for the GUI
    // thread, which is all a thread may do with a window.
    m_faces.SetOnRendered([this] { CallAfter(&Tafel::OnFacesRendered); });
}

Tafel::~Tafel() {
    // The rendering threads must be gone before the window they report to.
    m_faces.SetOnRendered(nullptr);
}

void Tafel::SetStyle(int style) {
    m_style = style;
    Refresh(true);
}

quarvelo::Grid Tafel::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

bool Tafel::Settled() const {
    return m_showsTable && m_exact && !m_faces.Rendering();
}

Tafel::Picture Tafel::TablePicture() const {
    Picture picture;
    picture.style = m_style;
    const int n = m_model.CellCount();
    for (int slot = 0; slot < n; ++slot) {
        if (const quarvelo::Kaart* card = m_model.CardAt(slot)) {
            picture.cards.emplace_back(card->m_values);
        } else {
            picture.cards.emplace_back();
        }
        picture.selected.push_back(m_model.IsSelected(slot) ? 1 : 0);
    }
    return picture;
}

template <typename Visit>
void Tafel::ForEachCard(const Picture& picture, Visit visit) const {
    const wxSize size = GetSize();
    const int n = static_cast<int>(picture.cards.size());
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    if (n == 0 || grid.cell <= 0) {
        return;
    }
    const int side = grid.CardSide();
    // The rim and the selection mark reach a little beyond the card.
    const int reach = 2 + side / 20;
    // Drawing is clipped to the invalidated area anyway; cards wholly outside
    // it (a single refreshed cell, say) are skipped, which draws the same.
    const wxRegion& update = GetUpdateRegion();
    for (int slot = 0; slot < n; ++slot) {
        if (!picture.cards[slot]) {
            continue;
        }
        const int x = grid.CardX(slot);
        const int y = grid.CardY(slot);
        if (update.Contains(x - reach, y - reach, side + 2 * reach, side + 2 * reach) ==
            wxOutRegion) {
            continue;
        }
        visit(quarvelo::Kaart(*picture.cards[slot]), x, y, side, picture.selected[slot]);
    }
}

Tafel::Needs Tafel::Weigh(const Picture& picture, const wxRect& area) {
    Needs needs;
    ForEachCard(picture, [&](const quarvelo::Kaart& card, int x, int y, int side, unsigned char) {
        const auto kept = m_faces.Find(card, picture.style, x, y, side, area);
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

void Tafel::Paint(wxDC& dc, const Picture& picture, const wxRect& area, bool exact) {
    ForEachCard(picture,
                [&](const quarvelo::Kaart& card, int x, int y, int side, unsigned char selected) {
                    const auto kept = m_faces.Find(card, picture.style, x, y, side, area);
                    if (kept == quarvelo::FaceCache::Kept::None ||
                        (exact && kept == quarvelo::FaceCache::Kept::StandIn)) {
                        m_faces.Render(card, picture.style, x, y, side, area);
                    }
                    m_faces.DrawKept(card, dc, picture.style, x, y, side, selected, area);
                });
}

void Tafel::RenderTableLater(const Picture& picture) {
    const wxSize size = GetSize();
    const int n = static_cast<int>(picture.cards.size());
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    // The whole window's faces, as the repaint after them will need them.
    const wxRect window(size);
    std::vector<quarvelo::FaceRequest> faces;
    for (int slot = 0; slot < n; ++slot) {
        quarvelo::FaceRequest face;
        if (picture.cards[slot] &&
            quarvelo::FaceCache::Request(quarvelo::Kaart(*picture.cards[slot]), picture.style,
                                         grid.CardX(slot), grid.CardY(slot), grid.CardSide(),
                                         window, &face)) {
            faces.push_back(face);
        }
    }
    m_faces.RenderLater(faces);
    if (!m_faces.Rendering()) {
        // Everything is kept already, only not as this paint's clip cut it:
        // a repaint of the whole window finds it.
        CallAfter([this] { Refresh(true); });
    }
}

void Tafel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_TRANSPARENT));
    dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);

    m_faces.Collect();
    const wxRect area = quarvelo::FaceCache::PaintArea(dc);
    const bool whole = area.Contains(wxRect(size));
    if (!whole && !m_showsTable) {
        // Part of a window that still shows the earlier picture.
        Paint(dc, m_shown, area, false);
        return;
    }

    Picture table = TablePicture();
    const quarvelo::Grid grid =
        quarvelo::MakeGrid(size.x, size.y, static_cast<int>(table.cards.size()));
    const long long rim = grid.CardSide() + 4;
    if (static_cast<long long>(table.cards.size()) * rim * rim >
        quarvelo::FaceCache::kMaxPixels / 2) {
        // Faces so large that the cache could not hold a table of them, on a
        // huge screen: few cards, drawn directly.
        ForEachCard(table, [&](const quarvelo::Kaart& card, int x, int y, int side,
                               unsigned char selected) {
            quarvelo::DrawCard(card, dc, m_style, x, y, side, selected);
        });
        m_shown = std::move(table);
        m_showsTable = m_exact = true;
        return;
    }

    const Needs needs = Weigh(table, area);
    const bool exact = needs.missing <= kRenderBudgetUs;
    if (!exact) {
        RenderTableLater(table);
    }
    if (exact || needs.unkept <= kRenderBudgetUs) {
        Paint(dc, table, area, exact);
        if (whole) {
            m_shown = std::move(table);
            m_showsTable = true;
        }
        if (whole || !exact) {
            m_exact = exact;
        }
        return;
    }
    // The table needs more than a frame can render and has no stand-ins for
    // it (a new style, a new deal): the earlier picture stays until the
    // background threads are done.
    Paint(dc, m_shown, area, false);
    m_showsTable = false;
    m_exact = false;
}

void Tafel::OnFacesRendered() {
    m_faces.Collect();
    if (!m_exact || !m_showsTable) {
        Refresh(true);
    }
}

void Tafel::RefreshSlot(int slot) {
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

void Tafel::OnLeftDown(wxMouseEvent& event) {
    const int n = m_model.CellCount();
    const quarvelo::Hit hit = quarvelo::HitTest(CurrentGrid(), n, event.GetX(), event.GetY());
    if (hit.slot < 0) {
        return;
    }
    wxCommandEvent clicked(EVT_CARD_CLICKED, GetId());
    clicked.SetEventObject(this);
    clicked.SetInt(hit.slot);
    ProcessWindowEvent(clicked);
}
