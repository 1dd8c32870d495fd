// The card faces: one card drawn into a square in one of the card styles, and
// the selection mark over it. Free functions without state, drawing only through
// a Canvas; the table window reaches them through cairo_canvas.h.
#pragma once

#include <string>

#include "cardfaces/canvas.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace quarvelo {

// Draws the face of `card` in `style` and the style's `palette` into the
// square (x, y, s) and, when `selected` is non-zero, the selection mark over
// it. An unknown style draws no face, only the mark.
void DrawCard(const Card& card, Canvas& canvas, CardStyle style, int x, int y, int s,
              unsigned char selected, Palette palette = Palette::Standard);

// The face alone (nothing for an unknown style), and the mark alone: the face
// cache keeps the first as a picture and draws the second live. The mark is
// the same in every palette.
void DrawFace(const Card& card, Canvas& canvas, CardStyle style, int x, int y, int s,
              Palette palette = Palette::Standard);
void DrawSelectionMark(Canvas& canvas, int x, int y, int s);

// What a screen reader says of `card` in `style`: its first `attributes`
// attributes in the style's words, naming the colours of `palette`; empty
// for an unknown style.
std::string DescribeFace(const Card& card, CardStyle style, int attributes,
                         Palette palette = Palette::Standard);

// How many pixels beyond its square a face paints on each side: the style's
// rim margin, 0 for an unknown style; at a pixel scale (Canvas::Px) that
// many scaled pixels.
int FaceMargin(CardStyle style, double pixelScale = 1);

// The styles' parts, each drawing with the pen and brush already set; an unknown
// shape or hair style draws nothing.
// Classical symbol 0..4 (arrowhead, circle, hexagon, triangle, star) in a box.
void DrawClassicalSymbol(Canvas& canvas, int shape, int bx, int by, int w, int h);
// Leaf 0..4 (pointed, disc, blade, broad, jagged) pointing up and right, or
// mirrored inside its box to point up and left when `right` is zero.
void DrawLeaf(Canvas& canvas, int shape, unsigned char right, int bx, int by, int w, int h);
// Hair 0..4 (short, long, band with beard, pigtails, spiky) over a w x h face.
void DrawHair(Canvas& canvas, int style, int x, int y, int w, int h);

// +1, -1 or 0 by the sign of v.
double Sign(double v);

}  // namespace quarvelo
