// Helpers for the card faces' pixel tests: render into a wxBitmap, read
// pixels back, and lay cards out like the table window does.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "cardfaces/canvas.h"
#include "core/card.h"
#include "core/grid.h"

namespace quarvelo::test {

// A w x h bitmap filled with `background`, painted by `paint`, as an image.
inline wxImage Render(int w, int h, const Colour& background,
                      const std::function<void(wxDC&)>& paint) {
    wxBitmap bitmap(w, h, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(background.r, background.g, background.b)));
        dc.Clear();
        paint(dc);
    }
    return bitmap.ConvertToImage();
}

inline Colour PixelAt(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Counts the pixels in which two pictures differ and names the first few;
// empty when they are the same.
inline std::string Differences(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) {
        return "sizes differ";
    }
    int count = 0;
    std::ostringstream first;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (PixelAt(a, x, y) != PixelAt(b, x, y) && count++ < 5) {
                first << " " << x << "," << y;
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, at" + first.str();
}

// Cards placed as the table window places them: a grid of square cells
// filling w x h, each card nine tenths of its cell.
struct PlacedCard {
    Card card;
    int x;
    int y;
    int s;
    unsigned char selected;
};

inline std::vector<PlacedCard> LayOut(const std::vector<Card>& cards, int w, int h) {
    const Grid grid = MakeGrid(w, h, static_cast<int>(cards.size()));
    std::vector<PlacedCard> placed;
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        // Every seventh card selected, so that marks overlap neighbours.
        placed.push_back({cards[i], grid.CardX(i), grid.CardY(i), grid.CardSide(),
                          static_cast<unsigned char>(i % 7 == 3)});
    }
    return placed;
}

// The first n cards of the deck of `attributes` and `variants`, spread over
// the whole deck so that a table shows many different values.
inline std::vector<Card> DeckCards(int attributes, int variants, int n) {
    const int size = DeckSize(attributes, variants);
    std::vector<Card> cards;
    for (int i = 0; i < n; ++i) {
        cards.emplace_back(CardValues(static_cast<int>((i * 7919LL) % size), attributes, variants));
    }
    return cards;
}

}  // namespace quarvelo::test
