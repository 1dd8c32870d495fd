// DcCanvas: the canvas primitives on a wxDC.
#include "cardfaces/dc_canvas.h"

#include <array>

#include <wx/brush.h>
#include <wx/pen.h>

#include "cardfaces/card_faces.h"

namespace quarvelo {

namespace {

wxColour ToWx(const Colour& colour) {
    return wxColour(colour.r, colour.g, colour.b);
}

// Tiny cards truncate some extents to 0 (a smile 0.05 of the side high) and
// the innermost frame lines of a small Classical card to less. Such a shape
// has nothing to show, and handing it on would hurt: wx on cairo scales an
// elliptic arc by width / height, and a zero height leaves the cairo context
// in an error state that silently drops everything drawn after it, the rest
// of the table included; a negative extent would be drawn mirrored outside
// the card.
bool IsEmpty(int w, int h) {
    return w <= 0 || h <= 0;
}

}  // namespace

void DcCanvas::SetPen(const Pen& pen) {
    m_dc.SetPen(wxPen(ToWx(pen.colour), pen.width,
                      pen.style == PenStyle::Solid ? wxPENSTYLE_SOLID : wxPENSTYLE_TRANSPARENT));
}

void DcCanvas::SetBrush(const Brush& brush) {
    m_dc.SetBrush(wxBrush(ToWx(brush.colour), wxBRUSHSTYLE_SOLID));
}

void DcCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    m_dc.DrawLine(x1, y1, x2, y2);
}

void DcCanvas::DrawRectangle(int x, int y, int w, int h) {
    if (!IsEmpty(w, h)) {
        m_dc.DrawRectangle(x, y, w, h);
    }
}

void DcCanvas::DrawEllipse(int x, int y, int w, int h) {
    if (!IsEmpty(w, h)) {
        m_dc.DrawEllipse(x, y, w, h);
    }
}

void DcCanvas::DrawEllipticArc(int x, int y, int w, int h, double start, double end) {
    if (!IsEmpty(w, h)) {
        m_dc.DrawEllipticArc(x, y, w, h, start, end);
    }
}

void DcCanvas::DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) {
    // The faces' polygons have at most 20 vertices; no allocation per call.
    std::array<wxPoint, 32> buffer;
    wxCHECK_RET(points.size() <= buffer.size(), "polygon with too many vertices");
    for (std::size_t i = 0; i < points.size(); ++i) {
        buffer[i] = wxPoint(points[i].x, points[i].y);
    }
    m_dc.DrawPolygon(static_cast<int>(points.size()), buffer.data(), xoffset, yoffset,
                     wxODDEVEN_RULE);
}

void DrawCard(const Kaart& card, wxDC& dc, int style, int x, int y, int s, unsigned char selected) {
    DcCanvas canvas(dc);
    DrawCard(card, canvas, style, x, y, s, selected);
}

}  // namespace quarvelo
