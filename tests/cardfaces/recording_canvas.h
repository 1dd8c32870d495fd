// RecordingCanvas: a Canvas that keeps every call with its arguments, so
// tests can check the faces' primitives, their order and their numbers.
#pragma once

#include <array>
#include <ostream>
#include <span>
#include <vector>

#include "cardfaces/canvas.h"

namespace quarvelo::test {

enum class Op { SetPen, SetBrush, Line, Rectangle, Ellipse, Arc, Polygon };

struct Call {
    Op op = Op::Line;
    // The pen and brush in effect: for SetPen and SetBrush the new ones, for
    // a drawing call those it was drawn with.
    Pen pen;
    Brush brush;
    // Line: x1, y1, x2, y2. Rectangle, ellipse, arc: x, y, w, h.
    std::array<int, 4> args{};
    double start = 0;
    double end = 0;
    std::vector<Point> points;  // polygon vertices, before the offset
    Point offset;

    bool IsDrawing() const { return op != Op::SetPen && op != Op::SetBrush; }
    friend bool operator==(const Call&, const Call&) = default;
};

class RecordingCanvas : public Canvas {
  public:
    void SetPen(const Pen& pen) override {
        m_pen = pen;
        Add(Op::SetPen);
    }
    void SetBrush(const Brush& brush) override {
        m_brush = brush;
        Add(Op::SetBrush);
    }
    void DrawLine(int x1, int y1, int x2, int y2) override {
        Add(Op::Line).args = {x1, y1, x2, y2};
    }
    void DrawRectangle(int x, int y, int w, int h) override {
        Add(Op::Rectangle).args = {x, y, w, h};
    }
    void DrawEllipse(int x, int y, int w, int h) override { Add(Op::Ellipse).args = {x, y, w, h}; }
    void DrawEllipticArc(int x, int y, int w, int h, double start, double end) override {
        Call& call = Add(Op::Arc);
        call.args = {x, y, w, h};
        call.start = start;
        call.end = end;
    }
    void DrawPolygon(std::span<const Point> points, int xoffset, int yoffset) override {
        Call& call = Add(Op::Polygon);
        call.points.assign(points.begin(), points.end());
        call.offset = {xoffset, yoffset};
    }

    const std::vector<Call>& Calls() const { return m_calls; }
    void Clear() { m_calls.clear(); }

    // The drawing calls alone, without the pen and brush changes.
    std::vector<Call> Draws() const {
        std::vector<Call> draws;
        for (const Call& call : m_calls) {
            if (call.IsDrawing()) {
                draws.push_back(call);
            }
        }
        return draws;
    }

  private:
    Call& Add(Op op) {
        Call& call = m_calls.emplace_back();
        call.op = op;
        call.pen = m_pen;
        call.brush = m_brush;
        return call;
    }

    Pen m_pen;
    Brush m_brush;
    std::vector<Call> m_calls;
};

inline const char* OpName(Op op) {
    constexpr const char* kNames[] = {"SetPen",  "SetBrush", "Line",   "Rectangle",
                                      "Ellipse", "Arc",      "Polygon"};
    return kNames[static_cast<int>(op)];
}

inline std::ostream& operator<<(std::ostream& out, const Colour& c) {
    return out << '(' << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ')';
}

inline std::ostream& operator<<(std::ostream& out, const Point& p) {
    return out << '(' << p.x << ',' << p.y << ')';
}

// Readable failure messages for gtest.
inline void PrintTo(const Call& call, std::ostream* out) {
    *out << OpName(call.op);
    switch (call.op) {
        case Op::SetPen:
            *out << " colour " << call.pen.colour << " width " << call.pen.width
                 << (call.pen.style == PenStyle::Solid ? " solid" : " transparent");
            return;
        case Op::SetBrush:
            *out << " colour " << call.brush.colour;
            return;
        case Op::Polygon:
            *out << " offset " << call.offset << " vertices";
            for (const Point& p : call.points) {
                *out << ' ' << p;
            }
            break;
        default:
            *out << ' ' << call.args[0] << ',' << call.args[1] << ',' << call.args[2] << ','
                 << call.args[3];
            if (call.op == Op::Arc) {
                *out << " from " << call.start << " to " << call.end;
            }
    }
    *out << " pen " << call.pen.colour << '/' << call.pen.width << " brush " << call.brush.colour;
}

}  // namespace quarvelo::test
