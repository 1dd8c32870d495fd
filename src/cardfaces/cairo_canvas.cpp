// CairoCanvas: the canvas primitives on a cairo context.
#include "cardfaces/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cardfaces/card_faces.h"
#include "cardfaces/elliptic_arc.h"

namespace quarvelo {

namespace {

// Tiny cards truncate some extents to 0 (a smile 0.05 of the side high) and
// the innermost frame lines of a small Classical card to less. Such a shape
// has nothing to show, and handing it on would hurt: an arc is a circle
// scaled by width / height, and a zero height would leave the context in an
// error state that drops everything drawn after it; a negative extent would
// be drawn mirrored outside the card.
bool IsEmpty(int w, int h) {
    return w <= 0 || h <= 0;
}

void SetColour(cairo_t* cr, const Colour& colour) {
    cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

CairoCanvas::CairoCanvas(cairo_t* cr) : m_cr(cr) {}

CairoCanvas::~CairoCanvas() {
    if (m_scratch) {
        cairo_destroy(m_scratch);
    }
}

bool CairoCanvas::Shifted() const {
    // A pen of width 0 draws as one of width 1.
    return Stroked() && std::max(m_pen.width, 1) % 2 == 1;
}

void CairoCanvas::Paint(bool fill, bool stroke, const std::function<void()>& path) {
    stroke = stroke && Stroked();
    cairo_save(m_cr);
    // Fill and outline alike are shifted by the outline's pen; a shape
    // filled without it (a sector, a rectangle's inside) is not.
    if (stroke && Shifted()) {
        cairo_translate(m_cr, 0.5, 0.5);
    }
    cairo_new_path(m_cr);
    path();
    if (fill) {
        SetColour(m_cr, m_brush.colour);
        cairo_set_fill_rule(m_cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill_preserve(m_cr);
    }
    if (stroke) {
        SetColour(m_cr, m_pen.colour);
        cairo_set_line_width(m_cr, std::max(m_pen.width, 1));
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(m_cr);
    }
    cairo_new_path(m_cr);
    cairo_restore(m_cr);
}

void CairoCanvas::DrawLine(int x1, int y1, int x2, int y2) {
    Paint(false, true, [&] {
        cairo_move_to(m_cr, x1, y1);
        cairo_line_to(m_cr, x2, y2);
    });
}

void CairoCanvas::DrawRectangle(int x, int y, int w, int h) {
    if (IsEmpty(w, h)) {
        return;
    }
    if (Stroked() && m_pen.width > 0) {
        --w;
        --h;
    }
    // The inside on whole pixels, the outline shifted by its pen.
    Paint(true, false, [&] { cairo_rectangle(m_cr, x, y, w, h); });
    Paint(false, true, [&] { cairo_rectangle(m_cr, x, y, w, h); });
}

void CairoCanvas::DrawEllipse(int x, int y, int w, int h) {
    if (IsEmpty(w, h)) {
        return;
    }
    Paint(true, true, [&] {
        const double rx = w / 2.0;
        const double ry = h / 2.0;
        cairo_move_to(m_cr, x + w, y + ry);
        cairo_save(m_cr);
        cairo_translate(m_cr, x + rx, y + ry);
        cairo_scale(m_cr, rx, ry);
        cairo_arc(m_cr, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_restore(m_cr);
        cairo_close_path(m_cr);
    });
}

void CairoCanvas::DrawEllipticArc(int x, int y, int w, int h, double start, double end) {
    if (IsEmpty(w, h)) {
        return;
    }
    // The sector: a circle of radius h / 2, laid out on its own so that it
    // has the segments of that radius, then scaled by w / h across around
    // the centre in integers. Filled without outline.
    if (!m_scratch) {
        cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        m_scratch = cairo_create(one);
        cairo_surface_destroy(one);
    }
    const double sweepEnd = end == start ? end + 360.0 : end;
    const double from = Radians(-start);
    const double to = Radians(-sweepEnd);
    cairo_new_path(m_scratch);
    cairo_move_to(m_scratch, 0, 0);
    if (to - from >= 2 * std::numbers::pi) {
        cairo_arc(m_scratch, 0, 0, h / 2.0, from, to);
    } else {
        cairo_arc_negative(m_scratch, 0, 0, h / 2.0, from, to);
    }
    cairo_line_to(m_scratch, 0, 0);
    cairo_path_t* sector = cairo_copy_path(m_scratch);
    cairo_new_path(m_scratch);
    Paint(true, false, [&] {
        cairo_save(m_cr);
        cairo_translate(m_cr, x + w / 2, y + h / 2);
        cairo_scale(m_cr, static_cast<double>(w) / h, 1.0);
        cairo_append_path(m_cr, sector);
        cairo_restore(m_cr);
    });
    cairo_path_destroy(sector);

    // The curve, stroked in device pixels: stroked under the sector's scale,
    // the pen would be w / h times wider where the arc runs up and down.
    const ArcCurve curve = EllipticArcCurve(x + w / 2, y + h / 2, w / 2.0, h / 2.0, start, end);
    Paint(false, true, [&] {
        cairo_move_to(m_cr, curve.start.x, curve.start.y);
        for (std::size_t i = 0; i < curve.count; ++i) {
            const CurveSegment& segment = curve.segments[i];
            cairo_curve_to(m_cr, segment.control1.x, segment.control1.y, segment.control2.x,
                           segment.control2.y, segment.end.x, segment.end.y);
        }
    });
}

void CairoCanvas::DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) {
    if (points.empty()) {
        return;
    }
    Paint(true, true, [&] {
        cairo_move_to(m_cr, points[0].x + xoffset, points[0].y + yoffset);
        for (const Point& p : points.subspan(1)) {
            cairo_line_to(m_cr, p.x + xoffset, p.y + yoffset);
        }
        if (points.back() != points.front()) {
            cairo_line_to(m_cr, points[0].x + xoffset, points[0].y + yoffset);
        }
        cairo_close_path(m_cr);
    });
}

void DrawCard(const Card& card, cairo_t* cr, CardStyle style, int x, int y, int s,
              unsigned char selected, double pixelScale, Palette palette) {
    CairoCanvas canvas(cr);
    canvas.SetPixelScale(pixelScale);
    DrawCard(card, canvas, style, x, y, s, selected, palette);
}

CairoSurface MakeImage(int w, int h, const Colour& background) {
    CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    cairo_t* cr = cairo_create(image.get());
    SetColour(cr, background);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    return image;
}

}  // namespace quarvelo
