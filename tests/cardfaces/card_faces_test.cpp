// The card faces' primitives, recorded: the worked examples of each style,
// what every attribute value changes, and the selection mark. No display.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo::test {
namespace {

// Draws cards onto a recording canvas and checks the recorded calls as plain data, so a face is
// tested without a screen. Record makes a fresh canvas for each picture, so the tests share no
// state. Calls() includes pen changes, while Draws() holds just what was drawn; most checks pick a
// draw by its index, which makes the painting order part of what is tested: rim first, card
// second, then the parts of the style. The last part goes further: Summarise condenses a face into
// one string per attribute, and AttributeTest compares those strings with an expected value and
// with the all-zero card.
constexpr Colour kOrange{255, 128, 0};
constexpr Colour kBlack{0, 0, 0};
constexpr Colour kGrey{128, 128, 128};
constexpr Colour kWhite{255, 255, 255};
// A value no card style has.
constexpr CardStyle kNoStyle = static_cast<CardStyle>(kCardStyleCount);

// The baseline the attribute tests compare against. With(a, 0) gives the same card for any
// attribute a.
Card AllZero() {
    return Card(0, 0, 0, 0, 0, 0, 0);
}

// The card with `attribute` at `value` and every other attribute 0.
Card With(int attribute, int value) {
    // The braces zero the array, so just the one attribute differs from AllZero. The index is not
    // checked: `attribute` must lie in 0 to kMaxAttributes - 1.
    std::array<int, kMaxAttributes> values{};
    values[attribute] = value;
    return Card(values);
}

// Draws one card with its top left corner at (x, y) and side `s`. `selected` defaults to 0, which
// leaves the selection mark out, so a test of a face sees the face alone. Callers that keep the
// result of a temporary canvas store it with plain `auto`, which copies it before the canvas goes
// away.
RecordingCanvas Record(const Card& card, CardStyle style, int x, int y, int s,
                       unsigned char selected = 0) {
    RecordingCanvas canvas;
    DrawCard(card, canvas, style, x, y, s, selected);
    return canvas;
}

// Sets the operation and its four numbers and leaves pen and brush at their defaults. Compare the
// result through ExpectGeometry; comparing whole calls would also compare those defaults with the
// real pen and brush.
Call Shape(Op op, int x, int y, int w, int h) {
    Call call;
    call.op = op;
    call.args = {x, y, w, h};
    return call;
}

// Compares what a drawing call drew, leaving its pen and brush aside.
void ExpectGeometry(const Call& actual, const Call& expected) {
    // A failure is reported at this line and not at the caller's, so the printed call is what
    // tells which draw was wrong.
    EXPECT_EQ(actual.op, expected.op) << ::testing::PrintToString(actual);
    EXPECT_EQ(actual.args, expected.args) << ::testing::PrintToString(actual);
}

// Uses the colour's stream operator, whose form is like "(240,0,0)". The expected strings of the
// attribute cases are written in that form, so changing the operator means changing those tables.
std::string Str(const Colour& c) {
    std::ostringstream out;
    out << c;
    return out.str();
}

// ---------------------------------------------------------------------------
// The selection mark and the dispatcher.

TEST(SelectionMark, BracketsAtSide100) {
    // kNoStyle draws no face, which leaves the mark's own calls alone on the canvas and lets them
    // be counted and indexed from 0.
    const RecordingCanvas canvas = Record(AllZero(), kNoStyle, 0, 0, 100, 1);
    const auto& calls = canvas.Calls();
    // Has to be an ASSERT: the checks below index calls 0 to 8 and must not run on a shorter list.
    ASSERT_EQ(calls.size(), 9u) << "the pen and eight lines, nothing else";
    EXPECT_EQ(calls[0].op, Op::SetPen);
    EXPECT_EQ(calls[0].pen, (Pen{kOrange, 10, PenStyle::Solid}));
    // Two lines per corner, the horizontal one first, each starting at the corner and running a
    // quarter of the side inwards: 100 / 4 = 25, so from 0 to 25 or from 100 back to 75. Here args
    // hold two end points, not a corner and a size.
    const std::array<std::array<int, 4>, 8> lines{{
        {0, 0, 25, 0},
        {0, 0, 0, 25},
        {100, 0, 75, 0},
        {100, 0, 100, 25},
        {0, 100, 25, 100},
        {0, 100, 0, 75},
        {100, 100, 75, 100},
        {100, 100, 100, 75},
    }};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The offset of 1 skips the SetPen call at index 0.
        EXPECT_EQ(calls[i + 1].op, Op::Line);
        EXPECT_EQ(calls[i + 1].args, lines[i]) << "line " << i;
    }
}

TEST(SelectionMark, UnknownStyleDrawsNothingButTheMark) {
    // One value below the range, the first one past its end, and one far beyond it.
    for (const CardStyle style :
         {static_cast<CardStyle>(-1), kNoStyle, static_cast<CardStyle>(99)}) {
        // Looks at Calls() and not Draws(), so even a pen change made for an unknown style would
        // fail the test.
        EXPECT_TRUE(Record(AllZero(), style, 5, 5, 100, 0).Calls().empty()) << style;
        EXPECT_EQ(Record(AllZero(), style, 5, 5, 100, 1).Calls().size(), 9u) << style;
    }
}

TEST(SelectionMark, SameOverEveryStyleAndDrawnLast) {
    const Card card(1, 2, 3, 4, 0, 1, 2);
    // The mark sets its own pen and no brush; the brush left by the face is
    // no part of it.
    const auto withoutBrush = [](std::vector<Call> calls) {
        // A recorded call carries the brush in force when it was made. After a face that is
        // whatever the face used last, and for the mark alone it is the initial one, so the
        // brushes are blanked before whole calls are compared. The vector is taken by value, so
        // this works on a copy.
        for (Call& call : calls) {
            call.brush = {};
        }
        return calls;
    };
    // The reference mark uses the same corner and side as the faces below. A side of 77 divides
    // evenly by neither 4 nor 10, so the rounding of the bracket lengths and of the pen width is
    // compared as well.
    const auto mark = withoutBrush(Record(card, kNoStyle, 30, 40, 77, 1).Calls());
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        const auto unselected = withoutBrush(Record(card, style, 30, 40, 77, 0).Calls());
        const auto selected = withoutBrush(Record(card, style, 30, 40, 77, 1).Calls());
        // With the sizes adding up, the two comparisons below cover the selected picture
        // completely: the face as its beginning, the mark as its end. It also keeps
        // `selected.end() - mark.size()` inside the vector, so it must stay an ASSERT.
        ASSERT_EQ(selected.size(), unselected.size() + mark.size()) << "style " << style;
        EXPECT_TRUE(std::equal(unselected.begin(), unselected.end(), selected.begin()));
        EXPECT_TRUE(std::equal(mark.begin(), mark.end(), selected.end() - mark.size()))
            << "style " << style;
    }
}

