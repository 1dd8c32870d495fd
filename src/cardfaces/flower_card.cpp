// The Flowers style: a flower with two leaves on coloured ground under a
// coloured sky; heart, petals, petal count, tilt of the head and leaf shape
// are attributes 0 to 4.
#include <array>
#include <cmath>
#include <numbers>
#include <span>

#include "cardfaces/card_faces.h"
#include "cardfaces/face_geometry.h"
#include "cardfaces/face_words.h"

namespace quarvelo {

using namespace faces;

namespace {

// The palettes' tables, chosen by attributes 0, 1, 5 and 6.
constexpr std::size_t kHearts = 0;
constexpr std::size_t kPetals = 1;
constexpr std::size_t kGrounds = 2;
constexpr std::size_t kSkies = 3;

constexpr ColourTable kStandardTables[] = {
    {"heart",
     {{{{255, 255, 0}, "yellow"},
       {{255, 128, 0}, "orange"},
       {{128, 64, 0}, "brown"},
       {{0, 128, 64}, "dark green"},
       {{196, 0, 0}, "red"}}}},
    {"petals",
     {{{{255, 255, 255}, "white"},
       {{255, 128, 128}, "pink"},
       {{0, 128, 255}, "blue"},
       {{255, 255, 128}, "pale yellow"},
       {{255, 128, 255}, "pale magenta"}}}},
    {"ground",
     {{{{0, 255, 0}, "green"},
       {{255, 255, 0}, "yellow"},
       {{255, 128, 0}, "orange"},
       {{255, 191, 0}, "amber"},
       {{191, 255, 0}, "yellow-green"}}},
     true},
    {"sky",
     {{{{0, 223, 255}, "light blue"},
       {{0, 0, 255}, "blue"},
       {{191, 0, 255}, "violet"},
       {{128, 0, 255}, "purple"},
       {{0, 159, 255}, "azure"}}},
     true},
};

// Skies from daylight to night; grounds of grass, sand, earth, snow and
// stone.
constexpr ColourTable kSafeTables[] = {
    {"heart",
     {{{{255, 230, 20}, "yellow"},
       {{255, 140, 0}, "orange"},
       {{89, 35, 0}, "brown"},
       {{29, 113, 67}, "dark green"},
       {{201, 17, 0}, "red"}}}},
    {"petals",
     {{{{255, 255, 255}, "white"},
       {{255, 150, 150}, "pink"},
       {{39, 120, 255}, "blue"},
       {{244, 240, 123}, "pale yellow"},
       {{222, 147, 250}, "lilac"}}}},
    {"ground",
     {{{{29, 102, 72}, "green"},
       {{255, 246, 222}, "sand"},
       {{119, 69, 19}, "brown"},
       {{243, 252, 255}, "snow"},
       {{139, 140, 141}, "grey"}}},
     true},
    {"sky",
     {{{{160, 220, 255}, "light blue"},
       {{40, 59, 207}, "blue"},
       {{167, 67, 255}, "violet"},
       {{30, 20, 110}, "night blue"},
       {{3, 170, 200}, "turquoise"}}},
     true},
};

// The head's turn by attribute 3 (k = 0, 1, 2, -2, -1 steps of 30 degrees,
// to the viewer's right for a positive k), and the leaves by attribute 4, in
// DrawLeaf's order.
constexpr std::array<const char*, 5> kTilts{"facing front", "turned right", "turned far right",
                                            "turned far left", "turned left"};
constexpr std::array<const char*, 5> kLeaves{"pointed leaves", "round leaves", "blade leaves",
                                             "broad leaves", "jagged leaves"};

struct Vertex {
    double fx, fy;
};
// Leaves pointing up and to the right, starting at the box's bottom left
// corner next to the stem.
constexpr std::array<Vertex, 7> kPointed{
    {{0, 0.9}, {0.2, 0.5}, {0.5, 0.2}, {1, 0}, {0.8, 0.5}, {0.5, 0.8}, {0.1, 1}}};
// Reaches a full box height above its box, into the sky.
constexpr std::array<Vertex, 5> kBlade{{{0, 1}, {0.5, -0.5}, {1, -1}, {1, 0}, {0.7, 0.7}}};
constexpr std::array<Vertex, 7> kBroad{
    {{0, 1}, {0.6, 0.9}, {0.9, 0.6}, {1, 0.2}, {0.8, 0}, {0.4, 0.1}, {0.1, 0.4}}};
constexpr std::array<Vertex, 12> kJagged{{{0, 1},
                                          {0.4, 0.5},
                                          {0.2, 0.5},
                                          {0.4, 0.3},
                                          {0.4, 0},
                                          {0.6, 0.2},
                                          {0.9, 0.1},
                                          {0.8, 0.4},
                                          {1, 0.6},
                                          {0.7, 0.6},
                                          {0.5, 0.8},
                                          {0.5, 0.6}}};

template <std::size_t N>
void DrawLeafPolygon(Canvas& canvas, const std::array<Vertex, N>& shape, bool right, int bx, int by,
                     int w, int h) {
    std::array<Point, N> points;
    for (std::size_t i = 0; i < N; ++i) {
        // Mirrored after truncation, so both leaves are exact mirror images.
        const int px = Trunc(shape[i].fx * w);
        points[i] = {right ? px : w - px, Trunc(shape[i].fy * h)};
    }
    canvas.DrawPolygon(points, bx, by);
}

}  // namespace

// The flower's parts are outlined in black: nothing lies on the sky or the
// ground by its colour alone.
const StylePalette kFlowerPalettes[kPaletteCount] = {{kStandardTables, {}}, {kSafeTables, {}}};

void DrawLeaf(Canvas& canvas, int shape, unsigned char right, int bx, int by, int w, int h) {
    switch (shape) {
        case 0:
            DrawLeafPolygon(canvas, kPointed, right != 0, bx, by, w, h);
            break;
        case 1:
            canvas.DrawEllipse(bx, by, w, h);
            break;
        case 2:
            DrawLeafPolygon(canvas, kBlade, right != 0, bx, by, w, h);
            break;
        case 3:
            DrawLeafPolygon(canvas, kBroad, right != 0, bx, by, w, h);
            break;
        case 4:
            DrawLeafPolygon(canvas, kJagged, right != 0, bx, by, w, h);
            break;
        default:
            break;
    }
}

void DrawFlowerCard(const Card& card, Canvas& canvas, int x, int y, int s,
                    const StylePalette& palette) {
    const auto& v = card.m_values;
    const Pen outlinePen{kBlack, canvas.Px(2), PenStyle::Solid};
    const Pen noOutlinePen{kBlack, canvas.Px(1), PenStyle::Transparent};
    const int rim = canvas.Px(2);
    Brush heartBrush{{255, 255, 0}};
    Brush petalBrush{{255, 255, 255}};
    const Brush leafBrush{{0, 128, 0}};
    Brush skyBrush{{0, 255, 255}};
    Brush groundBrush{{0, 255, 0}};
    const Brush greyBrush{kTableGrey};
    if (HasEntry(v[0])) {
        heartBrush.colour = palette[kHearts].colours[v[0]].colour;
    }
    if (HasEntry(v[1])) {
        petalBrush.colour = palette[kPetals].colours[v[1]].colour;
    }
    if (HasEntry(v[5])) {
        groundBrush.colour = palette[kGrounds].colours[v[5]].colour;
    }
    if (HasEntry(v[6])) {
        skyBrush.colour = palette[kSkies].colours[v[6]].colour;
    }

    canvas.SetPen(noOutlinePen);
    canvas.SetBrush(greyBrush);
    canvas.DrawRectangle(x - rim, y - rim, s + 2 * rim, s + 2 * rim);

    canvas.SetPen(outlinePen);
    canvas.SetBrush(groundBrush);
    canvas.DrawRectangle(x, y, s, s);
    // The sky's bottom outline is the horizon.
    canvas.SetBrush(skyBrush);
    canvas.DrawRectangle(x, y, s, Part(0.6, s));

    // The head is a disc turned about a vertical axis by k·30 degrees, k in
    // 0, 1, 2, -2, -1: every horizontal distance from its centre shrinks by
    // cos θ. Distances are kept relative to the card's corner (see At).
    const int petals = CountValue(v[2]) + 3;
    const int k = (CountValue(v[3]) + 2) % 5 - 2;
    const double theta = k * std::numbers::pi / 6;
    const double radius = 0.5 * s;
    const double c = std::cos(theta);
    const double cx = 0.5 * s + 0.5 * radius * std::sin(theta);
    const double cy = 0.3 * s;
    const double rh = 0.15 * radius;
    const double phi = std::numbers::pi / petals;
    // Petals touch their neighbours and the head's outer circle of radius
    // 0.5·radius; the inner disc reaches the points where they touch.
    const double rp = 0.5 * radius * std::sin(phi) / (std::sin(phi) + 1);
    const double d = 0.5 * radius - rp;
    const double rc = d * std::cos(phi);

    canvas.SetBrush(leafBrush);
    const int leaf = Part(0.4, s);
    DrawLeaf(canvas, v[4], 0, At(x, 0.1, s), At(y, 0.5, s), leaf, leaf);
    DrawLeaf(canvas, v[4], 1, At(x, 0.5, s), At(y, 0.5, s), leaf, leaf);

    // The stem narrows from the ground to 0.4 of the height and runs to the
    // head's centre; a turned head ends it in a vertical edge 2·rh long.
    const std::array<Point, 8> stem{{
        {Part(0.45, s), Part(0.9, s)},
        {Part(0.55, s), Part(0.9, s)},
        {Part(0.53, s), Part(0.85, s)},
        {Part(0.52, s), Part(0.4, s)},
        {Trunc(cx), Trunc(cy + Sign(theta) * rh)},
        {Trunc(cx), Trunc(cy - Sign(theta) * rh)},
        {Part(0.48, s), Part(0.4, s)},
        {Part(0.47, s), Part(0.85, s)},
    }};
    canvas.DrawPolygon(stem, x, y);

    // Angles about the head's centre run from straight down towards the
    // right; with an odd count one petal points straight up.
    canvas.SetBrush(petalBrush);
    for (int i = 0; i < petals; ++i) {
        const double a = (2 * i + 1) * phi;
        const double px = cx + d * std::sin(a) * c;
        const double py = cy + d * std::cos(a);
        canvas.DrawEllipse(At(x, px - rp * c), At(y, py - rp), Trunc(2 * rp * c), Trunc(2 * rp));
    }
    // The inner disc hides the petals' outlines inside rc.
    canvas.SetPen(noOutlinePen);
    canvas.DrawEllipse(At(x, cx - rc * c), At(y, cy - rc), Trunc(2 * rc * c), Trunc(2 * rc));

    // Rays from the centre to where neighbouring petals touch.
    canvas.SetPen(outlinePen);
    for (int i = 0; i < petals; ++i) {
        const double a = 2 * i * phi;
        canvas.DrawLine(At(x, cx), At(y, cy), At(x, cx + rc * std::sin(a) * c),
                        At(y, cy + rc * std::cos(a)));
    }

    canvas.SetBrush(heartBrush);
    canvas.DrawEllipse(At(x, cx - rh * c), At(y, cy - rh), Trunc(2 * rh * c), Trunc(2 * rh));
}

// "five pink petals, orange heart, turned right, broad leaves, yellow ground,
// violet sky": the petals first, as the eye meets them, with their number
// and colour together.
std::string DescribeFlowerCard(const Card& card, int attributes, const StylePalette& palette) {
    const auto& v = card.m_values;
    std::string text;
    if (attributes >= 2) {
        std::string petals;
        if (attributes >= 3) {
            petals.append(NumberWord(CountValue(v[2]) + 3)).append(" ");
        }
        petals.append(Entry(palette[kPetals].colours, v[1]).name).append(" petals");
        AddPhrase(text, petals);
    }
    if (attributes >= 1) {
        AddPhrase(text, std::string(Entry(palette[kHearts].colours, v[0]).name) + " heart");
    }
    if (attributes >= 4) {
        AddPhrase(text, Entry(kTilts, v[3]));
    }
    if (attributes >= 5) {
        AddPhrase(text, Entry(kLeaves, v[4]));
    }
    if (attributes >= 6) {
        AddPhrase(text, std::string(Entry(palette[kGrounds].colours, v[5]).name) + " ground");
    }
    if (attributes >= 7) {
        AddPhrase(text, std::string(Entry(palette[kSkies].colours, v[6]).name) + " sky");
    }
    return text;
}

}  // namespace quarvelo
