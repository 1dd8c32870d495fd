// The card styles, one row each: what the View menu, the dispatcher, the face
// cache, the table window, the face-sheet tool and the tests need to know of
// a style. A new style is its drawing file, its enumerator, its draw and
// describe functions' declarations and its row below, and a line in the
// build.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

#include "cardfaces/canvas.h"
#include "cardfaces/face_palette.h"
#include "core/card.h"

namespace quarvelo {

// In the View menu's order, which is the order of the rows below.
enum class CardStyle {
    Classical,
    Basic,
    Flowers,
    Faces,
    Count  // not a style: how many there are
};
inline constexpr int kCardStyleCount = static_cast<int>(CardStyle::Count);

// The styles' faces. Each draws the whole face of `card` for the square
// (x, y, s) in the colours of `palette`, one of its own: grey rim, card,
// picture.
void DrawClassicalCard(const Card& card, Canvas& canvas, int x, int y, int s,
                       const StylePalette& palette);
void DrawBasicCard(const Card& card, Canvas& canvas, int x, int y, int s,
                   const StylePalette& palette);
void DrawFlowerCard(const Card& card, Canvas& canvas, int x, int y, int s,
                    const StylePalette& palette);
void DrawFaceCard(const Card& card, Canvas& canvas, int x, int y, int s,
                  const StylePalette& palette);

// The styles' words. Each says what the face shows of the game's first
// `attributes` attributes, in plain English for a screen reader ("two red
// circles with light fill on light cyan"), in the words of the help page's
// list of the style's looks, naming the colours of `palette`; the
// attributes a game leaves out look the same on every card, so they go
// unsaid. Empty for no attributes.
std::string DescribeClassicalCard(const Card& card, int attributes, const StylePalette& palette);
std::string DescribeBasicCard(const Card& card, int attributes, const StylePalette& palette);
std::string DescribeFlowerCard(const Card& card, int attributes, const StylePalette& palette);
std::string DescribeFaceCard(const Card& card, int attributes, const StylePalette& palette);

// The styles' palettes, by Palette: the standard one and the colour-safe
// one each, the same tables in the same order, the colours and their names
// differing.
extern const StylePalette kClassicalPalettes[kPaletteCount];
extern const StylePalette kBasicPalettes[kPaletteCount];
extern const StylePalette kFlowerPalettes[kPaletteCount];
extern const StylePalette kFacePalettes[kPaletteCount];

struct CardStyleInfo {
    CardStyle style;
    // Lower case, one word: the face sheet's file names, test messages.
    const char* name;
    // The View menu's radio item, with its mnemonic and accelerator, and its
    // command id (unique among the main window's ids).
    const char* menuLabel;
    int menuId;
    void (*drawFace)(const Card& card, Canvas& canvas, int x, int y, int s,
                     const StylePalette& palette);
    // How many pixels beyond its square the face paints on each side: its
    // grey rim. The face cache keeps pictures that large.
    int rimMargin;
    std::string (*describeFace)(const Card& card, int attributes, const StylePalette& palette);
    // The style's palettes, kPaletteCount of them, by Palette.
    const StylePalette* palettes;

    // The palette asked for; the standard one for a value no palette has.
    const StylePalette& Colours(Palette palette) const {
        const auto index = static_cast<int>(palette);
        return palettes[index >= 0 && index < kPaletteCount ? index : 0];
    }
};

inline constexpr CardStyleInfo kCardStyles[] = {
    {CardStyle::Classical, "classical", "&Classical\tCtrl-C", 10, DrawClassicalCard, 1,
     DescribeClassicalCard, kClassicalPalettes},
    {CardStyle::Basic, "basic", "&Basic\tCtrl-B", 11, DrawBasicCard, 1, DescribeBasicCard,
     kBasicPalettes},
    {CardStyle::Flowers, "flowers", "&Flowers\tCtrl-F", 12, DrawFlowerCard, 2, DescribeFlowerCard,
     kFlowerPalettes},
    {CardStyle::Faces, "faces", "F&aces\tCtrl-V", 16, DrawFaceCard, 1, DescribeFaceCard,
     kFacePalettes},
};

namespace card_styles_detail {

constexpr bool EveryRowComplete() {
    for (std::size_t i = 0; i < std::size(kCardStyles); ++i) {
        const CardStyleInfo& row = kCardStyles[i];
        if (static_cast<std::size_t>(row.style) != i || row.name == nullptr || *row.name == '\0' ||
            row.menuLabel == nullptr || *row.menuLabel == '\0' || row.drawFace == nullptr ||
            row.rimMargin < 1 || row.describeFace == nullptr) {
            return false;
        }
        if (row.palettes == nullptr) {
            return false;
        }
    }
    return true;
}

constexpr bool NamesAndMenuIdsDistinct() {
    for (std::size_t i = 0; i < std::size(kCardStyles); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (kCardStyles[i].menuId == kCardStyles[j].menuId ||
                std::string_view(kCardStyles[i].name) == kCardStyles[j].name ||
                std::string_view(kCardStyles[i].menuLabel) == kCardStyles[j].menuLabel) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace card_styles_detail

static_assert(std::size(kCardStyles) == static_cast<std::size_t>(kCardStyleCount),
              "a row for every CardStyle");
static_assert(card_styles_detail::EveryRowComplete(),
              "rows in the enumerators' order, each with a name, a menu label, a draw "
              "function, a rim, its words and its palettes");
static_assert(card_styles_detail::NamesAndMenuIdsDistinct(),
              "every style has a menu id, a name and a menu label of its own");

// The widest rim of any style: how far beyond its square any face may paint.
inline constexpr int kWidestRimMargin = [] {
    int widest = 0;
    for (const CardStyleInfo& row : kCardStyles) {
        widest = row.rimMargin > widest ? row.rimMargin : widest;
    }
    return widest;
}();

// The row of `style`, or nullptr for a value no style has (which draws no
// face, only the selection mark).
constexpr const CardStyleInfo* FindCardStyle(CardStyle style) {
    const auto index = static_cast<int>(style);
    return index >= 0 && index < kCardStyleCount ? &kCardStyles[index] : nullptr;
}

// The style whose View menu item has `menuId`, or nullptr.
constexpr const CardStyleInfo* FindCardStyleByMenuId(int menuId) {
    for (const CardStyleInfo& row : kCardStyles) {
        if (row.menuId == menuId) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace quarvelo