TEST(SelectionMark, PenWidthIsATenthOfTheSideTruncated) {
    // Integer division by ten with no lower limit: 19 gives 1, 20 gives 2, and a side below 10
    // gives a pen of width 0. Raising small widths to 1 would fail the first two entries.
    const std::map<int, int> widthBySide{{1, 0}, {9, 0}, {10, 1}, {19, 1}, {20, 2}, {105, 10}};
    for (const auto& [side, width] : widthBySide) {
        EXPECT_EQ(Record(AllZero(), kNoStyle, 0, 0, side, 1).Calls()[0].pen.width, width) << side;
    }
}

TEST(Sign, GivesTheSignAsAReal) {
    // The tiny negative value shows that no tolerance around zero is applied. EXPECT_EQ compares
    // with ==, under which -0.0 equals 0.0, so the last line accepts a zero of either sign.
    EXPECT_EQ(Sign(0.5), 1.0);
    EXPECT_EQ(Sign(-1e-300), -1.0);
    EXPECT_EQ(Sign(0.0), 0.0);
    EXPECT_EQ(Sign(-0.0), 0.0);
}

// Every style begins with its grey rim drawn without outline, then the card
// outlined in black.
TEST(Faces, BeginWithTheGreyRimThenTheCard) {
    // `margin` is how far the rim reaches beyond the card on each side, and `outlineWidth` is the
    // pen width of the card's own outline, both in pixels.
    struct Case {
        CardStyle style;
        int margin;
        int outlineWidth;
    };
    for (const Case c : {Case{CardStyle::Classical, 1, 2}, Case{CardStyle::Basic, 1, 1},
                         Case{CardStyle::Flowers, 2, 2}, Case{CardStyle::Faces, 1, 2}}) {
        const auto draws = Record(Card(4, 3, 2, 1, 0, 4, 3), c.style, 20, 30, 90).Draws();
        ASSERT_GE(draws.size(), 2u);
        // The rim is larger than the card by the margin at both ends. For Flowers, with margin 2,
        // a card at (20, 30) with side 90 has its rim at (18, 28) with side 94.
        ExpectGeometry(draws[0], Shape(Op::Rectangle, 20 - c.margin, 30 - c.margin,
                                       90 + 2 * c.margin, 90 + 2 * c.margin));
        EXPECT_EQ(draws[0].pen.style, PenStyle::Transparent) << "style " << c.style;
        EXPECT_EQ(draws[0].brush.colour, kGrey) << "style " << c.style;
        ExpectGeometry(draws[1], Shape(Op::Rectangle, 20, 30, 90, 90));
        EXPECT_EQ(draws[1].pen, (Pen{kBlack, c.outlineWidth, PenStyle::Solid}))
            << "style " << c.style;
        // Ties FaceMargin to the rim really drawn, so changing one without the other fails here.
        EXPECT_EQ(FaceMargin(c.style), c.margin);
    }
}

