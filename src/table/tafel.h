// Tafel: the play table as a window. It lays the session's cards out in a
// grid that fills the window, paints them, and reports a left click on a
// card as its slot; what the click means is the game session's business.
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include "cardfaces/face_cache.h"
#include "core/grid.h"
#include "core/table_model.h"

// Sent by the table, upwards like a command, for a left click that lands on
// a card's square: GetInt() is the slot.
wxDECLARE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

class Tafel : public wxWindow {
  public:
    // Shows `model`, which must outlive the window.
    Tafel(wxWindow* parent, const quarvelo::TableModel& model);

    // Card-face style: 0 Classical, 1 Basic, 2 Flowers, 3 Faces.
    void SetStyle(int style);
    int Style() const { return m_style; }

    // The grid for the window's current size and cards.
    quarvelo::Grid CurrentGrid() const;
    // Repaints the cell of `slot`, with the card's rim and selection mark.
    void RefreshSlot(int slot);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);

    const quarvelo::TableModel& m_model;
    int m_style = 0;
    quarvelo::FaceCache m_faces;
};
