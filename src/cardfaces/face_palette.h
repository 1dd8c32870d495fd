// The colours a card style draws with: tables of five, one colour for each
// value of the attribute that chooses it, each colour with the word a player
// would use for it. Every style has two palettes in its row of the styles'
// table: its own, and one whose colours every player can tell apart, with
// or without one kind of cone.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "cardfaces/canvas.h"

namespace quarvelo {

// Which of its palettes a style draws with.
enum class Palette {
    Standard,
    ColourSafe,
    Count  // not a palette: how many there are
};
inline constexpr int kPaletteCount = static_cast<int>(Palette::Count);

// A colour with its name, kept together so that the word a screen reader
// says cannot drift from what is drawn.
struct NamedColour {
    Colour colour;
    const char* name;
};

// The five colours that the values of one attribute choose among, on one
// part of the face.
struct ColourTable {
    // What the colours paint, for test messages and figures: "symbol colour".
    const char* what;
    std::array<NamedColour, 5> colours;
    // Whether the selection mark lies on these colours at the card's corners.
    bool underSelectionMark = false;
};

// Symbols whose colours come from the table `symbols` lie on a card whose
// colours come from the table `ground`, or, for a ground of -1, on a card
// always of the colour `plainGround`: each must stand out from each.
struct SymbolGround {
    int symbols;
    int ground;
    Colour plainGround;
};

struct StylePalette {
    std::span<const ColourTable> tables;
    std::span<const SymbolGround> symbolGrounds;
    const ColourTable& operator[](std::size_t table) const { return tables[table]; }
};

}  // namespace quarvelo