// A face is the same picture wherever its corner lies, even where the real
// sum of corner and offset rounds across an integer (0.35 * 180 is just
// below 63): the face cache blits one picture to every corner.
TEST(Faces, SamePictureAtEveryCorner) {
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        // At side 180 the real offset 0.35 * 180 truncates to 62 from corner 0. If the corner were
        // added before truncating, 1234 + 62.999... would round to 1297, which is an offset of 63,
        // and the part would shift by a pixel. The offset must therefore become an integer before
        // the corner is added.
        for (const int s : {180, 113, 1000}) {
            const Card card(static_cast<int>(style), 4, 3, 2, 1, 0, 4);
            const auto origin = Record(card, style, 0, 0, s, 1).Calls();
            for (const int corner : {7, 1234, 3333}) {
                // The vertical corner is one more than the horizontal one, so a mix-up of x and y
                // cannot cancel out.
                auto moved = Record(card, style, corner, corner + 1, s, 1).Calls();
                ASSERT_EQ(moved.size(), origin.size());
                for (Call& call : moved) {
                    // Moves the shifted picture back to the origin. A polygon keeps its place in
                    // `offset` and its points relative to that; a line has two absolute end
                    // points, so all four numbers move; the other shapes have a corner followed by
                    // a size, and the size must stay. Calls that draw nothing are left as they
                    // are.
                    if (call.op == Op::Polygon) {
                        call.offset.x -= corner;
                        call.offset.y -= corner + 1;
                    } else if (call.op == Op::Line) {
                        call.args[0] -= corner;
                        call.args[2] -= corner;
                        call.args[1] -= corner + 1;
                        call.args[3] -= corner + 1;
                    } else if (call.IsDrawing()) {
                        call.args[0] -= corner;
                        call.args[1] -= corner + 1;
                    }
                }
                // Compares whole calls, pens and brushes included, so the corner may influence
                // neither the order of the calls nor their colours.
                EXPECT_EQ(moved, origin)
                    << "style " << style << " side " << s << " corner " << corner;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Classical.

TEST(Classical, FrameLinesAndSymbolBoxAtSide100) {
    // Five frame lines, one oval.
    const auto draws = Record(Card(0, 1, 0, 0, 0, 0, 4), CardStyle::Classical, 0, 0, 100).Draws();
    // The rim, five frames and one symbol. Attribute 5 is 0, so no folded corners follow.
    ASSERT_EQ(draws.size(), 7u);
    for (int i = 0; i < 5; ++i) {
        // Each frame lies 3 pixels further in than the one before and is 6 pixels smaller. The
        // first is the card's own outline, with side 100; the last, at i = 4, starts at 12 and has
        // side 76.
        const int inset = 3 * i;
        ExpectGeometry(draws[1 + i],
                       Shape(Op::Rectangle, inset, inset, 100 - 2 * inset, 100 - 2 * inset));
        EXPECT_EQ(draws[1 + i].brush.colour, kWhite);
    }
    ExpectGeometry(draws[6], Shape(Op::Ellipse, 25, 25, 50, 50));
    EXPECT_EQ(draws[6].pen, (Pen{{240, 0, 0}, 10, PenStyle::Solid}));
    EXPECT_EQ(draws[6].brush.colour, kWhite);
}

TEST(Classical, AllZeroIsOneOpenRedArrowhead) {
    const auto draws = Record(AllZero(), CardStyle::Classical, 0, 0, 100).Draws();
    ASSERT_EQ(draws.size(), 3u) << "rim, one frame, one symbol, no folded corner";
    EXPECT_EQ(draws[2].op, Op::Polygon);
    EXPECT_EQ(draws[2].offset, (Point{25, 25}));
    // The points are relative to the offset (25, 25), so the tip {50, 25} lies at (75, 50) on the
    // card. The fourth point is the notch that makes a triangle into an arrowhead.
    EXPECT_EQ(draws[2].points, (std::vector<Point>{{0, 0}, {50, 25}, {0, 50}, {12, 25}}));
    EXPECT_EQ(draws[2].pen.colour, (Colour{240, 0, 0}));
    EXPECT_EQ(draws[2].brush.colour, kWhite);
}

TEST(Classical, FoldedCornersCutTheCornerThenFoldAFlap) {
    const auto draws = Record(With(5, 4), CardStyle::Classical, 0, 0, 100).Draws();
    // Three draws of the plain card, then two for each of the four corners.
    ASSERT_EQ(draws.size(), 3u + 8u);
    // `cut` paints the corner away in the rim's grey, and `flap` is the folded piece laid over it.
    // The cut reaches from -1 to 100 because the rim does: with margin 1 it starts at -1 and is
    // 102 pixels wide, so its last pixel is 100. The fold takes a fifth of the side, 20 pixels.
    struct Corner {
        std::vector<Point> cut;
        std::vector<Point> flap;
    };
    const std::array<Corner, 4> corners{{
        {{{-1, -1}, {20, -1}, {-1, 20}}, {{20, 20}, {20, 0}, {0, 20}}},
        {{{100, -1}, {80, -1}, {100, 20}}, {{80, 20}, {80, 0}, {100, 20}}},
        {{{-1, 100}, {20, 100}, {-1, 80}}, {{20, 80}, {20, 100}, {0, 80}}},
        {{{100, 100}, {80, 100}, {100, 80}}, {{80, 80}, {80, 100}, {100, 80}}},
    }};
    for (int j = 0; j < 4; ++j) {
        // Each corner has its cut directly before its flap: corner 0 at draws 3 and 4, corner 3 at
        // draws 9 and 10. In the opposite order the cut would paint over part of the flap's
        // outline.
        const Call& cut = draws[3 + 2 * j];
        const Call& flap = draws[4 + 2 * j];
        EXPECT_EQ(cut.points, corners[j].cut) << "corner " << j;
        EXPECT_EQ(cut.pen.style, PenStyle::Transparent);
        EXPECT_EQ(flap.points, corners[j].flap) << "corner " << j;
        EXPECT_EQ(flap.pen, (Pen{kBlack, 2, PenStyle::Solid}));
        EXPECT_EQ(cut.brush.colour, kGrey);
        EXPECT_EQ(flap.brush.colour, kGrey);
    }
}

TEST(Classical, FillIsTheHueAtTheFillLevel) {
    struct Case {
        int hue;
        int fill;
        Colour colour;
    };
    // Fill 1 is a light tint, fill 2 the hue itself and fill 3 a darker shade; for hue 0 the
    // red-only colours go through 128, 240 and 160. In these rows fill 0 is white, and fill 4 is
    // black for both hue 0 and hue 4.
    const Case cases[] = {
        {0, 0, {255, 255, 255}}, {0, 1, {255, 128, 128}}, {0, 2, {240, 0, 0}},
        {0, 3, {160, 0, 0}},     {0, 4, {0, 0, 0}},       {1, 1, {128, 128, 255}},
        {1, 2, {0, 0, 240}},     {1, 3, {0, 0, 160}},     {2, 1, {255, 255, 128}},
        {2, 2, {240, 240, 0}},   {3, 1, {128, 255, 128}}, {3, 3, {0, 160, 0}},
        {4, 1, {255, 128, 255}}, {4, 2, {240, 0, 240}},   {4, 4, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto draws =
            Record(Card(c.hue, 0, c.fill, 0, 0, 0, 0), CardStyle::Classical, 0, 0, 100).Draws();
        // The symbol is the last draw just because attribute 5 is 0 here; folded corners would
        // come after it.
        EXPECT_EQ(draws.back().brush.colour, c.colour) << "hue " << c.hue << " fill " << c.fill;
    }
}

// ---------------------------------------------------------------------------
// Basic.

TEST(Basic, SevenSquaresAtSide1000) {
    const Card card(0, 1, 2, 3, 4, 0, 1);
    const auto draws = Record(card, CardStyle::Basic, 0, 0, 1000).Draws();
    ASSERT_EQ(draws.size(), 9u);
    // Rows of two, three and two squares, each 300 wide with gaps of 25. The middle row fills the
    // card: 25, 350, 675. An outer row is 625 wide and centred, so it starts at (1000 - 625) / 2 =
    // 187.5, truncated to 187, and its second square starts at 512.5, truncated to 512.
    const std::array<Point, 7> corners{
        {{187, 25}, {512, 25}, {25, 350}, {350, 350}, {675, 350}, {187, 675}, {512, 675}}};
    for (int i = 0; i < 7; ++i) {
        ExpectGeometry(draws[2 + i], Shape(Op::Rectangle, corners[i].x, corners[i].y, 300, 300));
        EXPECT_EQ(draws[2 + i].pen, (Pen{kBlack, 1, PenStyle::Solid}));
    }
    EXPECT_EQ(draws[1].brush.colour, kWhite) << "the card";
}

// ---------------------------------------------------------------------------
// Flowers.

struct Head {
    double cx, cy;  // centre, from the heart
    int heartWidth;
    std::vector<Call> petals;
};

// Reads the flower's head back out of the recorded picture. The heart is the last draw, and its
// centre is its box corner plus half its size, halved as a real so that odd sizes keep their half
// pixel. Petals are the unbroken run of outlined ellipses from index 6; the rays drawn after them
// end the run, which keeps the heart, an ellipse too, from being counted.
Head FlowerHead(const Card& card, int s) {
    const auto draws = Record(card, CardStyle::Flowers, 0, 0, s).Draws();
    Head head;
    const Call& heart = draws.back();
    head.cx = heart.args[0] + heart.args[2] / 2.0;
    head.cy = heart.args[1] + heart.args[3] / 2.0;
    head.heartWidth = heart.args[2];
    // Rim, ground, sky, two leaves, stem; then the petals.
    for (std::size_t i = 6;
         i < draws.size() && draws[i].op == Op::Ellipse && draws[i].pen.style == PenStyle::Solid;
         ++i) {
        head.petals.push_back(draws[i]);
    }
    return head;
}

TEST(Flowers, PetalRadiusAndDistanceByPetalCount) {
    // Two conditions give the numbers. Radius and distance add up to 0.25, so the head has the
    // same reach for each petal count, and neighbouring petals touch, so radius = distance *
    // sin(180° / petals). For six petals the sine is 0.5, which gives 0.1667 and 0.0833.
    struct Case {
        int petals;
        double radius, distance;  // in units of the side
    };
    // At this side one pixel is 0.00001 of the side, so truncation to whole pixels stays well
    // within the tolerance of 1e-4.
    constexpr int s = 100000;
    for (const Case c : {Case{3, 0.1160, 0.1340}, Case{4, 0.1036, 0.1464}, Case{5, 0.0925, 0.1575},
                         Case{6, 0.0833, 0.1667}, Case{7, 0.0756, 0.1744}}) {
        // Attribute 2 counts from three petals: value 0 draws 3 and value 4 draws 7.
        const Head head = FlowerHead(With(2, c.petals - 3), s);
        ASSERT_EQ(static_cast<int>(head.petals.size()), c.petals);
        EXPECT_NEAR(head.cx, 0.5 * s, 1);
        EXPECT_NEAR(head.cy, 0.3 * s, 1);
        for (const Call& petal : head.petals) {
            EXPECT_NEAR(petal.args[2] / 2.0 / s, c.radius, 1e-4) << c.petals << " petals";
            EXPECT_EQ(petal.args[2], petal.args[3]) << "an upright head has round petals";
            const double px = petal.args[0] + petal.args[2] / 2.0;
            const double py = petal.args[1] + petal.args[3] / 2.0;
            EXPECT_NEAR(std::hypot(px - head.cx, py - head.cy) / s, c.distance, 1e-4)
                << c.petals << " petals";
        }
        // With an odd count one petal points straight up.
        const bool oneUp = std::any_of(head.petals.begin(), head.petals.end(), [&](const Call& p) {
            // Smaller y is higher up. A petal counts as pointing up if its centre is within a
            // pixel of the head's middle line and its top edge is more than a tenth of the side
            // above the centre; one that really points up reaches a quarter of the side.
            return std::abs(p.args[0] + p.args[2] / 2.0 - head.cx) < 1 &&
                   p.args[1] < head.cy - 0.1 * s;
        });
        // Checks both ways: an even count must have no petal straight up.
        EXPECT_EQ(oneUp, c.petals % 2 == 1) << c.petals << " petals";
    }
}

TEST(Flowers, TurnedHeadMovesSidewaysAndNarrows) {
    // The rows correspond to turns of 0, 30, 60, -60 and -30 degrees for tilts 0 to 4, so the left
    // turns come with the steeper one first. At 60 degrees the shift is 0.25 * 0.866 = 0.2165 and
    // the width is cos 60° = 0.5.
    struct Case {
        int tilt;
        double shift;  // of the head's centre, in units of the side
        double width;  // of the heart relative to an upright head
    };
    constexpr int s = 100000;
    for (const Case c : {Case{0, 0, 1}, Case{1, 0.125, 0.866}, Case{2, 0.2165, 0.5},
                         Case{3, -0.2165, 0.5}, Case{4, -0.125, 0.866}}) {
        const Head head = FlowerHead(With(3, c.tilt), s);
        EXPECT_NEAR((head.cx - 0.5 * s) / s, c.shift, 1e-4) << "tilt " << c.tilt;
        // An upright heart is 0.15 of the side wide, 15000 pixels here; at tilt 2 it should
        // measure about 7500.
        EXPECT_NEAR(head.heartWidth / (0.15 * s), c.width, 1e-4) << "tilt " << c.tilt;
        for (const Call& petal : head.petals) {
            // Turning narrows a petal but leaves its height alone, so width over height gives the
            // same factor as the heart. The tolerance is wider because both lengths are truncated
            // and the petals are smaller than the side they are measured against elsewhere.
            EXPECT_NEAR(petal.args[2] / static_cast<double>(petal.args[3]), c.width, 1e-3);
        }
    }
}

TEST(Flowers, StemEndsInAPointOrAVerticalEdgeAtTheHeadCentre) {
    const auto stemOf = [](int tilt) {
        // Index 5 is the stem: the rim, ground, sky and two leaves come before it. The lambda
        // returns a copy of the call, so the temporary canvas may go.
        return Record(With(3, tilt), CardStyle::Flowers, 0, 0, 1000).Draws()[5];
    };
    const Call upright = stemOf(0);
    ASSERT_EQ(upright.op, Op::Polygon);
    // The outline runs from the foot up the right side and down the left. Points 4 and 5 are the
    // ends of the edge at the head; for an upright flower they coincide at (500, 300), the head's
    // centre, and the stem ends in a point.
    EXPECT_EQ(upright.points, (std::vector<Point>{{450, 900},
                                                  {550, 900},
                                                  {530, 850},
                                                  {520, 400},
                                                  {500, 300},
                                                  {500, 300},
                                                  {480, 400},
                                                  {470, 850}}));
    EXPECT_EQ(upright.brush.colour, (Colour{0, 128, 0}));
    // Turned right by 60 degrees: centre x 716.5, the edge 2·rh = 150 long,
    // its lower end first; turned left, its upper end first.
    const Call right = stemOf(2);
    EXPECT_EQ(right.points[4], (Point{716, 375}));
    EXPECT_EQ(right.points[5], (Point{716, 225}));
    // The mirror case: 500 - 216.5 = 283.5, truncated to 283. The edge is again 75 above and 75
    // below y = 300, with its ends swapped.
    const Call left = stemOf(3);
    EXPECT_EQ(left.points[4], (Point{283, 225}));
    EXPECT_EQ(left.points[5], (Point{283, 375}));
}

TEST(Flowers, LeavesAreMirrorImagesInBoxesMeetingAtTheMiddle) {
    for (int shape = 0; shape < 5; ++shape) {
        const auto draws = Record(With(4, shape), CardStyle::Flowers, 0, 0, 1000).Draws();
        const Call& left = draws[3];
        const Call& right = draws[4];
        ASSERT_EQ(left.op, right.op);
        // An ellipse has no points to mirror and looks the same either way, so it is enough that
        // the two boxes, 100 to 500 and 500 to 900, meet at the stem.
        if (left.op == Op::Ellipse) {
            EXPECT_EQ(left.args, (std::array<int, 4>{100, 500, 400, 400}));
            EXPECT_EQ(right.args, (std::array<int, 4>{500, 500, 400, 400}));
            continue;
        }
        EXPECT_EQ(left.offset, (Point{100, 500}));
        EXPECT_EQ(right.offset, (Point{500, 500}));
        ASSERT_EQ(left.points.size(), right.points.size());
        for (std::size_t i = 0; i < left.points.size(); ++i) {
            // Points are relative to a box 400 wide, so mirroring maps x to 400 - x: 0 on the
            // right leaf, next to the stem, becomes 400 on the left one, also next to the stem.
            EXPECT_EQ(left.points[i].x, 400 - right.points[i].x) << "shape " << shape;
            EXPECT_EQ(left.points[i].y, right.points[i].y) << "shape " << shape;
        }
        // Every leaf starts at the box corner next to the stem.
        EXPECT_EQ(right.points[0].x, 0);
    }
    // The blade reaches a full box height above its box.
    const auto blade = Record(With(4, 2), CardStyle::Flowers, 0, 0, 1000).Draws()[4];
    // Negative y lies above the box. With the box's top at 500, these points are at heights 300
    // and 100 on the card, so the box does not bound the leaf.
    EXPECT_EQ(blade.points[1], (Point{200, -200}));
    EXPECT_EQ(blade.points[2], (Point{400, -400}));
}

// ---------------------------------------------------------------------------
// Faces.

TEST(FacesStyle, ShirtAndTeethAtSide1000) {
    const auto draws = Record(With(0, 4), CardStyle::Faces, 0, 0, 1000).Draws();
    const Call& shirt = draws[2];
    // Coordinates stop at 999, the last pixel inside a side of 1000, so the shirt does not run
    // over the card's edge.
    EXPECT_EQ(shirt.points,
              (std::vector<Point>{{0, 999}, {999, 999}, {999, 900}, {500, 700}, {0, 900}}));
    EXPECT_EQ(shirt.offset, (Point{0, 0}));
    ExpectGeometry(draws[3], Shape(Op::Ellipse, 250, 150, 500, 700));  // the head
    ExpectGeometry(draws[4], Shape(Op::Rectangle, 375, 625, 250, 100));
    EXPECT_EQ(draws[4].brush.colour, (Colour{240, 250, 255})) << "teeth in the background";
    // One line across the middle of the teeth, then four downwards, 50 pixels apart, which divide
    // the width of 250 into five. The lines stop 2 pixels short of the box's far edges: 623
    // instead of 625 and 723 instead of 725.
    const std::array<std::array<int, 4>, 5> lines{{
        {375, 675, 623, 675},
        {425, 625, 425, 723},
        {475, 625, 475, 723},
        {525, 625, 525, 723},
        {575, 625, 575, 723},
    }};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(draws[5 + i].op, Op::Line);
        EXPECT_EQ(draws[5 + i].args, lines[i]);
    }
}

TEST(FacesStyle, BandHairIsTwoPolygonsTheSecondTheBeard) {
    for (int hair = 0; hair < 5; ++hair) {
        const auto draws = Record(With(2, hair), CardStyle::Faces, 0, 0, 1000).Draws();
        // Hair value 2 is the one with a second polygon. The loop reads from the end of the list,
        // since the hair is drawn last.
        const std::size_t polygons = hair == 2 ? 2 : 1;
        for (std::size_t i = 0; i < polygons; ++i) {
            const Call& polygon = draws[draws.size() - 1 - i];
            EXPECT_EQ(polygon.op, Op::Polygon) << "hair " << hair;
            EXPECT_EQ(polygon.brush.colour, (Colour{128, 32, 0}));
        }
        // The draw before the expected polygons must be something else, so an extra hair polygon
        // would be noticed as well as a missing one.
        EXPECT_EQ(draws[draws.size() - 1 - polygons].op, Op::Ellipse) << "an iris before";
    }
    const auto band = Record(With(2, 2), CardStyle::Faces, 0, 0, 1000).Draws();
    EXPECT_EQ(band.back().points,
              (std::vector<Point>{{430, 790}, {560, 790}, {580, 850}, {500, 880}, {410, 850}}));
    EXPECT_EQ(band[band.size() - 2].points.size(), 12u);
}

TEST(FacesStyle, BackgroundAlsoFillsEyeWhitesAndTeeth) {
    const auto draws = Record(Card(4, 0, 0, 0, 0, 0, 3), CardStyle::Faces, 0, 0, 1000).Draws();
    const Colour grey{220, 220, 220};
    EXPECT_EQ(draws[1].brush.colour, grey);
    EXPECT_EQ(draws[4].brush.colour, grey) << "teeth";
    // Eye whites, then irises, then the hair.
    EXPECT_EQ(draws[draws.size() - 5].brush.colour, grey);
    EXPECT_EQ(draws[draws.size() - 4].brush.colour, grey);
}

// ---------------------------------------------------------------------------
// What each attribute value changes, style by style: a summary of the
// recorded face per attribute. Each case checks its attribute's summary and
// that every other attribute's summary stays that of the all-zero card.

using Summary = std::array<std::string, kMaxAttributes>;

// Adds the number of points to a polygon, since several symbols, leaves and hairstyles are
// polygons and the operation's name alone would not tell them apart.
std::string Kind(const Call& call) {
    if (call.op == Op::Polygon) {
        return "polygon/" + std::to_string(call.points.size());
    }
    return OpName(call.op);
}

// Sorts the draws by pen and operation instead of by index, because the numbers of frames, symbols
// and folds all vary with the card.
Summary ClassicalSummary(const std::vector<Call>& draws) {
    // At s = 100 the symbols are the only things drawn with a 10-pixel pen.
    std::string positions;
    int symbols = 0;
    int frames = 0;
    int folds = 0;
    Summary summary;
    for (const Call& call : draws) {
        // This test must come first: a polygon symbol also has a solid pen and would otherwise be
        // counted as a fold. The colours and the kind are overwritten by each symbol, so the
        // summary keeps those of the last, while the count and positions cover them all.
        if (call.pen.width == 10) {
            ++symbols;
            summary[0] = Str(call.pen.colour);
            summary[1] = Kind(call);
            summary[2] = Str(call.brush.colour);
            const Point at =
                call.op == Op::Polygon ? call.offset : Point{call.args[0], call.args[1]};
            positions += " " + std::to_string(at.x) + "," + std::to_string(at.y);
        } else if (call.op == Op::Rectangle && call.pen.style == PenStyle::Solid) {
            ++frames;
            summary[4] = Str(call.brush.colour);
        } else if (call.op == Op::Polygon && call.pen.style == PenStyle::Solid) {
            ++folds;
        }
    }
    summary[3] = std::to_string(symbols) + " at" + positions;
    summary[5] = std::to_string(folds) + " folded";
    summary[6] = std::to_string(frames) + " frames";
    return summary;
}

Summary BasicSummary(const std::vector<Call>& draws) {
    Summary summary;
    for (int i = 0; i < kMaxAttributes; ++i) {
        // The squares follow the rim and the card, so attribute i is at draw 2 + i. at() throws if
        // a square is missing, which fails the test instead of reading past the end.
        summary[i] = Str(draws.at(2 + i).brush.colour);
    }
    return summary;
}

Summary FlowerSummary(const std::vector<Call>& draws) {
    Summary summary;
    const Call& heart = draws.back();
    summary[0] = Str(heart.brush.colour);
    int petals = 0;
    int rays = 0;
    for (std::size_t i = 6; i < draws.size(); ++i) {
        // The last condition holds just while each draw since index 6 has been a petal. With three
        // petals at 6, 7 and 8 the count stays 3; from index 10 on it no longer equals i - 6, so
        // the heart at the end is not taken for a petal.
        if (draws[i].op == Op::Ellipse && draws[i].pen.style == PenStyle::Solid &&
            petals == static_cast<int>(i) - 6) {
            ++petals;
            summary[1] = Str(draws[i].brush.colour);
        }
        rays += draws[i].op == Op::Line ? 1 : 0;
    }
    summary[2] = std::to_string(petals) + " petals " + std::to_string(rays) + " rays";
    // Left edge and width together show both effects of a turned head, its sideways move and its
    // narrowing.
    summary[3] = "heart " + std::to_string(heart.args[0]) + "+" + std::to_string(heart.args[2]);
    summary[4] = Kind(draws[3]) + " " + Kind(draws[4]);
    summary[5] = Str(draws[1].brush.colour);
    summary[6] = Str(draws[2].brush.colour);
    return summary;
}

Summary FaceSummary(const std::vector<Call>& draws) {
    Summary summary;
    // Rim, background, shirt, head, the mouth, two eye whites, two irises,
    // one or two hair polygons.
    const std::size_t hair = draws[draws.size() - 2].op == Op::Polygon ? 2 : 1;
    // Index of the first eye white, found from the end because the mouth takes one to six draws.
    // With teeth there are 4 + 6 + 4 + 1 = 15 draws, so the eyes start at 15 - 1 - 4 = 10 and the
    // mouth is at 4 to 9.
    const std::size_t eyes = draws.size() - hair - 4;
    for (std::size_t i = 4; i < eyes; ++i) {
        summary[0] += Kind(draws[i]);
        if (draws[i].op == Op::Arc) {
            // An open mouth arc is filled with the head's own brush. Writing "skin" in place of
            // the colour keeps the mouth's summary the same when attribute 5 changes the skin,
            // which the check of the other attributes relies on.
            const bool onSkin = draws[i].brush == draws[3].brush;
            summary[0] += " " + std::to_string(int(draws[i].start)) + ".." +
                          std::to_string(int(draws[i].end)) + " on " +
                          (onSkin ? "skin" : Str(draws[i].brush.colour));
        }
        summary[0] += "; ";
    }
    summary[1] = Str(draws.back().brush.colour);
    for (std::size_t i = eyes + 4; i < draws.size(); ++i) {
        summary[2] += Kind(draws[i]) + " ";
    }
    summary[3] = Str(draws[eyes + 2].brush.colour) + " " + Str(draws[eyes + 3].brush.colour);
    summary[4] = Str(draws[2].brush.colour);
    summary[5] = Str(draws[3].brush.colour);
    // The eye whites are summarised with the background because they take its colour; both change
    // with attribute 6.
    summary[6] = Str(draws[1].brush.colour) + " eyes " + Str(draws[eyes].brush.colour) + " " +
                 Str(draws[eyes + 1].brush.colour);
    return summary;
}

// One row of the tables below: with `attribute` at `value` and the rest 0, that attribute's
// summary must read `expected`. Comparing it with a std::string compares the text, not the
// pointer.
struct AttributeCase {
    CardStyle style;
    int attribute;
    int value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AttributeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const AttributeCase& c, std::ostream* out) {
    *out << "style " << c.style << " attribute " << c.attribute << " value " << c.value;
}

// Draws the card and hands it to the summary written for its style; each summary relies on its own
// style's order of draws or pens.
Summary Summarise(CardStyle style, const Card& card) {
    // The sides belong to the expected strings. Classical symbols are recognised by the 10-pixel
    // pen they have at side 100, and the heart positions of Flowers are given for side 1000.
    const int s = style == CardStyle::Flowers ? 1000 : 100;
    const auto draws = Record(card, style, 0, 0, s).Draws();
    switch (style) {
        case CardStyle::Classical:
            return ClassicalSummary(draws);
        case CardStyle::Basic:
            return BasicSummary(draws);
        case CardStyle::Flowers:
            return FlowerSummary(draws);
        // Any style not named above is read as a face, by fixed places in the list. A new style
        // needs a summary and a case of its own.
        default:
            return FaceSummary(draws);
    }
}

class AttributeTest : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeTest, ChangesOnlyWhatItShows) {
    const AttributeCase& c = GetParam();
    const Summary summary = Summarise(c.style, With(c.attribute, c.value));
    // Rebuilt for the same style in each case. For a row with value 0 the two cards are equal, so
    // the expected string is then the one check that can fail.
    const Summary plain = Summarise(c.style, AllZero());
    EXPECT_EQ(summary[c.attribute], c.expected);
    for (int other = 0; other < kMaxAttributes; ++other) {
        if (other != c.attribute) {
            EXPECT_EQ(summary[other], plain[other]) << "attribute " << other << " changed too";
        }
    }
}

// Attribute 3 draws value + 1 symbols, attribute 6 value + 1 frames, and attribute 5 folds as many
// corners as its value. The hue rows leave the fill summary unchanged because the base card has
// fill 0, which is white for each hue; on a filled base card both would change together.
INSTANTIATE_TEST_SUITE_P(
    Classical, AttributeTest,
    ::testing::Values(AttributeCase{CardStyle::Classical, 0, 0, "(240,0,0)"},
                      AttributeCase{CardStyle::Classical, 0, 1, "(0,0,240)"},
                      AttributeCase{CardStyle::Classical, 0, 2, "(240,240,0)"},
                      AttributeCase{CardStyle::Classical, 0, 3, "(0,240,0)"},
                      AttributeCase{CardStyle::Classical, 0, 4, "(240,0,240)"},
                      AttributeCase{CardStyle::Classical, 1, 0, "polygon/4"},
                      AttributeCase{CardStyle::Classical, 1, 1, "Ellipse"},
                      AttributeCase{CardStyle::Classical, 1, 2, "polygon/6"},
                      AttributeCase{CardStyle::Classical, 1, 3, "polygon/3"},
                      AttributeCase{CardStyle::Classical, 1, 4, "polygon/12"},
                      AttributeCase{CardStyle::Classical, 2, 0, "(255,255,255)"},
                      AttributeCase{CardStyle::Classical, 2, 1, "(255,128,128)"},
                      AttributeCase{CardStyle::Classical, 2, 2, "(240,0,0)"},
                      AttributeCase{CardStyle::Classical, 2, 3, "(160,0,0)"},
                      AttributeCase{CardStyle::Classical, 2, 4, "(0,0,0)"},
                      AttributeCase{CardStyle::Classical, 3, 0, "1 at 25,25"},
                      AttributeCase{CardStyle::Classical, 3, 1, "2 at 10,10 40,40"},
                      AttributeCase{CardStyle::Classical, 3, 2, "3 at 10,10 40,10 25,40"},
                      AttributeCase{CardStyle::Classical, 3, 3, "4 at 10,10 40,10 10,40 40,40"},
                      AttributeCase{CardStyle::Classical, 3, 4,
                                    "5 at 10,35 18,10 25,40 32,10 40,35"},
                      AttributeCase{CardStyle::Classical, 4, 0, "(255,255,255)"},
                      AttributeCase{CardStyle::Classical, 4, 1, "(196,255,255)"},
                      AttributeCase{CardStyle::Classical, 4, 2, "(255,255,196)"},
                      AttributeCase{CardStyle::Classical, 4, 3, "(196,255,196)"},
                      AttributeCase{CardStyle::Classical, 4, 4, "(255,196,255)"},
                      AttributeCase{CardStyle::Classical, 5, 0, "0 folded"},
                      AttributeCase{CardStyle::Classical, 5, 1, "1 folded"},
                      AttributeCase{CardStyle::Classical, 5, 2, "2 folded"},
                      AttributeCase{CardStyle::Classical, 5, 3, "3 folded"},
                      AttributeCase{CardStyle::Classical, 5, 4, "4 folded"},
                      AttributeCase{CardStyle::Classical, 6, 0, "1 frames"},
                      AttributeCase{CardStyle::Classical, 6, 1, "2 frames"},
                      AttributeCase{CardStyle::Classical, 6, 2, "3 frames"},
                      AttributeCase{CardStyle::Classical, 6, 3, "4 frames"},
                      AttributeCase{CardStyle::Classical, 6, 4, "5 frames"}));

// Square i shows attribute i, whatever the others.
std::vector<AttributeCase> BasicCases() {
    // Indexed by value, and the same for each of the seven squares, which gives 35 cases. String
    // literals live as long as the program, so the cases may keep these pointers after the
    // function returns.
    const char* colours[] = {"(196,0,0)", "(0,0,196)", "(196,196,0)", "(0,196,0)", "(196,0,196)"};
    std::vector<AttributeCase> cases;
    for (int attribute = 0; attribute < kMaxAttributes; ++attribute) {
        for (int value = 0; value < 5; ++value) {
            cases.push_back({CardStyle::Basic, attribute, value, colours[value]});
        }
    }
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Basic, AttributeTest, ::testing::ValuesIn(BasicCases()));

INSTANTIATE_TEST_SUITE_P(
    Flowers, AttributeTest,
    ::testing::Values(AttributeCase{CardStyle::Flowers, 0, 0, "(255,255,0)"},
                      AttributeCase{CardStyle::Flowers, 0, 1, "(255,128,0)"},
                      AttributeCase{CardStyle::Flowers, 0, 2, "(128,64,0)"},
                      AttributeCase{CardStyle::Flowers, 0, 3, "(0,128,64)"},
                      AttributeCase{CardStyle::Flowers, 0, 4, "(196,0,0)"},
                      AttributeCase{CardStyle::Flowers, 1, 0, "(255,255,255)"},
                      AttributeCase{CardStyle::Flowers, 1, 1, "(255,128,128)"},
                      AttributeCase{CardStyle::Flowers, 1, 2, "(0,128,255)"},
                      AttributeCase{CardStyle::Flowers, 1, 3, "(255,255,128)"},
                      AttributeCase{CardStyle::Flowers, 1, 4, "(255,128,255)"},
                      AttributeCase{CardStyle::Flowers, 2, 0, "3 petals 3 rays"},
                      AttributeCase{CardStyle::Flowers, 2, 1, "4 petals 4 rays"},
                      AttributeCase{CardStyle::Flowers, 2, 2, "5 petals 5 rays"},
                      AttributeCase{CardStyle::Flowers, 2, 3, "6 petals 6 rays"},
                      AttributeCase{CardStyle::Flowers, 2, 4, "7 petals 7 rays"},
                      // Heart left edge and width at s = 1000: the head's centre moves by
                      // 0.25·s·sin θ and its width shrinks by cos θ.
                      AttributeCase{CardStyle::Flowers, 3, 0, "heart 425+150"},
                      AttributeCase{CardStyle::Flowers, 3, 1, "heart 560+129"},
                      AttributeCase{CardStyle::Flowers, 3, 2, "heart 679+75"},
                      AttributeCase{CardStyle::Flowers, 3, 3, "heart 245+75"},
                      AttributeCase{CardStyle::Flowers, 3, 4, "heart 310+129"},
                      AttributeCase{CardStyle::Flowers, 4, 0, "polygon/7 polygon/7"},
                      AttributeCase{CardStyle::Flowers, 4, 1, "Ellipse Ellipse"},
                      AttributeCase{CardStyle::Flowers, 4, 2, "polygon/5 polygon/5"},
                      AttributeCase{CardStyle::Flowers, 4, 3, "polygon/7 polygon/7"},
                      AttributeCase{CardStyle::Flowers, 4, 4, "polygon/12 polygon/12"},
                      AttributeCase{CardStyle::Flowers, 5, 0, "(0,255,0)"},
                      AttributeCase{CardStyle::Flowers, 5, 1, "(255,255,0)"},
                      AttributeCase{CardStyle::Flowers, 5, 2, "(255,128,0)"},
                      AttributeCase{CardStyle::Flowers, 5, 3, "(255,191,0)"},
                      AttributeCase{CardStyle::Flowers, 5, 4, "(191,255,0)"},
                      AttributeCase{CardStyle::Flowers, 6, 0, "(0,223,255)"},
                      AttributeCase{CardStyle::Flowers, 6, 1, "(0,0,255)"},
                      AttributeCase{CardStyle::Flowers, 6, 2, "(191,0,255)"},
                      AttributeCase{CardStyle::Flowers, 6, 3, "(128,0,255)"},
                      AttributeCase{CardStyle::Flowers, 6, 4, "(0,159,255)"}));

// The blank or "; " at the end of the mouth and hair strings belongs to them, since FaceSummary
// adds it after each piece. Mouth 2 is the one arc not filled with skin, so its own colour is
// spelled out.
INSTANTIATE_TEST_SUITE_P(
    Faces, AttributeTest,
    ::testing::Values(
        AttributeCase{CardStyle::Faces, 0, 0, "Arc 180..360 on skin; "},
        AttributeCase{CardStyle::Faces, 0, 1, "Ellipse; "},
        AttributeCase{CardStyle::Faces, 0, 2, "Arc 180..360 on (240,0,32); Line; "},
        AttributeCase{CardStyle::Faces, 0, 3, "Arc 0..180 on skin; "},
        AttributeCase{CardStyle::Faces, 0, 4, "Rectangle; Line; Line; Line; Line; Line; "},
        AttributeCase{CardStyle::Faces, 1, 0, "(128,32,0)"},
        AttributeCase{CardStyle::Faces, 1, 1, "(192,192,64)"},
        AttributeCase{CardStyle::Faces, 1, 2, "(192,0,0)"},
        AttributeCase{CardStyle::Faces, 1, 3, "(0,0,0)"},
        AttributeCase{CardStyle::Faces, 1, 4, "(192,192,192)"},
        AttributeCase{CardStyle::Faces, 2, 0, "polygon/8 "},
        AttributeCase{CardStyle::Faces, 2, 1, "polygon/16 "},
        AttributeCase{CardStyle::Faces, 2, 2, "polygon/12 polygon/5 "},
        AttributeCase{CardStyle::Faces, 2, 3, "polygon/20 "},
        AttributeCase{CardStyle::Faces, 2, 4, "polygon/19 "},
        AttributeCase{CardStyle::Faces, 3, 0, "(128,128,255) (128,128,255)"},
        AttributeCase{CardStyle::Faces, 3, 1, "(128,255,128) (128,255,128)"},
        AttributeCase{CardStyle::Faces, 3, 2, "(128,255,255) (128,255,255)"},
        AttributeCase{CardStyle::Faces, 3, 3, "(255,170,85) (255,170,85)"},
        AttributeCase{CardStyle::Faces, 3, 4, "(255,128,130) (255,128,130)"},
        AttributeCase{CardStyle::Faces, 4, 0, "(0,128,64)"},
        AttributeCase{CardStyle::Faces, 4, 1, "(196,0,0)"},
        AttributeCase{CardStyle::Faces, 4, 2, "(64,0,128)"},
        AttributeCase{CardStyle::Faces, 4, 3, "(128,64,64)"},
        AttributeCase{CardStyle::Faces, 4, 4, "(128,128,0)"},
        AttributeCase{CardStyle::Faces, 5, 0, "(208,166,108)"},
        AttributeCase{CardStyle::Faces, 5, 1, "(208,166,168)"},
        AttributeCase{CardStyle::Faces, 5, 2, "(245,222,235)"},
        AttributeCase{CardStyle::Faces, 5, 3, "(187,94,32)"},
        AttributeCase{CardStyle::Faces, 5, 4, "(120,136,143)"},
        AttributeCase{CardStyle::Faces, 6, 0, "(240,250,255) eyes (240,250,255) (240,250,255)"},
        AttributeCase{CardStyle::Faces, 6, 1, "(255,230,230) eyes (255,230,230) (255,230,230)"},
        AttributeCase{CardStyle::Faces, 6, 2, "(240,230,255) eyes (240,230,255) (240,230,255)"},
        AttributeCase{CardStyle::Faces, 6, 3, "(220,220,220) eyes (220,220,220) (220,220,220)"},
        AttributeCase{CardStyle::Faces, 6, 4, "(240,255,230) eyes (240,255,230) (240,255,230)"}));

// Values a deck never deals must not read outside the colour tables: the
// colour keeps its initial one and counts fall back to their first value.
TEST(Faces, OutOfRangeValuesKeepTheInitialColours) {
    // Mixes values below 0, the first one past the end, 5, and larger ones. Each style has to draw
    // it, but for most of them the test asks just for some picture, not a particular one.
    const Card odd(5, -1, 7, 9, -3, 5, 6);
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        EXPECT_FALSE(Record(odd, style, 0, 0, 100).Draws().empty()) << style;
    }
    const auto basic = Record(Card(9, 9, 9, 9, 9, 9, 9), CardStyle::Basic, 0, 0, 100).Draws();
    // Draw 2 is the first square. Its value 9 selects no colour, so it is left with the white the
    // card was filled with.
    EXPECT_EQ(basic[2].brush.colour, kWhite) << "the first square keeps the card's white";
    const auto faces = Record(odd, CardStyle::Faces, 0, 0, 100).Draws();
    // Attribute 4 is -3 here. None of the five shirt values gives this colour, so seeing it shows
    // that the table was not used.
    EXPECT_EQ(faces[2].brush.colour, (Colour{255, 32, 64})) << "initial shirt colour";
}

}  // namespace
}  // namespace quarvelo::test
