// The Classical style: one to five symbols by colour, shape, fill and count,
// on a coloured card with frame lines and folded corners.
#include <array>

#include "cardfaces/card_faces.h"
#include "cardfaces/face_geometry.h"
#include "cardfaces/face_words.h"

namespace quarvelo {

using namespace faces;

namespace {

// The palettes' tables: the symbols' colour by attribute 0 (their outline),
// the card's by attribute 4, then for each symbol colour the fills by
// attribute 2. The fills' words are the help page's: a "full" fill has the
// outline's colour, and "light" and "dark" are a lighter and a darker shade
// of it.
constexpr std::size_t kSymbolColours = 0;
constexpr std::size_t kCardColours = 1;
constexpr std::size_t kFills = 2;  // + the symbol colour's value

// The standard fills of a symbol colour: each component of the colour is
// either full or none, and the fill gives the full ones the fill's high
// level and the others its low one.
constexpr ColourTable StandardFills(const char* what, bool r, bool g, bool b) {
    struct Level {
        int high, low;
    };
    constexpr std::array<Level, 5> kLevels{{{255, 255}, {255, 128}, {240, 0}, {160, 0}, {0, 0}}};
    constexpr std::array<const char*, 5> kWords{"white", "light", "full", "dark", "black"};
    ColourTable table{what, {}};
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        const auto level = [&](bool high) {
            return static_cast<unsigned char>(high ? kLevels[i].high : kLevels[i].low);
        };
        table.colours[i] = {{level(r), level(g), level(b)}, kWords[i]};
    }
    return table;
}

constexpr ColourTable kStandardTables[] = {
    {"symbol colour",
     {{{{240, 0, 0}, "red"},
       {{0, 0, 240}, "blue"},
       {{240, 240, 0}, "yellow"},
       {{0, 240, 0}, "green"},
       {{240, 0, 240}, "magenta"}}}},
    {"card colour",
     {{{{255, 255, 255}, "white"},
       {{196, 255, 255}, "light cyan"},
       {{255, 255, 196}, "light yellow"},
       {{196, 255, 196}, "light green"},
       {{255, 196, 255}, "light magenta"}}},
     true},
    StandardFills("fill of red symbols", true, false, false),
    StandardFills("fill of blue symbols", false, false, true),
    StandardFills("fill of yellow symbols", true, true, false),
    StandardFills("fill of green symbols", false, true, false),
    StandardFills("fill of magenta symbols", true, false, true),
};

// Symbol colours dark enough to stand out from every card colour, which are
// light; each fill runs from white through a tint, the symbol's colour and
// a shade to black, so that lightness alone tells the fills apart.
constexpr ColourTable kSafeTables[] = {
    {"symbol colour",
     {{{{206, 0, 1}, "red"},
       {{0, 58, 250}, "blue"},
       {{91, 75, 61}, "brown"},
       {{21, 121, 52}, "green"},
       {{172, 15, 170}, "magenta"}}}},
    {"card colour",
     {{{{237, 253, 255}, "white"},
       {{184, 203, 211}, "light grey-blue"},
       {{255, 255, 210}, "light yellow"},
       {{150, 217, 188}, "light green"},
       {{227, 189, 255}, "light violet"}}},
     true},
    {"fill of red symbols",
     {{{{255, 255, 255}, "white"},
       {{254, 149, 149}, "light"},
       {{206, 0, 1}, "full"},
       {{110, 0, 0}, "dark"},
       {{0, 0, 0}, "black"}}}},
    {"fill of blue symbols",
     {{{{255, 255, 255}, "white"},
       {{149, 169, 255}, "light"},
       {{0, 58, 250}, "full"},
       {{2, 0, 130}, "dark"},
       {{0, 0, 0}, "black"}}}},
    {"fill of brown symbols",
     {{{{255, 255, 255}, "white"},
       {{236, 201, 141}, "light"},
       {{91, 75, 61}, "full"},
       {{80, 45, 5}, "dark"},
       {{0, 0, 0}, "black"}}}},
    {"fill of green symbols",
     {{{{255, 255, 255}, "white"},
       {{140, 230, 140}, "light"},
       {{21, 121, 52}, "full"},
       {{0, 75, 0}, "dark"},
       {{0, 0, 0}, "black"}}}},
    {"fill of magenta symbols",
     {{{{255, 255, 255}, "white"},
       {{250, 150, 250}, "light"},
       {{172, 15, 170}, "full"},
       {{100, 1, 100}, "dark"},
       {{0, 0, 0}, "black"}}}},
};

// The symbols lie on the card.
constexpr SymbolGround kSymbolGrounds[] = {{kSymbolColours, kCardColours, {}}};

struct Fraction {
    double fx, fy;
};
struct SymbolLayout {
    int count;
    std::array<Fraction, 5> boxes;  // top left corners, in drawing order
};
// One in the middle, two on the falling diagonal, a triangle point down, a
// square, a W drawn left to right.
constexpr std::array<SymbolLayout, 5> kLayouts{{
    {1, {{{0.25, 0.25}}}},
    {2, {{{0.1, 0.1}, {0.4, 0.4}}}},
    {3, {{{0.1, 0.1}, {0.4, 0.1}, {0.25, 0.4}}}},
    {4, {{{0.1, 0.1}, {0.4, 0.1}, {0.1, 0.4}, {0.4, 0.4}}}},
    {5, {{{0.1, 0.35}, {0.18, 0.1}, {0.25, 0.4}, {0.32, 0.1}, {0.4, 0.35}}}},
}};

// The symbols by attribute 1, in DrawClassicalSymbol's order.
// An ellipse in a square box: a circle.
constexpr std::array<const char*, 5> kShapeNames{"arrowhead", "circle", "hexagon", "triangle",
                                                 "star"};

struct Vertex {
    double fx, fy;
};
constexpr std::array<Vertex, 4> kArrowhead{{{0, 0}, {1, 0.5}, {0, 1}, {0.24, 0.5}}};
// Corners at 0.248 and 0.752 of the width, not a quarter.
constexpr std::array<Vertex, 6> kHexagon{
    {{0.248, 0}, {0.752, 0}, {1, 0.5}, {0.752, 1}, {0.248, 1}, {0, 0.5}}};
constexpr std::array<Vertex, 3> kTriangle{{{0.5, 0}, {1, 1}, {0, 1}}};
constexpr std::array<Vertex, 12> kStar{{{0.5, 0},
                                        {0.652, 0.272},
                                        {1, 0.244},
                                        {0.8, 0.5},
                                        {1, 0.756},
                                        {0.652, 0.728},
                                        {0.5, 1},
                                        {0.348, 0.728},
                                        {0, 0.756},
                                        {0.2, 0.5},
                                        {0, 0.244},
                                        {0.348, 0.272}}};

template <std::size_t N>
void DrawBoxPolygon(Canvas& canvas, const std::array<Vertex, N>& shape, int bx, int by, int w,
                    int h) {
    std::array<Point, N> points;
    for (std::size_t i = 0; i < N; ++i) {
        points[i] = {Trunc(shape[i].fx * w), Trunc(shape[i].fy * h)};
    }
    canvas.DrawPolygon(points, bx, by);
}

}  // namespace

