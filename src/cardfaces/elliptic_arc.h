// The curve of an elliptic arc as cubic Bezier segments in device pixels, for
// a canvas that strokes the arc itself rather than through a scaled circle.
#pragma once

#include <array>
#include <cstddef>

namespace quarvelo {

struct CurvePoint {
    double x = 0;
    double y = 0;
};

// One cubic segment: two control points and its end; it starts where the
// previous one ended.
struct CurveSegment {
    CurvePoint control1;
    CurvePoint control2;
    CurvePoint end;
};

struct ArcCurve {
    // An eighth of a turn per segment keeps the curve within a thousandth of
    // a pixel of the ellipse on the largest cards a screen shows.
    static constexpr std::size_t kMaxSegments = 8;

    CurvePoint start;
    std::array<CurveSegment, kMaxSegments> segments;
    std::size_t count = 0;
};

// The arc of the ellipse with centre (cx, cy) and semi-axes rx, ry from
// `start` to `end` degrees, counter-clockwise from 3 o'clock with y pointing
// down. As on a wxDC, the arc runs counter-clockwise from start until it
// reaches end, equal angles make the whole ellipse, and it never goes round
// more than once.
ArcCurve EllipticArcCurve(double cx, double cy, double rx, double ry, double start, double end);

}  // namespace quarvelo
