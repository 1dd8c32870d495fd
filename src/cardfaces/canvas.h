// Canvas: the handful of drawing primitives the card faces use, over plain
// value types, so the face arithmetic builds and is tested without wx.
#pragma once

#include <cmath>
#include <span>

namespace quarvelo {

struct Colour {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

enum class PenStyle { Solid, Transparent };

struct Pen {
    Colour colour;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// Brushes are always solid: the faces fill, they never hatch.
struct Brush {
    Colour colour;
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Coordinates are device pixels, x to the right and y down. Rectangles,
// ellipses and arcs take (left, top, width, height) and are outlined with the
// current pen and filled with the current brush; a non-positive width or
// height draws nothing. Arc angles are degrees counter-clockwise from 3
// o'clock: the pie sector is filled without outline and only the curve is
// stroked. Polygons are filled by the odd-even rule, their vertices shifted
// by the offset.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual void SetPen(const Pen& pen) = 0;
    virtual void SetBrush(const Brush& brush) = 0;
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawRectangle(int x, int y, int w, int h) = 0;
    virtual void DrawEllipse(int x, int y, int w, int h) = 0;
    virtual void DrawEllipticArc(int x, int y, int w, int h, double start, double end) = 0;
    virtual void DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) = 0;

    // Device pixels per pixel of the faces' fixed measures: 1 on an ordinary
    // screen, 2 on one that GTK doubles. The faces give their pens, rims and
    // fixed gaps through Px, so a face drawn at scale k with side round(s·k)
    // is the face of side s, sharper; extents given as fractions of the side
    // need nothing, the side being in device pixels already.
    void SetPixelScale(double scale) { m_pixelScale = scale; }
    double PixelScale() const { return m_pixelScale; }
    int Px(int pixels) const { return static_cast<int>(std::lround(pixels * m_pixelScale)); }

  private:
    double m_pixelScale = 1;
};

}  // namespace quarvelo
