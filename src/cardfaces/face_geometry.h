// Arithmetic shared by the face styles: fractions of the card's side turned
// into pixels, and the colours and pens more than one style uses.
#pragma once

#include <cmath>

#include "cardfaces/canvas.h"

namespace quarvelo::faces {

// Every conversion from real to integer in the faces truncates; none rounds.
inline int Trunc(double v) {
    return static_cast<int>(v);
}

// An extent f·s.
inline int Part(double f, int s) {
    return Trunc(f * s);
}

// A position `offset` pixels from an integer corner. The offset is floored
// and added to the corner, rather than the real sum truncated, so that a face
// is the same picture wherever its corner lies: the real sum of a large
// corner and an offset such as 0.35 * 180 = 62.999... rounds up to the next
// integer at some corners and not at others, and the face cache blits one
// picture to every corner. For a non-negative result this is the truncated
// real sum exactly.
inline int At(int corner, double offset) {
    return corner + static_cast<int>(std::floor(offset));
}
inline int At(int corner, double f, int s) {
    return At(corner, f * s);
}

// Attribute values are 0..4; a colour table has an entry for each.
inline bool HasEntry(int value) {
    return value >= 0 && value < 5;
}

// Counts and shapes chosen by a value: out-of-range values (which a deck
// never deals) count as 0 rather than run a loop wild.
inline int CountValue(int value) {
    return HasEntry(value) ? value : 0;
}

inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};
inline constexpr Colour kTableGrey{128, 128, 128};
inline constexpr Colour kSelectionOrange{255, 128, 0};

}  // namespace quarvelo::faces
