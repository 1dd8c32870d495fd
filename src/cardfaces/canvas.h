// Canvas: the handful of drawing primitives the card faces use, over plain
// value types, so the face arithmetic builds and is tested without wx.
#pragma once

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
};

}  // namespace quarvelo
