// TableWindow: the play table as a window. It lays the session's cards out in a
// grid that fills the window, paints them, and reports a left click on a
// card as its slot; what the click means is the game session's business.
// The keyboard moves a focus mark over the cells and clicks the marked one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <cairo.h>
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
    // Faces a paint renders on the spot at most, in the order of the cells:
    // as many as a found VEK takes from the table, so that the cards dealt in
    // their place show at once. The background threads render the rest, and
    // each face repaints its card when it comes: a new game or style of many
    // cards shows most of them blank for a few frames. (Rendering them all
    // on the spot would make that first paint many frames long: a face
    // costs up to 0.4 ms at a scale of 2, and a large table holds 250.)
    static constexpr int kFacesRenderedInAPaint = quarvelo::kMaxVariants;

    // Shows `model`, which must outlive the window.
    TableWindow(wxWindow* parent, const quarvelo::TableModel& model);
    ~TableWindow() override;

    // The style the cards are drawn in.
    void SetStyle(quarvelo::CardStyle style);
    quarvelo::CardStyle Style() const { return m_style; }
    // The style's palette the cards are drawn in and described by.
    void SetFacePalette(quarvelo::Palette palette);
    quarvelo::Palette FacePalette() const { return m_faces.FacePalette(); }

    // The grid for the window's current size and cards.
    quarvelo::Grid CurrentGrid() const;
    // Repaints the cell of `slot`, with the card's rim and selection mark.
    void RefreshSlot(int slot);
    // Every change of the model is followed by a repaint of the window or of
    // a cell: the table takes it as news of the cards, for the keyboard's
    // cell and what a screen reader is told of it.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // A paint decides what each card shows from the faces the cache holds:
    // its face; else its face at another size, scaled, while the exact one
    // is rendered in the background; else its face rendered on the spot
    // (kFacesRenderedInAPaint at most); else a blank card until the
    // background brings the face. Never another card's face.
    //
    // The table paints in the screen's device pixels: at a scale of 2 a card
    // of side s is drawn at side 2s, as sharp as the text beside it. The grid,
    // clicks and refreshed rectangles stay in the window's own pixels.
    //
    // Settled tells whether the window shows the table as it is, every card
    // with its exact face, and no face is being rendered.
    bool Settled() const;

    // Takes the focus; the mark shows when a key brought it there (a deal
    // started from the keyboard), not a click.
    void SetFocus() override;

    // The cell the keyboard acts on: the one it was moved to or clicked
    // last, or the last cell once that one is gone.
    int FocusedSlot() const;
    // Whether the focus mark is on show: the table has the focus, brought
    // by a key or a key was used on it since, and no click came after.
    bool ShowsFocusMark() const;
    // The face cache, for tests and benchmarks (holding its threads keeps a
    // paint's stand-ins and blank cards on screen).
    quarvelo::FaceCache& Faces() { return m_faces; }
    // The size of the picture paints are put together in, for tests.
    wxSize PictureSize() const;

  private:
    // What the window shows of one cell since the paints that covered it.
    struct Shown {
        bool known = false;  // painted whole since the layout changed
        std::optional<quarvelo::Card> card;
        unsigned char selected = 0;
        bool exact = false;
        bool blank = false;  // a blank card, at least in part
    };
    // What decides where and how the cards are laid out.
    struct Layout {
        wxSize size;
        double scale = 0;
        int cells = 0;
        quarvelo::CardStyle style = quarvelo::CardStyle::Classical;
        quarvelo::Palette palette = quarvelo::Palette::Standard;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    // A card as a paint places it, in device pixels.
    struct Placed {
        int slot;
        int x;
        int y;
        int side;
        // The card's rim and selection mark, which reach a little beyond it,
        // as far as they can show (VisibleRect).
        wxRect reach;
    };

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocusChange(wxFocusEvent& event);
    // Shows the mark when the event GTK is handling is a key's, hides it
    // when it is a click's.
    void MarkForCause();
    void OnFacesRendered();
    // Paints the cards reaching into `damage` (device pixels) on `cr`, and
    // the grey in `damage` around them.
    void PaintCards(cairo_t* cr, const cairo_region_t* damage);
    // Shows or hides the focus mark, or moves it to `slot`.
    void MarkFocus(int slot, bool show);
    // Draws the focus mark, where it lies inside `box`.
    void DrawFocusMark(cairo_t* cr, const wxRect& box);
    // Sends EVT_CARD_CLICKED for `slot`.
    void ReportClick(int slot);
    // Tells a screen reader which card the focus is on.
    void DescribeFocus();

    Layout CurrentLayout() const;
    // The part of the window that its parents let show, in its own pixels.
    wxRect VisibleRect() const;
    // The cells of the current layout, in device pixels.
    std::vector<Placed> PlaceCards() const;
    // The window's size in device pixels, and a rectangle of the window in
    // device pixels (every device pixel it touches) and back.
    wxSize DeviceSize() const;
    wxRect ToDevice(const wxRect& rect) const;
    wxRect FromDevice(const wxRect& rect) const;

    const quarvelo::TableModel& m_model;
    quarvelo::CardStyle m_style = quarvelo::CardStyle::Classical;
    quarvelo::FaceCache m_faces;
    // A paint is put together here, in device pixels, with the paint's box at
    // its corner, and copied to the window in one go. It grows with the
    // window, a step at a time, in huge pages: an image the X server shares
    // spares a full paint at a scale of 2 about 3 ms of copying, but making
    // one anew for a larger window cost 40 ms of page faults in the paint.
    quarvelo::CairoSurface m_picture;
    Layout m_shownLayout;
    std::vector<Shown> m_shown;
    // The keyboard's cell, and whether a key was used since the last click.
    int m_focusSlot = 0;
    bool m_keyboardUsed = false;
    // What a screen reader was last told of the focused card, and whether
    // the table's shape goes before it: from the focus's coming until it
    // moves to another card.
    std::string m_focusDescription;
    bool m_sayShape = false;
};
