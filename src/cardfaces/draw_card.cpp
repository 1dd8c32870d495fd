// DrawCard: dispatches through the table of card styles and draws the selection
// mark; DescribeFace dispatches the styles' words the same way.
#include "cardfaces/card_faces.h"
#include "cardfaces/face_geometry.h"

#include <cmath>

namespace quarvelo {

using faces::At;
using faces::Trunc;

void DrawFace(const Card& card, Canvas& canvas, CardStyle style, int x, int y, int s,
              Palette palette) {
    if (const CardStyleInfo* row = FindCardStyle(style)) {
        row->drawFace(card, canvas, x, y, s, row->Colours(palette));
    }
}

std::string DescribeFace(const Card& card, CardStyle style, int attributes, Palette palette) {
    const CardStyleInfo* row = FindCardStyle(style);
    return row != nullptr ? row->describeFace(card, attributes, row->Colours(palette))
                          : std::string();
}

void DrawSelectionMark(Canvas& canvas, int x, int y, int s) {
    // A tenth of the side wide and centred on the edges, so half of each
    // bracket lies in the gap between the cards, over the grey rim.
    canvas.SetPen({faces::kSelectionOrange, Trunc(0.1 * s), PenStyle::Solid});
    // Corners top left, top right, bottom left, bottom right; each arm runs a
    // quarter of the side from the corner along an edge.
    for (int k = 0; k < 4; ++k) {
        const int cx = k % 2;
        const int cy = k / 2;
        const int px = x + cx * s;
        const int py = y + cy * s;
        canvas.DrawLine(px, py, At(x, 0.5 * cx + 0.25, s), py);
        canvas.DrawLine(px, py, px, At(y, 0.5 * cy + 0.25, s));
    }
}

void DrawCard(const Card& card, Canvas& canvas, CardStyle style, int x, int y, int s,
              unsigned char selected, Palette palette) {
    DrawFace(card, canvas, style, x, y, s, palette);
    if (selected != 0) {
        DrawSelectionMark(canvas, x, y, s);
    }
}

int FaceMargin(CardStyle style, double pixelScale) {
    const CardStyleInfo* row = FindCardStyle(style);
    const int margin = row != nullptr ? row->rimMargin : 0;
    return static_cast<int>(std::lround(margin * pixelScale));
}

double Sign(double v) {
    if (v > 0) {
        return 1.0;
    }
    return v < 0 ? -1.0 : 0.0;
}

}  // namespace quarvelo
