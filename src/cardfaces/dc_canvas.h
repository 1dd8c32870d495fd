// The card faces on a wxDC: DcCanvas forwards the canvas primitives to a
// device context, and DrawCard is the call the table window paints with.
#pragma once

#include <wx/dc.h>

#include "cardfaces/canvas.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace quarvelo {

class DcCanvas : public Canvas {
  public:
    explicit DcCanvas(wxDC& dc) : m_dc(dc) {}

    void SetPen(const Pen& pen) override;
    void SetBrush(const Brush& brush) override;
    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawRectangle(int x, int y, int w, int h) override;
    void DrawEllipse(int x, int y, int w, int h) override;
    void DrawEllipticArc(int x, int y, int w, int h, double start, double end) override;
    void DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) override;

  private:
    wxDC& m_dc;
};

// The face of `card` in `style` at (x, y) with side s, and the selection mark
// when `selected` is non-zero; at a pixel scale other than 1, with the faces'
// fixed measures scaled (Canvas::Px).
void DrawCard(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
              unsigned char selected, double pixelScale = 1);

}  // namespace quarvelo
