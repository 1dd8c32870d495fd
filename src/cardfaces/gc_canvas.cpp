// GcCanvas: what wxGCDC does for each primitive the faces use, done directly
// on the graphics context.
#include "cardfaces/gc_canvas.h"

#include <array>

#include <wx/brush.h>
#include <wx/math.h>
#include <wx/pen.h>

#include "cardfaces/elliptic_arc.h"

namespace quarvelo {

namespace {

wxColour ToWx(const Colour& colour) {
    return wxColour(colour.r, colour.g, colour.b);
}

// As DcCanvas: shapes without extent draw nothing (see dc_canvas.cpp).
bool IsEmpty(int w, int h) {
    return w <= 0 || h <= 0;
}

}  // namespace

GcCanvas::GcCanvas(wxGraphicsContext& gc) : m_gc(gc) {
    ApplyPen();
    SetBrush(m_brush);
}

void GcCanvas::ApplyPen() {
    // A fresh wxPen rather than a wxGraphicsPenInfo: the context turns it
    // into its pen the way it turns a DC's pen, round caps and joins included.
    m_gc.SetPen(wxPen(ToWx(m_pen.colour), m_pen.width,
                      m_pen.style == PenStyle::Solid ? wxPENSTYLE_SOLID : wxPENSTYLE_TRANSPARENT));
}

void GcCanvas::SetPen(const Pen& pen) {
    m_pen = pen;
    ApplyPen();
}

void GcCanvas::SetBrush(const Brush& brush) {
    m_brush = brush;
    m_gc.SetBrush(wxBrush(ToWx(brush.colour), wxBRUSHSTYLE_SOLID));
}

void GcCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    m_gc.StrokeLine(x1, y1, x2, y2);
}

void GcCanvas::DrawRectangle(int x, int y, int w, int h) {
    if (IsEmpty(w, h)) {
        return;
    }
    // A DC draws an outlined rectangle one pixel smaller, so that its
    // outline ends where a raster DC's would.
    if (m_pen.style == PenStyle::Solid && m_pen.width > 0) {
        --w;
        --h;
    }
    m_gc.DrawRectangle(x, y, w, h);
}

void GcCanvas::DrawEllipse(int x, int y, int w, int h) {
    if (!IsEmpty(w, h)) {
        m_gc.DrawEllipse(x, y, w, h);
    }
}

void GcCanvas::DrawEllipticArc(int x, int y, int w, int h, double start, double end) {
    if (IsEmpty(w, h)) {
        return;
    }
    // The sector is filled with no pen, as DcCanvas has the DC fill it: a
    // circle of radius h / 2 under a scale of w / h, around the centre in
    // integers. The brush is always solid, so a DC fills before it strokes.
    m_gc.SetPen(wxGraphicsPen());
    m_gc.PushState();
    m_gc.Translate(x + w / 2, y + h / 2);
    m_gc.Scale(static_cast<double>(w) / h, 1.0);
    const double sweepEnd = end == start ? end + 360.0 : end;
    wxGraphicsPath sector = m_gc.CreatePath();
    sector.MoveToPoint(0, 0);
    sector.AddArc(0, 0, h / 2.0, wxDegToRad(-start), wxDegToRad(-sweepEnd), false);
    sector.AddLineToPoint(0, 0);
    m_gc.FillPath(sector);
    m_gc.PopState();
    ApplyPen();
    if (m_pen.style != PenStyle::Solid) {
        return;
    }

    // The curve, stroked with an even pen in device coordinates (the reason
    // is in dc_canvas.cpp).
    const ArcCurve curve = EllipticArcCurve(x + w / 2, y + h / 2, w / 2.0, h / 2.0, start, end);
    wxGraphicsPath path = m_gc.CreatePath();
    path.MoveToPoint(curve.start.x, curve.start.y);
    for (std::size_t i = 0; i < curve.count; ++i) {
        const CurveSegment& segment = curve.segments[i];
        path.AddCurveToPoint(segment.control1.x, segment.control1.y, segment.control2.x,
                             segment.control2.y, segment.end.x, segment.end.y);
    }
    m_gc.StrokePath(path);
}

void GcCanvas::DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) {
    if (points.empty()) {
        return;
    }
    // Closed back to its first vertex unless it already ends there, as a DC
    // closes it; at most 20 vertices, no allocation per call.
    std::array<wxPoint2DDouble, 33> buffer;
    wxCHECK_RET(points.size() < buffer.size(), "polygon with too many vertices");
    std::size_t n = 0;
    for (const Point& p : points) {
        buffer[n++] = wxPoint2DDouble(p.x + xoffset, p.y + yoffset);
    }
    if (points.back() != points.front()) {
        buffer[n++] = buffer[0];
    }
    m_gc.DrawLines(n, buffer.data(), wxODDEVEN_RULE);
}

}  // namespace quarvelo
