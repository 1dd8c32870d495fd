// GcCanvas: the canvas primitives on a wxGraphicsContext, issued exactly as a
// wxDC drawing on that context issues them, so a face drawn here has the
// pixels of the same face drawn on a wxMemoryDC or the table's paint DC. It
// exists to draw faces off the GUI thread: a wxDC copies wx's stock pens and
// colours, whose reference counts are not atomic, while this canvas touches
// only objects of its own.
#pragma once

#include <span>

#include <wx/graphics.h>

#include "cardfaces/canvas.h"

namespace quarvelo {

class GcCanvas : public Canvas {
  public:
    // `gc` must draw in device pixels (no transformation) with the pixel
    // offset enabled, as the contexts of a wxMemoryDC and a wxPaintDC do.
    explicit GcCanvas(wxGraphicsContext& gc);

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(int x, int y, int w, int h) override;
    void DrawEllipse(int x, int y, int w, int h) override;
    void DrawEllipticArc(int x, int y, int w, int h, double start, double end) override;
    void DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) override;

  private:
    void ApplyPen();

    wxGraphicsContext& m_gc;
    // A new wxDC starts with a black pen and a white brush.
    Pen m_pen{{0, 0, 0}, 1, PenStyle::Solid};
    Brush m_brush{{255, 255, 255}};
};

}  // namespace quarvelo
