// DcCanvas: the canvas primitives on a wxDC.
#include "cardfaces/dc_canvas.h"

#include <array>

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/elliptic_arc.h"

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
    if (IsEmpty(w, h)) {
        return;
    }
    // A DC drawn by a graphics context (every DC of wxGTK 3) makes the arc a
    // circle of radius h / 2 under a scale of w / h across and strokes it
    // there, so the pen is scaled too: w / h times its width where the arc
    // runs up and down, reaching out of the arc's box. So wx fills the sector
    // with no pen, and the curve is stroked here, through the DC's graphics
    // context (the DC's own lines would put its points on whole pixels),
    // from a path already in the DC's coordinates. A DC without a graphics
    // context draws arcs natively, with an even pen.
    wxGraphicsContext* context = m_dc.GetGraphicsContext();
    const wxPen pen = m_dc.GetPen();
    if (context == nullptr || !pen.IsOk() || pen.GetStyle() == wxPENSTYLE_TRANSPARENT) {
        m_dc.DrawEllipticArc(x, y, w, h, start, end);
        return;
    }
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.DrawEllipticArc(x, y, w, h, start, end);
    m_dc.SetPen(pen);

    // The centre where wx puts its sector, x + w / 2 in integers, so that the
    // curve is the sector's rim for odd sizes too.
    const ArcCurve curve = EllipticArcCurve(x + w / 2, y + h / 2, w / 2.0, h / 2.0, start, end);
    wxGraphicsPath path = context->CreatePath();
    path.MoveToPoint(curve.start.x, curve.start.y);
    for (std::size_t i = 0; i < curve.count; ++i) {
        const CurveSegment& segment = curve.segments[i];
        path.AddCurveToPoint(segment.control1.x, segment.control1.y, segment.control2.x,
                             segment.control2.y, segment.end.x, segment.end.y);
    }
    context->StrokePath(path);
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

void DrawCard(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
              unsigned char selected, double pixelScale) {
    DcCanvas canvas(dc);
    canvas.SetPixelScale(pixelScale);
    DrawCard(card, canvas, style, x, y, s, selected);
}

}  // namespace quarvelo
