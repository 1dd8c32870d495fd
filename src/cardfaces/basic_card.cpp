// The Basic style: seven coloured squares, square i showing attribute i.
#include <array>

#include "cardfaces/card_faces.h"
#include "cardfaces/face_geometry.h"
#include "cardfaces/face_words.h"

namespace quarvelo {

using namespace faces;

namespace {

// One table, the squares' colours, for every attribute alike.
constexpr std::size_t kSquareColours = 0;

constexpr ColourTable kStandardTables[] = {{"square colour",
                                            {{{{196, 0, 0}, "red"},
                                              {{0, 0, 196}, "blue"},
                                              {{196, 196, 0}, "yellow"},  // an olive yellow
                                              {{0, 196, 0}, "green"},
                                              {{196, 0, 196}, "magenta"}}}}};
// Dark enough to stand out from the white card.
constexpr ColourTable kSafeTables[] = {{"square colour",
                                        {{{{192, 9, 2}, "red"},
                                          {{0, 0, 196}, "blue"},
                                          {{146, 140, 22}, "olive"},
                                          {{73, 152, 99}, "green"},
                                          {{196, 34, 195}, "magenta"}}}}};

// The squares lie on the white card.
constexpr SymbolGround kSymbolGrounds[] = {{kSquareColours, -1, kWhite}};

// Top left corners as fractions of the side: rows of two, three and two,
// 0.025 of the side apart, the outer rows shifted by half a step.
struct Fraction {
    double fx, fy;
};
constexpr std::array<Fraction, 7> kSquares{{
    {0.1875, 0.025},
    {0.5125, 0.025},
    {0.025, 0.35},
    {0.35, 0.35},
    {0.675, 0.35},
    {0.1875, 0.675},
    {0.5125, 0.675},
}};

}  // namespace

const StylePalette kBasicPalettes[kPaletteCount] = {{kStandardTables, kSymbolGrounds},
                                                    {kSafeTables, kSymbolGrounds}};

void DrawBasicCard(const Card& card, Canvas& canvas, int x, int y, int s,
                   const StylePalette& palette) {
    const Pen outlinePen{kBlack, canvas.Px(1), PenStyle::Solid};
    const Pen noOutlinePen{kBlack, canvas.Px(3), PenStyle::Transparent};
    const int rim = canvas.Px(1);
    // One brush, white for the card and then recoloured square by square, so
    // a value without a colour keeps the previous square's.
    Brush cardBrush{kWhite};
    const Brush greyBrush{kTableGrey};

    canvas.SetPen(noOutlinePen);
    canvas.SetBrush(greyBrush);
    canvas.DrawRectangle(x - rim, y - rim, s + 2 * rim, s + 2 * rim);

    canvas.SetPen(outlinePen);
    canvas.SetBrush(cardBrush);
    canvas.DrawRectangle(x, y, s, s);

    const int side = Part(0.3, s);
    for (int i = 0; i < kMaxAttributes; ++i) {
        if (HasEntry(card.m_values[i])) {
            cardBrush.colour = palette[kSquareColours].colours[card.m_values[i]].colour;
        }
        canvas.SetBrush(cardBrush);
        canvas.DrawRectangle(At(x, kSquares[i].fx, s), At(y, kSquares[i].fy, s), side, side);
    }
}

// "squares red, blue, yellow": the game's squares in reading order, which is
// the order of the attributes; "red square" for a game of one.
std::string DescribeBasicCard(const Card& card, int attributes, const StylePalette& palette) {
    const auto& colours = palette[kSquareColours].colours;
    if (attributes < 1) {
        return {};
    }
    if (attributes == 1) {
        return std::string(Entry(colours, card.m_values[0]).name) + " square";
    }
    std::string names;
    for (int i = 0; i < attributes && i < kMaxAttributes; ++i) {
        AddPhrase(names, Entry(colours, card.m_values[i]).name);
    }
    return "squares " + names;
}

}  // namespace quarvelo
