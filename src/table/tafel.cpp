// The table window: painting and clicks.
#include "table/tafel.h"

#include <wx/dcclient.h>

#include "sound/sound.h"

Tafel::Tafel(wxWindow* parent, TafelHost* host, int attributes, int variants)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
      m_host(host),
      m_model(host, attributes, variants) {
    Bind(wxEVT_PAINT, &Tafel::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &Tafel::OnLeftDown, this);
}

void Tafel::Clear() {
    m_pause.Cancel();
    m_model.Clear();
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

void Tafel::Play(const char* sound) const {
    if (m_host->PlaySoundOn()) {
        quarvelo::PlaySound(sound);
    }
}

void Tafel::RefreshCell(const quarvelo::Hit& hit, int cell) {
    const wxRect rect(static_cast<int>(0.05 * cell + hit.col * cell),
                      static_cast<int>(0.05 * cell + hit.row * cell), cell, cell);
    Refresh(true, &rect);
}

void Tafel::OnLeftDown(wxMouseEvent& event) {
    if (m_host->IsWaiting()) {
        return;
    }
    const wxSize size = GetSize();
    const int n = m_model.CellCount();
    const quarvelo::Grid grid = quarvelo::MakeGrid(size.x, size.y, n);
    const quarvelo::Hit hit = quarvelo::HitTest(grid, n, event.GetX(), event.GetY());
    if (hit.slot < 0 || !m_model.CardAt(hit.slot)) {
        return;
    }
    const int variants = m_model.Variants();
    if (m_model.SelectedCount() == variants && !m_model.IsSelected(hit.slot)) {
        return;
    }

    Play("select.wav");
    if (m_model.IsSelected(hit.slot)) {
        m_model.DeselectCard(hit.slot);
    } else {
        m_model.SelectCard(hit.slot);
    }

    if (m_model.SelectedCount() == variants) {
        if (m_model.SelectionValid()) {
            Play("vek.wav");
            if (m_host->WaitAfterVek()) {
                m_host->SetWaiting(true);
                RefreshCell(hit, grid.cell);
                // The VEK stays on show for a second; clearing the table in
                // the meantime cancels its removal.
                m_pause.Start(1000, [this, hit, cell = grid.cell] {
                    m_model.RemoveSelectedCards();
                    RefreshCell(hit, cell);
                    RefreshCell(hit, cell);
                });
                return;
            }
            m_model.RemoveSelectedCards();
        } else {
            Play("wrong.wav");
        }
        RefreshCell(hit, grid.cell);
    }
    RefreshCell(hit, grid.cell);
}
