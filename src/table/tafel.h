// Tafel: the play table as a window. It lays the cards out in a grid that
// fills the window, paints them, and turns left clicks into selections; the
// cards, the selection and the VEK list live in its TableModel.
#pragma once

#include <wx/window.h>

#include "cardfaces/face_cache.h"
#include "core/grid.h"
#include "core/table_model.h"
#include "table/pause.h"

// What the table needs of the main window beyond the model's needs: the
// options it obeys and the flag that holds input during a pause.
class TafelHost : public quarvelo::TableHost {
  public:
    virtual bool PlaySoundOn() const = 0;
    virtual bool WaitAfterVek() const = 0;
    virtual bool IsWaiting() const = 0;
    virtual void SetWaiting(bool waiting) = 0;
};

class Tafel : public wxWindow {
  public:
    Tafel(wxWindow* parent, TafelHost* host, int attributes, int variants);

    quarvelo::TableModel& Model() { return m_model; }
    const quarvelo::TableModel& Model() const { return m_model; }

    void ChangeDimensions(int attributes, int variants) {
        m_model.ChangeDimensions(attributes, variants);
    }
    // Empties the table. A found VEK still waiting to leave stays where it
    // was: the pending removal is dropped with the cards.
    void Clear();
    void AddCard(quarvelo::Kaart* card) { m_model.AddCard(card); }
    void Compact() { m_model.Compact(); }
    void RevealVek() { m_model.RevealVek(); }
    void RemoveSelectedCards() { m_model.RemoveSelectedCards(); }
    int VekCount() const { return m_model.VekCount(); }
    int CardCount() const { return m_model.CardCount(); }

    // The grid for the window's current size and cards.
    quarvelo::Grid CurrentGrid() const;
    // A found VEK is on show, waiting to leave the table.
    bool RemovalPending() const { return m_pause.IsPending(); }
    // The VEK on show stays on the table, selected, and is not taken.
    void CancelRemoval() { m_pause.Cancel(); }

    // Card-face style: 0 Classical, 1 Basic, 2 Flowers, 3 Faces.
    int m_style = 0;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void Play(const char* sound) const;
    void RefreshCell(const quarvelo::Hit& hit, int cell);

    TafelHost* m_host;
    quarvelo::TableModel m_model;
    quarvelo::FaceCache m_faces;
    Pause m_pause;
};
