// EllipticArcCurve: the sweep a wxDC gives the angles, and Bezier segments
// that stay on the ellipse. No display.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cardfaces/elliptic_arc.h"

namespace quarvelo::test {
namespace {

CurvePoint Bezier(const CurvePoint& p0, const CurveSegment& s, double u) {
    const double a = (1 - u) * (1 - u) * (1 - u);
    const double b = 3 * (1 - u) * (1 - u) * u;
    const double c = 3 * (1 - u) * u * u;
    const double d = u * u * u;
    return {a * p0.x + b * s.control1.x + c * s.control2.x + d * s.end.x,
            a * p0.y + b * s.control1.y + c * s.control2.y + d * s.end.y};
}

TEST(EllipticArcCurve, FollowsTheEllipseCounterClockwiseOverTheSweep) {
    const struct {
        double start, end;
        double sweep;  // degrees, counter-clockwise from start
    } cases[] = {
        {180, 360, 180},                 // the smile: the lower half on the screen
        {0, 180, 180},                   // the frown: the upper half
        {90, 100, 10},   {30, 30, 360},  // equal angles: the whole ellipse
        {270, 90, 180},                  // end below start: on round past 0
        {350, 10, 20},   {0, 720, 360},  // never more than once round
        {-45, 45, 90},
    };
    // As large as an arc on a card gets: the laughing mouth of a card that
    // fills a 1200-pixel screen has a radius of 165. A curve off the ellipse
    // by e times its radii lies within e times the larger one of it.
    constexpr double cx = 200.5;
    constexpr double cy = 100;
    constexpr double rx = 165;
    constexpr double ry = 55.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " to " << c.end);
        const ArcCurve curve = EllipticArcCurve(cx, cy, rx, ry, c.start, c.end);
        ASSERT_GE(curve.count, 1u);
        ASSERT_LE(curve.count, ArcCurve::kMaxSegments);

        const double first = c.start * std::numbers::pi / 180;
        const double last = (c.start + c.sweep) * std::numbers::pi / 180;
        EXPECT_NEAR(curve.start.x, cx + rx * std::cos(first), 1e-9);
        EXPECT_NEAR(curve.start.y, cy - ry * std::sin(first), 1e-9);
        EXPECT_NEAR(curve.segments[curve.count - 1].end.x, cx + rx * std::cos(last), 1e-9);
        EXPECT_NEAR(curve.segments[curve.count - 1].end.y, cy - ry * std::sin(last), 1e-9);

        // Every point of the curve lies on the ellipse, and its angle on it
        // grows from start to start + sweep.
        CurvePoint from = curve.start;
        double previous = 0;
        for (std::size_t i = 0; i < curve.count; ++i) {
            for (const double u : {0.125, 0.25, 0.5, 0.75, 0.875, 1.0}) {
                const CurvePoint p = Bezier(from, curve.segments[i], u);
                const double ex = (p.x - cx) / rx;
                const double ey = (cy - p.y) / ry;
                EXPECT_NEAR(std::hypot(ex, ey), 1.0, 0.001 / rx) << "segment " << i;
                double turned = std::atan2(ey, ex) * 180 / std::numbers::pi - c.start;
                turned = std::fmod(turned + 720.0, 360.0);
                if (i + 1 == curve.count && u == 1.0 && c.sweep == 360) {
                    turned = 360;  // back at the start
                }
                EXPECT_GT(turned, previous - 1e-9) << "segment " << i << " at " << u;
                previous = turned;
            }
            from = curve.segments[i].end;
        }
        EXPECT_NEAR(previous, c.sweep, 1e-6);
    }
}

}  // namespace
}  // namespace quarvelo::test
