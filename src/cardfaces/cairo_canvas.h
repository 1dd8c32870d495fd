// CairoCanvas: the canvas primitives straight on a cairo context, the one way
// the faces are drawn: into the table's picture, into the face cache's
// pictures on any thread, into the tests' and the face sheets' images. It
// touches nothing but the context it is given and its own state, so any
// thread may draw with one of its own.
#pragma once

#include <functional>
#include <span>

#include <cairo.h>

#include "cardfaces/cairo_surface.h"
#include "cardfaces/canvas.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace quarvelo {

// Coordinates are the context's user units, which should be device pixels
// (no transformation): the faces place their shapes on whole pixels. The
// pixel rules, which the faces' measures count on:
// - a pen of odd width is centred on pixel centres (the shape's path shifted
//   by half a pixel, its fill as well), one of even width on pixel edges; a
//   pen of width 0 is a pen of width 1; pens have round caps and joins;
// - an outlined rectangle (x, y, w, h) is filled on whole pixels as the box
//   (x, y, w - 1, h - 1) and outlined along that box, so that its outline
//   ends inside the w x h box on the right and bottom rather than a pixel
//   beyond it (unoutlined, it fills the w x h box);
// - an elliptic arc fills its pie sector without outline (a circle of radius
//   h / 2 around (x + w / 2, y + h / 2) in integers, scaled by w / h across),
//   then strokes the curve with the pen as it is, its width even all along;
// - shapes are filled by the odd-even rule; a polygon is outlined closed.
class CairoCanvas : public Canvas {
  public:
    explicit CairoCanvas(cairo_t* cr);
    ~CairoCanvas() override;
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    void SetPen(const Pen& pen) override { m_pen = pen; }
    void SetBrush(const Brush& brush) override { m_brush = brush; }
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(int x, int y, int w, int h) override;
    void DrawEllipse(int x, int y, int w, int h) override;
    void DrawEllipticArc(int x, int y, int w, int h, double start, double end) override;
    void DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) override;

  private:
    bool Stroked() const { return m_pen.style == PenStyle::Solid; }
    // Whether a shape drawn with the pen is shifted by half a pixel.
    bool Shifted() const;
    // Lays out the path that `path` makes and fills it with the brush (by
    // the odd-even rule) if `fill`, then outlines it with the pen if `stroke`
    // and the pen draws; shifted by the pen when it outlines.
    void Paint(bool fill, bool stroke, const std::function<void()>& path);

    cairo_t* m_cr;
    // Where the arcs' sectors are laid out in pixels of their own before they
    // are scaled into place, so that they have the segments of their radius.
    cairo_t* m_scratch = nullptr;
    Pen m_pen{{0, 0, 0}, 1, PenStyle::Solid};
    Brush m_brush{{255, 255, 255}};
};

// The face of `card` in `style` and `palette` at (x, y) with side s, and the
// selection mark when `selected` is non-zero, on `cr`; at a pixel scale other
// than 1, with the faces' fixed measures scaled (Canvas::Px).
void DrawCard(const Card& card, cairo_t* cr, CardStyle style, int x, int y, int s,
              unsigned char selected, double pixelScale = 1, Palette palette = Palette::Standard);

// A w x h picture (opaque, 24 bits) filled with `background`.
CairoSurface MakeImage(int w, int h, const Colour& background);

}  // namespace quarvelo
