// EllipticArcCurve: an arc of an ellipse as the affine image of a circular
// arc's Bezier segments.
#include "cardfaces/elliptic_arc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quarvelo {

ArcCurve EllipticArcCurve(double cx, double cy, double rx, double ry, double start, double end) {
    // The sweep from start, counter-clockwise, up to the next end angle (a
    // whole turn when they are equal); more than one turn would only draw
    // the same curve again.
    double sweep = end - start;
    if (sweep <= 0) {
        sweep = std::fmod(sweep, 360.0) + 360.0;
    }
    sweep = std::min(sweep, 360.0);
    const auto count = static_cast<std::size_t>(
        std::clamp(std::ceil(sweep / 45.0), 1.0, static_cast<double>(ArcCurve::kMaxSegments)));
    const double step = sweep / static_cast<double>(count) * std::numbers::pi / 180.0;
    const double first = start * std::numbers::pi / 180.0;
    // A segment of a unit circle from t to t + step is best approximated by
    // control points along the tangents at 4/3 tan(step / 4); scaling a curve
    // by the semi-axes scales its control points alike.
    const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
    const auto point = [&](double t) {
        return CurvePoint{cx + rx * std::cos(t), cy - ry * std::sin(t)};
    };
    // d/dt of the point: the tangent, counter-clockwise on the screen.
    const auto tangent = [&](double t) { return CurvePoint{-rx * std::sin(t), -ry * std::cos(t)}; };

    ArcCurve curve;
    curve.start = point(first);
    curve.count = count;
    for (std::size_t i = 0; i < count; ++i) {
        const double t0 = first + step * static_cast<double>(i);
        const double t1 = t0 + step;
        const CurvePoint p0 = point(t0);
        const CurvePoint p1 = point(t1);
        const CurvePoint d0 = tangent(t0);
        const CurvePoint d1 = tangent(t1);
        curve.segments[i] = {{p0.x + handle * d0.x, p0.y + handle * d0.y},
                             {p1.x - handle * d1.x, p1.y - handle * d1.y},
                             p1};
    }
    return curve;
}

}  // namespace quarvelo