const StylePalette kClassicalPalettes[kPaletteCount] = {{kStandardTables, kSymbolGrounds},
                                                        {kSafeTables, kSymbolGrounds}};

void DrawClassicalSymbol(Canvas& canvas, int shape, int bx, int by, int w, int h) {
    switch (shape) {
        case 0:
            DrawBoxPolygon(canvas, kArrowhead, bx, by, w, h);
            break;
        case 1:
            canvas.DrawEllipse(bx, by, w, h);
            break;
        case 2:
            DrawBoxPolygon(canvas, kHexagon, bx, by, w, h);
            break;
        case 3:
            DrawBoxPolygon(canvas, kTriangle, bx, by, w, h);
            break;
        case 4:
            DrawBoxPolygon(canvas, kStar, bx, by, w, h);
            break;
        default:
            break;
    }
}

void DrawClassicalCard(const Card& card, Canvas& canvas, int x, int y, int s,
                       const StylePalette& palette) {
    const auto& v = card.m_values;
    const Pen outlinePen{kBlack, canvas.Px(2), PenStyle::Solid};
    Pen symbolPen{{192, 0, 0}, Trunc(0.1 * s), PenStyle::Solid};
    const Pen noOutlinePen{kBlack, canvas.Px(2), PenStyle::Transparent};
    const int rim = canvas.Px(1);
    Brush backgroundBrush{kWhite};
    Brush fillBrush{{128, 0, 0}};
    const Brush greyBrush{kTableGrey};

    // A value without a table entry keeps the initial colour.
    if (HasEntry(v[0])) {
        symbolPen.colour = palette[kSymbolColours].colours[v[0]].colour;
        if (HasEntry(v[2])) {
            fillBrush.colour = palette[kFills + v[0]].colours[v[2]].colour;
        }
    }
    if (HasEntry(v[4])) {
        backgroundBrush.colour = palette[kCardColours].colours[v[4]].colour;
    }

    canvas.SetPen(noOutlinePen);
    canvas.SetBrush(greyBrush);
    canvas.DrawRectangle(x - rim, y - rim, s + 2 * rim, s + 2 * rim);

    // Nested rectangles 3 (scaled) pixels apart whatever the card's size, each filled
    // with the background, so only their outlines show as frame lines.
    canvas.SetPen(outlinePen);
    canvas.SetBrush(backgroundBrush);
    const int gap = canvas.Px(3);
    for (int i = 0; i <= CountValue(v[6]); ++i) {
        canvas.DrawRectangle(x + gap * i, y + gap * i, s - 2 * gap * i, s - 2 * gap * i);
    }

    canvas.SetBrush(fillBrush);
    canvas.SetPen(symbolPen);
    const int box = Part(0.5, s);
    const SymbolLayout& layout = kLayouts[CountValue(v[3])];
    for (int i = 0; i < layout.count; ++i) {
        DrawClassicalSymbol(canvas, v[1], At(x, layout.boxes[i].fx, s),
                            At(y, layout.boxes[i].fy, s), box, box);
    }

    // Folded corners in the order top left, top right, bottom left, bottom
    // right. First a grey triangle one (scaled) pixel beyond the edges cuts the corner
    // (frame lines included) away to the table, then the outlined flap lies
    // folded over onto the card.
    canvas.SetBrush(greyBrush);
    for (int j = 0; j < CountValue(v[5]); ++j) {
        const int cx = j % 2;
        const int cy = j / 2;
        const int u = Part(0.6 * cx + 0.2, s);
        const int w = Part(0.6 * cy + 0.2, s);
        const int outerX = cx * (s + rim) - rim;
        const int outerY = cy * (s + rim) - rim;
        const std::array<Point, 3> cut{{{outerX, outerY}, {u, outerY}, {outerX, w}}};
        canvas.SetPen(noOutlinePen);
        canvas.DrawPolygon(cut, x, y);
        const std::array<Point, 3> flap{{{u, w}, {u, cy * s}, {cx * s, w}}};
        canvas.SetPen(outlinePen);
        canvas.DrawPolygon(flap, x, y);
    }
}

