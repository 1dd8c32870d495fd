// The card faces drawn by the one canvas, CairoCanvas, into cairo images: the
// colours that reach the pixels, the grey rim and the selection mark, arcs
// stroked with an even pen, and that tiny cards with empty shapes neither
// draw them nor spoil the rest of the paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/face_cache.h"
#include "cardfaces/pixels.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo::test {
namespace {

constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{128, 128, 128};
constexpr Colour kOrange{255, 128, 0};
// A background no face uses, to tell painted pixels from untouched ones.
constexpr Colour kUnpainted{1, 2, 3};

Image RenderCard(const Card& card, CardStyle style, int x, int y, int s, unsigned char selected,
                 const Colour& background = kWhite, Palette palette = Palette::Standard) {
    return Render(x + s + x, y + s + y, background,
                  [&](cairo_t* cr) { DrawCard(card, cr, style, x, y, s, selected, 1, palette); });
}

// One card per style in each palette, its colours read at points where
// each lies plainly: every part shows its palette's colour for its value.
TEST(FacePixels, EachPaletteShowsItsOwnColoursInEveryStyle) {
    struct Probe {
        int x, y;  // in a card of side 100 at (10, 10)
        const char* table;
        int value;
    };
    struct Case {
        CardStyle style;
        Card card;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        // A solid blue oval, one, on the fourth card colour.
        {CardStyle::Classical,
         Card(1, 1, 2, 0, 3, 0, 0),
         {{20, 60, "card colour", 3}, {60, 60, "symbol colour", 1}, {35, 60, "symbol colour", 1}}},
        {CardStyle::Basic,
         Card(0, 1, 2, 3, 4, 3, 2),
         {{43, 18, "square colour", 0},
          {76, 18, "square colour", 1},
          {28, 50, "square colour", 2},
          {60, 50, "square colour", 3},
          {93, 50, "square colour", 4},
          {43, 83, "square colour", 3},
          {76, 83, "square colour", 2}}},
        // Facing front: the heart in the head's middle.
        {CardStyle::Flowers,
         Card(2, 3, 0, 0, 0, 4, 3),
         {{15, 15, "sky", 3}, {15, 105, "ground", 4}, {60, 40, "heart", 2}}},
        // Bald on top with a beard, the mouth a small disc.
        {CardStyle::Faces,
         Card(1, 0, 2, 0, 3, 4, 1),
         {{15, 15, "background", 1}, {12, 107, "shirt", 3}, {60, 57, "skin", 4}}},
    };
    for (const Case& c : cases) {
        const CardStyleInfo& row = *FindCardStyle(c.style);
        for (const Palette palette : {Palette::Standard, Palette::ColourSafe}) {
            const StylePalette& colours = row.Colours(palette);
            const Image image = RenderCard(c.card, c.style, 10, 10, 100, 0, kBlack, palette);
            for (const Probe& probe : c.probes) {
                const auto table = std::find_if(
                    colours.tables.begin(), colours.tables.end(),
                    [&](const ColourTable& t) { return std::string(t.what) == probe.table; });
                ASSERT_NE(table, colours.tables.end()) << c.style << ": " << probe.table;
                EXPECT_EQ(PixelAt(image, probe.x, probe.y), table->colours[probe.value].colour)
                    << c.style << ", palette " << static_cast<int>(palette) << ": " << probe.table
                    << " at " << probe.x << "," << probe.y;
            }
        }
    }
}

TEST(FacePixels, BasicSquaresShowTheirValuesColours) {
    const Card card(0, 1, 2, 3, 4, 3, 2);
    const Colour colours[] = {{196, 0, 0}, {0, 0, 196}, {196, 196, 0}, {0, 196, 0}, {196, 0, 196}};
    const double corners[7][2] = {{0.1875, 0.025}, {0.5125, 0.025}, {0.025, 0.35},  {0.35, 0.35},
                                  {0.675, 0.35},   {0.1875, 0.675}, {0.5125, 0.675}};
    const Image image = RenderCard(card, CardStyle::Basic, 10, 10, 100, 0);
    for (int i = 0; i < 7; ++i) {
        const int cx = 10 + static_cast<int>(corners[i][0] * 100) + 15;
        const int cy = 10 + static_cast<int>(corners[i][1] * 100) + 15;
        EXPECT_EQ(PixelAt(image, cx, cy), colours[card.m_values[i]]) << "square " << i;
    }
    EXPECT_EQ(PixelAt(image, 10 + 50, 10 + 3), kWhite) << "the card between the squares";
}

TEST(FacePixels, ClassicalBackgroundColours) {
    const Colour backgrounds[] = {
        {255, 255, 255}, {196, 255, 255}, {255, 255, 196}, {196, 255, 196}, {255, 196, 255}};
    for (int value = 0; value < 5; ++value) {
        const Image image =
            RenderCard(Card(0, 0, 0, 0, value, 0, 0), CardStyle::Classical, 10, 10, 100, 0, kBlack);
        EXPECT_EQ(PixelAt(image, 10 + 10, 10 + 50), backgrounds[value]) << "value " << value;
        EXPECT_EQ(PixelAt(image, 10 + 90, 10 + 10), backgrounds[value]) << "value " << value;
    }
}

// The rim lies just outside the card; beyond it nothing is painted. Where a
// 2-pixel outline covers it, the outline shows instead.
TEST(FacePixels, GreyRimAroundTheCard) {
    struct Case {
        CardStyle style;
        int offset;  // from the card's left and right edges, outwards
        Colour colour;
    };
    // The 2-pixel outlines lie over the card's left and top edges and just
    // inside its right and bottom ones, so the rim shows at the right and
    // bottom only.
    const Case cases[] = {
        {CardStyle::Classical, -1, kBlack}, {CardStyle::Classical, -2, kWhite},
        {CardStyle::Classical, 1, kGrey},   {CardStyle::Classical, 2, kWhite},
        {CardStyle::Basic, -1, kGrey},      {CardStyle::Basic, -2, kWhite},
        {CardStyle::Basic, 1, kGrey},       {CardStyle::Basic, 2, kWhite},
        {CardStyle::Flowers, -1, kBlack},   {CardStyle::Flowers, -2, kGrey},
        {CardStyle::Flowers, -3, kWhite},   {CardStyle::Flowers, 1, kGrey},
        {CardStyle::Flowers, 2, kGrey},     {CardStyle::Flowers, 3, kWhite},
        {CardStyle::Faces, -1, kBlack},     {CardStyle::Faces, -2, kWhite},
        {CardStyle::Faces, 1, kGrey},       {CardStyle::Faces, 2, kWhite},
    };
    constexpr int x = 20;
    constexpr int s = 100;
    for (const Case& c : cases) {
        const Image image = RenderCard(Card(1, 2, 3, 4, 0, 1, 2), c.style, x, x, s, 0);
        // Negative offsets count from the left or top edge, positive ones from
        // the right or bottom.
        const int at = c.offset < 0 ? x + c.offset : x + s - 1 + c.offset;
        EXPECT_EQ(PixelAt(image, at, x + s / 2), c.colour)
            << "style " << c.style << ", " << c.offset << " beside the card";
        EXPECT_EQ(PixelAt(image, x + s / 2, at), c.colour)
            << "style " << c.style << ", " << c.offset << " above or below the card";
    }
}

TEST(FacePixels, OrangeBracketsOverTheCornersAndTheGap) {
    for (int index = 0; index <= kCardStyleCount; ++index) {
        // The last is a value no style has: it draws only the mark.
        const auto style = static_cast<CardStyle>(index);
        const Image image = RenderCard(Card(2, 2, 2, 2, 2, 2, 2), style, 20, 20, 100, 1);
        // The 10-pixel pen is centred on the edges, the arms 25 long.
        EXPECT_EQ(PixelAt(image, 20 + 12, 20 - 4), kOrange) << "style " << style;
        EXPECT_EQ(PixelAt(image, 20 + 12, 20 + 3), kOrange) << "style " << style;
        EXPECT_EQ(PixelAt(image, 20 - 4, 20 + 12), kOrange) << "style " << style;
        EXPECT_EQ(PixelAt(image, 120 + 3, 120 - 12), kOrange) << "style " << style;
        EXPECT_EQ(PixelAt(image, 120 - 12, 120 + 3), kOrange) << "style " << style;
        EXPECT_NE(PixelAt(image, 20 + 50, 20 - 4), kOrange) << "between the brackets";
    }
    // Unselected: no orange just outside the card.
    const Image plain = RenderCard(Card(2, 2, 2, 2, 2, 2, 2), CardStyle::Classical, 20, 20, 100, 0);
    EXPECT_EQ(PixelAt(plain, 20 + 12, 20 - 4), kWhite);
}

// How much of black lies over `under` at a pixel: 0 untouched, 1 black.
double Darkness(const Image& image, int x, int y, const Colour& under) {
    const Colour c = PixelAt(image, x, y);
    return 1.0 - static_cast<double>(c.r + c.g + c.b) / (under.r + under.g + under.b);
}

// The same at a real point (pixel (i, j) covers i..i+1, j..j+1), bilinear
// between the pixels' centres.
double DarknessAt(const Image& image, double x, double y, const Colour& under) {
    const double u = x - 0.5;
    const double v = y - 0.5;
    const int i = static_cast<int>(std::floor(u));
    const int j = static_cast<int>(std::floor(v));
    const double fu = u - i;
    const double fv = v - j;
    return (1 - fu) * (1 - fv) * Darkness(image, i, j, under) +
           fu * (1 - fv) * Darkness(image, i + 1, j, under) +
           (1 - fu) * fv * Darkness(image, i, j + 1, under) +
           fu * fv * Darkness(image, i + 1, j + 1, under);
}

// A black arc over a plain colour, and the call that drew it.
struct ArcPicture {
    std::string name;
    Call arc;
    Colour under;
    Image image;
};

ArcPicture FaceArc(const char* name, const Card& card, int s) {
    RecordingCanvas recorded;
    DrawFace(card, recorded, CardStyle::Faces, 10, 10, s);
    const auto draws = recorded.Draws();
    const auto arc = std::find_if(draws.begin(), draws.end(),
                                  [](const Call& call) { return call.op == Op::Arc; });
    if (arc == draws.end()) {
        ADD_FAILURE() << name << " draws no arc";
        return {name, {}, kWhite, {}};
    }
    return {name, *arc, arc->brush.colour, RenderCard(card, CardStyle::Faces, 10, 10, s, 0)};
}

ArcPicture PlainArc(const char* name, int x, int y, int w, int h, double start, double end,
                    int pen) {
    Call arc;
    arc.op = Op::Arc;
    arc.args = {x, y, w, h};
    arc.start = start;
    arc.end = end;
    arc.pen = {kBlack, pen, PenStyle::Solid};
    const Image image = Render(x + w + 2 * y, y + h + 2 * y, kWhite, [&](cairo_t* cr) {
        CairoCanvas canvas(cr);
        canvas.SetPen(arc.pen);
        canvas.SetBrush({kWhite});
        canvas.DrawEllipticArc(x, y, w, h, start, end);
    });
    return {name, arc, kWhite, image};
}

// The stroke of an arc is as wide as its pen all along: measured across the
// curve, along the ellipse's normal, by the darkness summed over it; and it
// paints nothing further out of the arc's box than half the pen (and the one
// pixel that antialiasing and the whole-pixel centre of odd sizes add). The
// faces' smile and frown (filled with the skin under them) are three times as
// wide as high.
TEST(FacePixels, ArcsAreStrokedWithThePensOwnWidth) {
    const ArcPicture pictures[] = {
        FaceArc("smile at side 180", Card(0, 0, 0, 0, 0, 0, 0), 180),
        FaceArc("frown at side 180", Card(3, 0, 0, 0, 0, 0, 0), 180),
        PlainArc("tall left half", 30, 20, 24, 100, 90, 270, 2),
        PlainArc("flat arc, wide pen", 20, 40, 150, 31, 200, 340, 4),
        PlainArc("half circle", 20, 20, 81, 81, 180, 360, 2),
    };
    for (const ArcPicture& p : pictures) {
        if (!p.image.IsOk()) {
            continue;
        }
        const auto [x, y, w, h] = p.arc.args;
        const int pen = p.arc.pen.width;
        const double cx = x + w / 2.0;
        const double cy = y + h / 2.0;
        const double rx = w / 2.0;
        const double ry = h / 2.0;
        // Away from the ends, where the round caps add to the width.
        for (const double along : {0.1, 0.2, 0.35, 0.5, 0.65, 0.8, 0.9}) {
            const double degrees = p.arc.start + along * (p.arc.end - p.arc.start);
            const double t = degrees * std::numbers::pi / 180.0;
            double nx = std::cos(t) / rx;
            double ny = -std::sin(t) / ry;
            const double length = std::hypot(nx, ny);
            nx /= length;
            ny /= length;
            constexpr double kStep = 0.05;
            double width = 0;
            for (double d = -8; d <= 8; d += kStep) {
                width += kStep * DarknessAt(p.image, cx + rx * std::cos(t) + d * nx,
                                            cy - ry * std::sin(t) + d * ny, p.under);
            }
            EXPECT_NEAR(width, pen, 1.0) << p.name << " at " << degrees << " degrees";
        }
        const int reach = pen / 2 + 1;
        for (int py = y - reach - 3; py < y + h + reach + 3; ++py) {
            for (int px = x - reach - 3; px < x + w + reach + 3; ++px) {
                const bool near =
                    px >= x - reach && px < x + w + reach && py >= y - reach && py < y + h + reach;
                if (!near) {
                    ASSERT_EQ(PixelAt(p.image, px, py), p.under)
                        << p.name << " at " << px << "," << py;
                }
            }
        }
    }
}

// Shapes with a zero or negative extent draw nothing, and what is drawn after
// them still appears.
TEST(FacePixels, EmptyShapesDrawNothingAndSpoilNothing) {
    struct Case {
        const char* name;
        std::function<void(Canvas&)> draw;
    };
    const Case cases[] = {
        {"arc of height 0", [](Canvas& c) { c.DrawEllipticArc(20, 20, 15, 0, 180, 360); }},
        {"arc of width 0", [](Canvas& c) { c.DrawEllipticArc(20, 20, 0, 15, 0, 180); }},
        {"ellipse of height 0", [](Canvas& c) { c.DrawEllipse(20, 20, 15, 0); }},
        {"ellipse of width 0", [](Canvas& c) { c.DrawEllipse(20, 20, 0, 15); }},
        {"rectangle of width 0", [](Canvas& c) { c.DrawRectangle(20, 20, 0, 15); }},
        {"rectangle of negative size", [](Canvas& c) { c.DrawRectangle(40, 40, -14, -14); }},
    };
    for (const Case& c : cases) {
        const Image image = Render(60, 60, kWhite, [&](cairo_t* cr) {
            CairoCanvas canvas(cr);
            canvas.SetPen({kBlack, 2, PenStyle::Solid});
            canvas.SetBrush({{255, 0, 0}});
            c.draw(canvas);
            canvas.SetPen({kBlack, 1, PenStyle::Transparent});
            canvas.SetBrush({{0, 0, 255}});
            canvas.DrawRectangle(50, 50, 5, 5);
        });
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 60; ++x) {
                const bool later = x >= 50 && x < 55 && y >= 50 && y < 55;
                const Colour expected = later ? Colour{0, 0, 255} : kWhite;
                ASSERT_EQ(PixelAt(image, x, y), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

// Tables of tiny cards, sides 0 to 20, in every style: smiles and frowns are
// 0 high below side 20, the mark's pen 0 wide below 10, the Classical frames
// negative. Every card must still be painted, the last ones included.
TEST(FacePixels, TinyCardTablesPaintEveryCard) {
    const auto cards = DeckCards(7, 5, 40);
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        for (int cell = 1; cell <= 23; ++cell) {
            const int w = 10 * cell;
            const int h = 4 * cell;
            const auto placed = LayOut(cards, w, h);
            const Image image = Render(w, h, kUnpainted, [&](cairo_t* cr) {
                for (const PlacedCard& p : placed) {
                    DrawCard(p.card, cr, style, p.x, p.y, p.s, p.selected);
                }
            });
            for (std::size_t i = 0; i < placed.size(); ++i) {
                const PlacedCard& p = placed[i];
                ASSERT_NE(PixelAt(image, p.x + p.s / 2, p.y + p.s / 2), kUnpainted)
                    << "style " << style << " side " << p.s << ": card " << i << " missing";
            }
        }
    }
}

// Unselected, a face paints nothing beyond its grey rim, from the smallest
// side the face cache keeps: the cache relies on it.
TEST(FacePixels, FacesPaintOnlyInsideTheirRim) {
    const Card cards[] = {Card(0, 0, 0, 0, 0, 0, 0), Card(4, 4, 4, 4, 4, 4, 4),
                          Card(1, 3, 2, 2, 2, 4, 4), Card(2, 4, 4, 3, 2, 1, 0),
                          Card(3, 2, 1, 1, 3, 3, 3), Card(0, 1, 3, 4, 1, 2, 1)};
    constexpr int kCorner = 6;
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        const int margin = FaceMargin(style);
        for (int s = FaceCache::kSmallestCachedSide; s <= 64; ++s) {
            for (const Card& card : cards) {
                const Image image = RenderCard(card, style, kCorner, kCorner, s, 0, kUnpainted);
                for (int y = 0; y < image.GetHeight(); ++y) {
                    for (int x = 0; x < image.GetWidth(); ++x) {
                        const bool inRim = x >= kCorner - margin && x < kCorner + s + margin &&
                                           y >= kCorner - margin && y < kCorner + s + margin;
                        if (!inRim) {
                            EXPECT_EQ(PixelAt(image, x, y), kUnpainted)
                                << "style " << style << " side " << s << " at " << x << "," << y;
                        } else {
                            EXPECT_NE(PixelAt(image, x, y), kUnpainted)
                                << "style " << style << " side " << s << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quarvelo::test
