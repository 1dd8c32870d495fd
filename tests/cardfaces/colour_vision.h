// How far apart two colours look, to a player with full colour vision and to
// one without one kind of cone: the Machado, Oliveira and Fernandes (2009)
// simulation of protanopia, deuteranopia and tritanopia at full severity on
// linear sRGB, the CIEDE2000 colour difference, and the luminance contrast
// ratio of the web's accessibility guidelines. No display.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "cardfaces/canvas.h"

namespace quarvelo::test {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
// Kept in step with Vision by hand: a new enumerator needs an entry and a larger size here, a case
// in VisionName and a matrix in Simulate.
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia,
                                                Vision::Deuteranopia, Vision::Tritanopia};

inline const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    return "?";
}

// Light intensities from 0 to 1, not gamma-coded: the weighted sums in Simulate, ToLab and
// RelativeLuminance hold only for linear light.
struct LinearRgb {
    double r, g, b;
};

inline double Linear(unsigned char component) {
    const double c = component / 255.0;
    // The sRGB decoding curve, straight near black. Bytes up to 10 (10 / 255 = 0.039) take the
    // line; 128 takes the power and gives about 0.216.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

inline LinearRgb ToLinear(const Colour& c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}

// The colour as the vision sees it, still in linear sRGB: the paper's
// matrices for severity 1, the result clamped to the gamut.
inline LinearRgb Simulate(const LinearRgb& c, Vision vision) {
    using Matrix = std::array<std::array<double, 3>, 3>;
    // Each row makes one output channel. The rows of all three matrices sum to 1 within rounding,
    // so greys stay grey.
    static constexpr Matrix kProtanopia{{{0.152286, 1.052583, -0.204868},
                                         {0.114503, 0.786281, 0.099216},
                                         {-0.003882, -0.048116, 1.051998}}};
    static constexpr Matrix kDeuteranopia{{{0.367322, 0.860646, -0.227968},
                                           {0.280085, 0.672501, 0.047413},
                                           {-0.011820, 0.042940, 0.968881}}};
    static constexpr Matrix kTritanopia{{{1.255528, -0.076749, -0.178779},
                                         {-0.078411, 0.930809, 0.147602},
                                         {0.004733, 0.691367, 0.303900}}};
    const Matrix* m = nullptr;
    switch (vision) {
        case Vision::Normal:
            return c;
        case Vision::Protanopia:
            m = &kProtanopia;
            break;
        case Vision::Deuteranopia:
            m = &kDeuteranopia;
            break;
        case Vision::Tritanopia:
            m = &kTritanopia;
            break;
    }
    const auto row = [&](int i) {
        const auto& r = (*m)[i];
        // Negative weights can push a channel out of range: pure green under protanopia gives red
        // 1.052583, cut to 1, and blue -0.048116, raised to 0.
        return std::clamp(r[0] * c.r + r[1] * c.g + r[2] * c.b, 0.0, 1.0);
    };
    return {row(0), row(1), row(2)};
}

struct Lab {
    double l, a, b;
};

// CIELAB under D65.
inline Lab ToLab(const LinearRgb& c) {
    // Dividing by the white point makes x, y and z 1 for white, hence L 100 and a and b 0. The
    // weights of y already sum to 1.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const auto f = [](double t) {
        constexpr double kDelta = 6.0 / 29.0;
        // The line replaces the cube root near 0, where that is infinitely steep; both give 6/29
        // at the threshold.
        return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// CIEDE2000 with kL = kC = kH = 1 (Sharma, Wu and Dalal's formulation).
inline double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kPi = std::numbers::pi;
    const auto degrees = [](double radians) { return radians * 180 / kPi; };
    const auto radians = [](double d) { return d * kPi / 180; };
    const double c1 = std::hypot(p.a, p.b);
    const double c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for dull colours: g is 0.5 at zero chroma, about 0.146 at a mean of 25 and near
    // 0 for vivid ones. The constant 25^7 keeps the divisor above zero for two greys.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a;
    const double a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b);
    const double cp2 = std::hypot(a2, q.b);
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) {
            return 0.0;
        }
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    const double dL = q.l - p.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 10 the raw -340 becomes 20.
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    // The hue angle as a distance, comparable with dL and dC; its sign matters in the rt product
    // below.
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double lMean = (p.l + q.l) / 2;
    const double cpMean = (cp1 + cp2) / 2;
    // A grey has hue 0, so with one grey the plain sum is the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180) {
            hMean = (h1 + h2) / 2;
        } else {
            // Averages across the 0/360 seam: 350 and 4 give 357, not 177.
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(hMean - 30)) +
                     0.24 * std::cos(radians(2 * hMean)) + 0.32 * std::cos(radians(3 * hMean + 6)) -
                     0.20 * std::cos(radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cpMean7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Strongest for vivid blues, around hue 275. Its size stays below 2 * sin(60) = 1.74, under 2,
    // so the sum under the final root cannot go negative.
    const double rt = -std::sin(radians(2 * dTheta)) * rc;
    const double lTerm = dL / sl;
    const double cTerm = dC / sc;
    const double hTerm = dH / sh;
    return std::sqrt(lTerm * lTerm + cTerm * cTerm + hTerm * hTerm + rt * cTerm * hTerm);
}

// How different two colours look under a vision.
inline double Difference(const Colour& p, const Colour& q, Vision vision) {
    // The vision is simulated on linear light before the Lab conversion, so DeltaE2000 compares
    // the colours as that viewer receives them.
    return DeltaE2000(ToLab(Simulate(ToLinear(p), vision)), ToLab(Simulate(ToLinear(q), vision)));
}

inline double RelativeLuminance(const Colour& c) {
    const LinearRgb l = ToLinear(c);
    return 0.2126 * l.r + 0.7152 * l.g + 0.0722 * l.b;
}

// The luminance contrast ratio, 1 to 21, whichever is lighter.
inline double ContrastRatio(const Colour& p, const Colour& q) {
    // The 0.05 keeps the divisor above zero for black and sets the upper limit: white on black is
    // 1.05 / 0.05 = 21.
    const double a = RelativeLuminance(p) + 0.05;
    const double b = RelativeLuminance(q) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

}  // namespace quarvelo::test