// "two red circles with light fill on light cyan, one folded corner, three
// frame lines": the symbols as the help page writes them, number, colour and
// shape, then the fill; a game without shapes shows the same one everywhere,
// so it is a "symbol".
std::string DescribeClassicalCard(const Card& card, int attributes, const StylePalette& palette) {
    if (attributes < 1) {
        return {};
    }
    const auto& v = card.m_values;
    const int count = attributes >= 4 ? CountValue(v[3]) + 1 : 1;
    std::string text;
    if (attributes >= 4) {
        text.append(NumberWord(count)).append(" ");
    }
    text.append(Entry(palette[kSymbolColours].colours, v[0]).name).append(" ");
    text.append(attributes >= 2 ? Entry(kShapeNames, v[1]) : "symbol");
    if (count != 1) {
        text += 's';
    }
    if (attributes >= 3) {
        text.append(" with ")
            .append(Entry(palette[kFills + CountValue(v[0])].colours, v[2]).name)
            .append(" fill");
    }
    if (attributes >= 5) {
        text.append(" on ").append(Entry(palette[kCardColours].colours, v[4]).name);
    }
    if (attributes >= 6) {
        AddPhrase(text, Counted(CountValue(v[5]), "folded corner"));
    }
    if (attributes >= 7) {
        AddPhrase(text, Counted(CountValue(v[6]) + 1, "frame line"));
    }
    return text;
}

}  // namespace quarvelo
