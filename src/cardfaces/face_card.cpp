// The Faces style: a portrait. Mouth, hair colour, hair style, eye colour,
// shirt, skin and background are attributes 0 to 6; the background colour
// also fills the eye whites and the teeth.
#include <array>
#include <span>

#include "cardfaces/card_faces.h"
#include "cardfaces/face_geometry.h"
#include "cardfaces/face_words.h"

namespace quarvelo {

using namespace faces;

namespace {

// The palettes' tables, chosen by attributes 1, 3, 4, 5 and 6.
constexpr std::size_t kHair = 0;
// These indices follow the order of the tables in kStandardTables and kSafeTables, not the
// attribute numbers: eye colour is attribute 3 but table 1, and skin is attribute 5 but table 3.
// Moving a table means changing its index here and its place in both palettes.
constexpr std::size_t kEyes = 1;
constexpr std::size_t kShirts = 2;
constexpr std::size_t kSkins = 3;
constexpr std::size_t kBackgrounds = 4;

// A card's attribute value picks the row, so the order of the rows decides how a card looks.
// Colour and word share a row because DrawFaceCard reads the one and DescribeFaceCard the other.
constexpr ColourTable kStandardTables[] = {
    {"hair",
     {{{{128, 32, 0}, "auburn"},
       {{192, 192, 64}, "blond"},
       {{192, 0, 0}, "red"},
       {{0, 0, 0}, "black"},
       {{192, 192, 192}, "grey"}}}},
    {"eyes",
     {{{{128, 128, 255}, "blue"},
       {{128, 255, 128}, "green"},
       {{128, 255, 255}, "cyan"},
       {{255, 170, 85}, "orange"},
       {{255, 128, 130}, "pink"}}}},
    {"shirt",
     {{{{0, 128, 64}, "green"},
       {{196, 0, 0}, "red"},
       {{64, 0, 128}, "purple"},
       {{128, 64, 64}, "brown"},
       {{128, 128, 0}, "olive"}}},
     true},
    {"skin",
     {{{{208, 166, 108}, "tan"},
       {{208, 166, 168}, "rosy"},
       {{245, 222, 235}, "pale"},
       {{187, 94, 32}, "brown"},
       {{120, 136, 143}, "blue-grey"}}}},
    // Pale tints, told apart by their hue.
    {"background",
     {{{{240, 250, 255}, "pale blue"},
       {{255, 230, 230}, "pale pink"},
       {{240, 230, 255}, "pale lilac"},
       {{220, 220, 220}, "light grey"},
       {{240, 255, 230}, "pale green"}}},
     true},
};

// Same table order and five rows per table as the standard palette, since the same indices reach
// both. The words can differ for one value: eye value 2 is "cyan" there and "brown" here, so a
// description has to be given the palette the card was drawn with.
constexpr ColourTable kSafeTables[] = {
    {"hair",
     {{{{124, 35, 6}, "auburn"},
       {{225, 195, 111}, "blond"},
       {{200, 53, 14}, "red"},
       {{24, 24, 24}, "black"},
       {{190, 190, 190}, "grey"}}}},
    {"eyes",
     {{{{60, 100, 230}, "blue"},
       {{50, 170, 60}, "green"},
       {{110, 60, 20}, "brown"},
       {{150, 150, 150}, "grey"},
       {{0, 200, 220}, "cyan"}}}},
    {"shirt",
     {{{{2, 113, 95}, "teal"},
       {{164, 2, 0}, "red"},
       {{64, 0, 128}, "purple"},
       {{123, 60, 61}, "brown"},
       {{120, 133, 132}, "grey"}}},
     true},
    {"skin",
     {{{{217, 162, 92}, "tan"},
       {{196, 171, 174}, "rosy"},
       {{245, 222, 235}, "pale"},
       {{187, 94, 31}, "brown"},
       {{95, 55, 35}, "dark brown"}}}},
    // Tints told apart by their lightness as well as their hue.
    {"background",
     {{{{247, 254, 255}, "white"},
       {{175, 169, 186}, "grey-violet"},
       {{229, 213, 249}, "pale lilac"},
       {{138, 175, 233}, "light blue"},
       {{187, 206, 195}, "grey-green"}}},
     true},
};

// The mouths by attribute 0, in DrawMouth's order.
constexpr std::array<const char*, 5> kMouths{"smiling", "open mouth", "laughing", "frowning",
                                             "showing teeth"};
// The hair styles by attribute 2, in DrawHair's order, as the words around
// the hair's colour: "spiky auburn hair".
struct HairWords {
    // Both parts carry their own spaces, because DescribeFaceCard joins them to the colour with
    // nothing between. An empty `before` lets the phrase begin with the colour, as in "auburn
    // pigtails".
    const char* before;
    const char* after;
};
constexpr std::array<HairWords, 5> kHairStyles{{
    {"short ", " hair with a fringe"},
    {"long ", " hair"},
    {"bald on top with ", " hair and beard"},  // a band of hair and a chin beard
    {"", " pigtails"},
    {"spiky ", " hair"},
}};

// A corner as fractions of the width and height of the hair's box, measured from its top left with
// y growing downwards.
struct Vertex {
    double fx, fy;
};
// The corners are joined in the order listed: along the jagged fringe from left to right, then
// back over the crown. Swapping two of them would make the outline cross itself.
constexpr std::array<Vertex, 8> kShortHair{{{0.18, 0.44},
                                            {0.46, 0.34},
                                            {0.54, 0.43},
                                            {0.54, 0.34},
                                            {0.8, 0.42},
                                            {0.66, 0.17},
                                            {0.42, 0.12},
                                            {0.24, 0.24}}};
// Falls to 0.93 of the height, over the shirt.
constexpr std::array<Vertex, 16> kLongHair{{{0.24, 0.91},
                                            {0.28, 0.4},
                                            {0.36, 0.37},
                                            {0.42, 0.24},
                                            {0.41, 0.37},
                                            {0.53, 0.37},
                                            {0.57, 0.59},
                                            {0.57, 0.38},
                                            {0.72, 0.41},
                                            {0.76, 0.93},
                                            {0.86, 0.79},
                                            {0.83, 0.29},
                                            {0.65, 0.13},
                                            {0.34, 0.13},
                                            {0.17, 0.33},
                                            {0.12, 0.79}}};
// At the middle of the head the band's upper edge lies at 0.22 of the height while the head begins
// at 0.15, so skin shows above it as the bald top.
constexpr std::array<Vertex, 12> kBand{{{0.36, 0.19},
                                        {0.44, 0.22},
                                        {0.54, 0.22},
                                        {0.61, 0.18},
                                        {0.7, 0.29},
                                        {0.64, 0.33},
                                        {0.6, 0.3},
                                        {0.56, 0.33},
                                        {0.44, 0.32},
                                        {0.4, 0.29},
                                        {0.34, 0.32},
                                        {0.29, 0.28}}};
// Starts at 0.79, just below the lowest mouth (the laughing one, whose box ends at 0.475 + 0.3 =
// 0.775), and ends at 0.88, a little under the chin at 0.15 + 0.7 = 0.85.
constexpr std::array<Vertex, 5> kBeard{
    {{0.43, 0.79}, {0.56, 0.79}, {0.58, 0.85}, {0.5, 0.88}, {0.41, 0.85}}};
constexpr std::array<Vertex, 20> kPigtails{
    {{0.26, 0.39}, {0.41, 0.26}, {0.6, 0.28},  {0.73, 0.41}, {0.69, 0.23},
     {0.81, 0.21}, {0.89, 0.43}, {0.92, 0.17}, {0.87, 0.1},  {0.75, 0.07},
     {0.66, 0.18}, {0.55, 0.13}, {0.43, 0.13}, {0.32, 0.2},  {0.25, 0.07},
     {0.1, 0.08},  {0.03, 0.19}, {0.06, 0.41}, {0.15, 0.21}, {0.28, 0.25}}};
// The spikes come close to the card's edges: 0.03 at the left, 0.95 at the right and 0.01 at the
// top. Corners beyond 0 or 1 would paint outside the card, and FaceCache relies on a face staying
// within its rim square.
constexpr std::array<Vertex, 19> kSpiky{{{0.03, 0.38},
                                         {0.28, 0.39},
                                         {0.32, 0.43},
                                         {0.39, 0.33},
                                         {0.42, 0.44},
                                         {0.48, 0.34},
                                         {0.6, 0.44},
                                         {0.6, 0.35},
                                         {0.72, 0.39},
                                         {0.95, 0.35},
                                         {0.78, 0.29},
                                         {0.93, 0.2},
                                         {0.64, 0.22},
                                         {0.57, 0.16},
                                         {0.44, 0.14},
                                         {0.23, 0.01},
                                         {0.3, 0.18},
                                         {0.03, 0.16},
                                         {0.25, 0.28}}};

template <std::size_t N>
void DrawHairPolygon(Canvas& canvas, const std::array<Vertex, N>& shape, int x, int y, int w,
                     int h) {
    // N comes from the shape's type, so the array fits outlines from 5 to 20 corners without a
    // heap allocation.
    std::array<Point, N> points;
    for (std::size_t i = 0; i < N; ++i) {
        // Scaled relative to the box, without x and y, so the rounding depends on the size alone
        // and the hair has the same shape wherever the card lies. With w = h = 64 the first corner
        // of kShortHair is 11.52 and 28.16 before Trunc.
        points[i] = {Trunc(shape[i].fx * w), Trunc(shape[i].fy * h)};
    }
    canvas.DrawPolygon(points, x, y);
}

// Expects the outline pen and the red mouth brush to be selected already: the open and laughing
// mouths use that brush as it is, while the others select their own. The brush is not restored, so
// the caller must set one before drawing on. A value outside 0 to 4 draws no mouth.
void DrawMouth(Canvas& canvas, int mouth, int x, int y, int s, const Brush& skinBrush,
               const Brush& backgroundBrush) {
    switch (mouth) {
        case 0:  // smile: the skin-filled lower half leaves only the black arc
            canvas.SetBrush(skinBrush);
            canvas.DrawEllipticArc(At(x, 0.425, s), At(y, 0.65, s), Part(0.15, s), Part(0.05, s),
                                   180.0, 360.0);
            break;
        case 1:  // open mouth: a small red disc
            canvas.DrawEllipse(At(x, 0.45, s), At(y, 0.625, s), Part(0.1, s), Part(0.1, s));
            break;
        case 2:  // laughing: a red half disc, open side up, closed along its diameter
            canvas.DrawEllipticArc(At(x, 0.35, s), At(y, 0.475, s), Part(0.3, s), Part(0.3, s),
                                   180.0, 360.0);
            // The arc's box runs from 0.475 to 0.775 of the height, so its middle is 0.475 + 0.3 /
            // 2 = 0.625, the height of this line, which spans the box from 0.35 to 0.65.
            canvas.DrawLine(At(x, 0.35, s), At(y, 0.625, s), At(x, 0.65, s), At(y, 0.625, s));
            break;
        case 3:  // frown: the upper half, skin-filled
            canvas.SetBrush(skinBrush);
            canvas.DrawEllipticArc(At(x, 0.425, s), At(y, 0.675, s), Part(0.15, s), Part(0.05, s),
                                   0.0, 180.0);
            break;
        case 4: {  // teeth: the dividing lines stop two pixels short of the
                   // rectangle's right and bottom edges
            canvas.SetBrush(backgroundBrush);
            canvas.DrawRectangle(At(x, 0.375, s), At(y, 0.625, s), Part(0.25, s), Part(0.1, s));
            // This margin is what sets FaceCache::kSmallestCachedSide. At a scale of 1 and a side
            // of 3 the horizontal line would end at 0.625 * 3 - 2 = -0.125, left of the card; at a
            // side of 4 it ends at 0.5. A wider margin here needs a larger limit there.
            const int shortOf = canvas.Px(2);
            canvas.DrawLine(At(x, 0.375, s), At(y, 0.675, s), At(x, 0.625 * s - shortOf),
                            At(y, 0.675, s));
            // Steps of 0.05 from the left edge at 0.375 to the right edge at 0.625 give five
            // columns, which the line at 0.675 splits into two rows.
            for (const double f : {0.425, 0.475, 0.525, 0.575}) {
                canvas.DrawLine(At(x, f, s), At(y, 0.625, s), At(x, f, s),
                                At(y, 0.725 * s - shortOf));
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Every part of the portrait is outlined in black: nothing lies on the
// background by its colour alone.
const StylePalette kFacePalettes[kPaletteCount] = {{kStandardTables, {}}, {kSafeTables, {}}};

// Draws with the pen and brush the caller has selected, in a box whose width and height may
// differ; DrawFaceCard passes the card's side for both. A style outside 0 to 4 draws nothing.
void DrawHair(Canvas& canvas, int style, int x, int y, int w, int h) {
    switch (style) {
        case 0:
            DrawHairPolygon(canvas, kShortHair, x, y, w, h);
            break;
        case 1:
            DrawHairPolygon(canvas, kLongHair, x, y, w, h);
            break;
        case 2:
            DrawHairPolygon(canvas, kBand, x, y, w, h);
            DrawHairPolygon(canvas, kBeard, x, y, w, h);
            break;
        case 3:
            DrawHairPolygon(canvas, kPigtails, x, y, w, h);
            break;
        case 4:
            DrawHairPolygon(canvas, kSpiky, x, y, w, h);
            break;
        default:
            break;
    }
}

// Paints from back to front, so the order of the steps is part of the picture: rim, background,
// shirt, head, mouth, eyes, hair. Positions are fractions of s added to the corner, while the
// pen's width and the rim are fixed measures that grow only with the canvas's pixel scale.
void DrawFaceCard(const Card& card, Canvas& canvas, int x, int y, int s,
                  const StylePalette& palette) {
    const auto& v = card.m_values;
    const Pen outlinePen{kBlack, canvas.Px(2), PenStyle::Solid};
    // The rim is a plain filled rectangle; with the solid pen it would get a black border of its
    // own.
    const Pen noOutlinePen{kBlack, canvas.Px(2), PenStyle::Transparent};
    const int rim = canvas.Px(1);
    // These colours stay when an attribute's value has no entry in the tables. Skin, background
    // and hair then look like value 0 of the standard palette, whichever palette is in use; the
    // iris and shirt colours here appear in neither palette.
    Brush skinBrush{{208, 166, 108}};
    Brush backgroundBrush{{240, 250, 255}};
    const Brush greyBrush{kTableGrey};
    Brush irisBrush{{0, 0, 255}};
    Brush hairBrush{{128, 32, 0}};
    Brush shirtBrush{{255, 32, 64}};
    const Brush mouthBrush{{240, 0, 32}};
    // The check comes before the lookup because the value is used directly as an array index.
    if (HasEntry(v[5])) {
        skinBrush.colour = palette[kSkins].colours[v[5]].colour;
    }
    if (HasEntry(v[3])) {
        irisBrush.colour = palette[kEyes].colours[v[3]].colour;
    }
    if (HasEntry(v[1])) {
        hairBrush.colour = palette[kHair].colours[v[1]].colour;
    }
    if (HasEntry(v[4])) {
        shirtBrush.colour = palette[kShirts].colours[v[4]].colour;
    }
    if (HasEntry(v[6])) {
        backgroundBrush.colour = palette[kBackgrounds].colours[v[6]].colour;
    }

    canvas.SetPen(noOutlinePen);
    canvas.SetBrush(greyBrush);
    // One rim larger than the card on all four sides: with s = 100 and a rim of 1 it starts at x -
    // 1 and is 102 wide. The background drawn next covers all but this ring.
    canvas.DrawRectangle(x - rim, y - rim, s + 2 * rim, s + 2 * rim);

    canvas.SetPen(outlinePen);
    canvas.SetBrush(backgroundBrush);
    canvas.DrawRectangle(x, y, s, s);

    // Shoulders rising from 0.9 of the height at the sides to 0.7 under the
    // chin.
    canvas.SetBrush(shirtBrush);
    // Corners relative to the card, in order around the outline; DrawPolygon adds x and y. The
    // right and bottom ones use s - rim, since at a side of 100 the last pixel within the card is
    // 99, not 100.
    const std::array<Point, 5> shirt{{
        {0, s - rim},
        {s - rim, s - rim},
        {s - rim, Part(0.9, s)},
        {Part(0.5, s), Part(0.7, s)},
        {0, Part(0.9, s)},
    }};
    canvas.DrawPolygon(shirt, x, y);

    canvas.SetBrush(skinBrush);
    // Drawn after the shirt, so the chin, down to 0.85, covers the shirt's peak at 0.7.
    canvas.DrawEllipse(At(x, 0.25, s), At(y, 0.15, s), Part(0.5, s), Part(0.7, s));

    canvas.SetBrush(mouthBrush);
    DrawMouth(canvas, v[0], x, y, s, skinBrush, backgroundBrush);

    // Selected anew because DrawMouth may have left the skin brush or the red one in place.
    canvas.SetBrush(backgroundBrush);
    canvas.DrawEllipse(At(x, 0.3, s), At(y, 0.425, s), Part(0.175, s), Part(0.15, s));
    canvas.DrawEllipse(At(x, 0.525, s), At(y, 0.425, s), Part(0.175, s), Part(0.15, s));
    // The irises touch the top of the eye whites.
    canvas.SetBrush(irisBrush);
    // Centred across its eye white: 0.3375 + 0.1 / 2 and 0.3 + 0.175 / 2 are both 0.3875. The
    // right eye matches in the same way at 0.6125.
    canvas.DrawEllipse(At(x, 0.3375, s), At(y, 0.425, s), Part(0.1, s), Part(0.125, s));
    canvas.DrawEllipse(At(x, 0.5625, s), At(y, 0.425, s), Part(0.1, s), Part(0.125, s));

    // Last, over the head and the eyes.
    canvas.SetBrush(hairBrush);
    DrawHair(canvas, v[2], x, y, s, s);
}

// "smiling, spiky auburn hair, blue eyes, green shirt, tan skin, pale blue
// background": the face first, the hair's colour inside its style.
std::string DescribeFaceCard(const Card& card, int attributes, const StylePalette& palette) {
    // `attributes` says how many of the card's values are in play, counted from the first, so
    // value i is worded only when attributes is at least i + 1. Values beyond that are not read.
    const auto& v = card.m_values;
    std::string text;
    if (attributes >= 1) {
        AddPhrase(text, Entry(kMouths, v[0]));
    }
    if (attributes >= 2) {
        // With exactly two attributes the hair has a colour but no style, giving "auburn hair"
        // without touching v[2].
        const HairWords& hair = attributes >= 3 ? Entry(kHairStyles, v[2]) : HairWords{"", " hair"};
        AddPhrase(text,
                  std::string(hair.before) + Entry(palette[kHair].colours, v[1]).name + hair.after);
    }
    if (attributes >= 4) {
        AddPhrase(text, std::string(Entry(palette[kEyes].colours, v[3]).name) + " eyes");
    }
    if (attributes >= 5) {
        AddPhrase(text, std::string(Entry(palette[kShirts].colours, v[4]).name) + " shirt");
    }
    if (attributes >= 6) {
        AddPhrase(text, std::string(Entry(palette[kSkins].colours, v[5]).name) + " skin");
    }
    if (attributes >= 7) {
        AddPhrase(text,
                  std::string(Entry(palette[kBackgrounds].colours, v[6]).name) + " background");
    }
    // Empty when no attribute is in play, as no phrase was added.
    return text;
}

}  // namespace quarvelo
