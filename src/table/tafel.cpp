// The table window: painting and clicks.
#include "table/tafel.h"

#include <wx/dcclient.h>

wxDEFINE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

Tafel::Tafel(wxWindow* parent, const quarvelo::TableModel& model)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      m_model(model) {
    Bind(wxEVT_PAINT, &Tafel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &Tafel::OnLeftDown, this);
}

void Tafel::SetStyle(int style) {
    m_style = style;
    Refresh(true);
}

quarvelo::Grid Tafel::CurrentGrid() const {
    const wxSize size = GetSize();
    return quarvelo::MakeGrid(size.x, size.y, m_model.CellCount());
}

void Tafel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    dc.SetPen(wxPen(wxColour(0, 0, 0), 1, wxPENSTYLE_TRANSPARENT));
    dc.SetBrush(wxBrush(wxColour(128, 128, 128), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
    if (m_model.CardCount() == 0) {
        return;
    }
    const quarvelo::Grid grid = CurrentGrid();
    if (grid.cell <= 0) {
        return;
    }
    const int n = m_model.CellCount();
    const int side = grid.CardSide();
    // Drawing is clipped to the invalidated area anyway; cards wholly outside
    // it (a single refreshed cell, say) are skipped, which draws the same.
    const wxRegion& update = GetUpdateRegion();
    for (int slot = 0; slot < n; ++slot) {
        const quarvelo::Kaart* card = m_model.CardAt(slot);
        if (!card) {
            continue;
        }
        const int x = grid.CardX(slot);
        const int y = grid.CardY(slot);
        // The rim and the selection mark reach a little beyond the card.
        const int reach = 2 + side / 20;
        if (update.Contains(x - reach, y - reach, side + 2 * reach, side + 2 * reach) ==
            wxOutRegion) {
            continue;
        }
        m_faces.Draw(*card, dc, m_style, x, y, side, m_model.IsSelected(slot) ? 1 : 0);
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
