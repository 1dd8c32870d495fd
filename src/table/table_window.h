// TableWindow: the play table as a window. It lays the session's cards out in a
// grid that fills the window, paints them, and reports a left click on a
// card as its slot; what the click means is the game session's business.
// The keyboard moves a focus mark over the cells and clicks the marked one.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/window.h>

#include "cardfaces/face_cache.h"
#include "core/grid.h"
#include "core/table_model.h"

// Sent by the table, upwards like a command, for a left click that lands on
// a card's square, or Space or Return on the focused cell: GetInt() is the
// slot.
wxDECLARE_EVENT(EVT_CARD_CLICKED, wxCommandEvent);

class TableWindow : public wxWindow {
  public:
    // Shows `model`, which must outlive the window.
    TableWindow(wxWindow* parent, const quarvelo::TableModel& model);
    ~TableWindow() override;

    // The style the cards are drawn in.
    void SetStyle(quarvelo::CardStyle style);
    quarvelo::CardStyle Style() const { return m_style; }

    // The grid for the window's current size and cards.
    quarvelo::Grid CurrentGrid() const;
    // Repaints the cell of `slot`, with the card's rim and selection mark.
    void RefreshSlot(int slot);

    // No paint renders faces for longer than a frame's share of the clock:
    // after a resize, a style change or a deal that needs more, the table
    // shows the faces it has, scaled from another size, or, lacking those,
    // grey (after a style change, the same cards in the style before), while
    // background threads render the rest; then it repaints. It never shows a
    // card that is not on the table. Settled tells whether the last paint of
    // the whole window showed the table exactly, with nothing left to render.
    //
    // The table paints in the screen's device pixels: at a scale of 2 a card
    // of side s is drawn at side 2s, as sharp as the text beside it. The grid,
    // clicks and refreshed rectangles stay in the window's own pixels.
    bool Settled() const;
    // Whether the last paint showed the card in `slot` rather than grey: a
    // click or a key acts only on a card the player can see.
    bool ShowsCard(int slot) const;

    // The cell the keyboard acts on: the one it was moved to or clicked
    // last, or the last cell once that one is gone.
    int FocusedSlot() const;
    // Whether the focus mark is on show: the table has the focus and a key
    // was used on it since the last click.
    bool ShowsFocusMark() const;
    // The face cache, for tests and benchmarks (holding its threads keeps a
    // paint's stand-ins on screen).
    quarvelo::FaceCache& Faces() { return m_faces; }
    // The size of the picture paints are put together in, for tests.
    wxSize PictureSize() const;

  private:
    // What a paint shows: a style and the cards of the cells, each with its
    // mark, laid out in the window as it is when painted.
    struct Picture {
        quarvelo::CardStyle style = quarvelo::CardStyle::Classical;
        std::vector<std::optional<quarvelo::Card>> cards;
        std::vector<unsigned char> selected;
    };
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    // Shows or hides the focus mark, or moves it to `slot`.
    void MarkFocus(int slot, bool show);
    // Draws the focus mark, where it lies inside `box`.
    void DrawFocusMark(wxDC& dc, const wxRect& box);
    // Sends EVT_CARD_CLICKED for `slot`.
    void ReportClick(int slot);
    // Tells a screen reader which card the focus is on.
    void DescribeFocus();
    void OnFacesRendered();
    // Paints the table, or its cards in the style before, into `box` of `dc`
    // (device pixels), as part of a paint of the `whole` window or not.
    void PaintCards(wxDC& dc, const wxRect& box, bool whole);

    Picture TablePicture() const;
    // The window's size in device pixels, and a rectangle of the window in
    // device pixels (every device pixel it touches).
    wxSize DeviceSize() const;
    wxRect ToDevice(const wxRect& rect) const;
    // Calls `visit(card, x, y, side, selected, slot)`, in device pixels, for every
    // card of `picture` whose rim or mark reaches into `box` (device pixels).
    template <typename Visit>
    void ForEachCard(const Picture& picture, const wxRect& box, Visit visit) const;
    // Renders the faces of `picture` in `box` that the cache lacks, those
    // without a stand-in first, until the clock says a frame's share is
    // spent; true if every face is kept exactly afterwards.
    bool RenderWithinBudget(const Picture& picture, const wxRect& box);
    // Paints the cards of `picture` that reach into `box` from what the face
    // cache keeps: a face it lacks stays grey.
    void Paint(wxDC& dc, const Picture& picture, const wxRect& box);
    // Hands the faces of the whole table to the background threads.
    void RenderTableLater(const Picture& picture);

    const quarvelo::TableModel& m_model;
    quarvelo::CardStyle m_style = quarvelo::CardStyle::Classical;
    quarvelo::FaceCache m_faces;
    // The picture is put together here, in device pixels, and copied to the
    // window in one go. It is an image in memory the window's server can
    // read as well (under X, memory shared with the X server), so a paint
    // does not send its pixels down the socket. It is the screen's size,
    // made at the first paint; a window smaller than that uses its top left
    // part, a larger one is painted a picture's worth at a time.
    quarvelo::CairoSurface m_backing;
    // The picture the last paint of the whole window showed in the table's
    // style. While a new style's faces are rendered, the same cards are shown
    // in this picture's style (never its cards: a deal changes those).
    Picture m_shown;
    bool m_showsEarlierStyle = false;
    // Microseconds per device pixel of face that the last paint's renders
    // took: what a paint expects its stand-ins' replacements to cost. Until
    // a paint has rendered, it expects them to be free and lets the clock
    // stop it.
    double m_renderUsPerPixel = 0;
    // When the paint under way began, and what it has spent rendering faces.
    std::chrono::steady_clock::time_point m_paintStart;
    double m_paintRenderUs = 0;
    // Microseconds per device pixel that the last paint of the whole window
    // took besides rendering faces: what a paint leaves for the rest after
    // its renders.
    double m_restUsPerPixel = 0;
    // Per slot, the card its last paint showed, or none where it left grey
    // for want of a face. A click does nothing on a cell that does not show
    // the card now there (grey, or not yet painted since a deal): the player
    // sees no such card.
    std::vector<std::optional<quarvelo::Card>> m_painted;
    bool m_exact = true;
    // The keyboard's cell, and whether a key was used since the last click.
    int m_focusSlot = 0;
    bool m_keyboardUsed = false;
    // What a screen reader was last told of the focused card.
    std::string m_focusDescription;
};
