// Helpers for the card faces' pixel tests: render into a cairo image, read
// pixels back, and lay cards out like the table window does. No display is
// needed: the faces draw through cairo alone.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <cairo.h>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/canvas.h"
#include "core/card.h"
#include "core/grid.h"

namespace quarvelo::test {

// An opaque picture in memory, as the faces and the table are drawn.
class Image {
  public:
    Image() = default;
    explicit Image(CairoSurface surface) : m_surface(std::move(surface)) {}
    int GetWidth() const { return m_surface ? cairo_image_surface_get_width(m_surface.get()) : 0; }
    int GetHeight() const {
        return m_surface ? cairo_image_surface_get_height(m_surface.get()) : 0;
    }
    bool IsOk() const { return static_cast<bool>(m_surface); }
    Colour At(int x, int y) const {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel,
                    cairo_image_surface_get_data(m_surface.get()) +
                        y * cairo_image_surface_get_stride(m_surface.get()) + 4 * x,
                    sizeof pixel);
        return {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                static_cast<unsigned char>(pixel)};
    }

  private:
    CairoSurface m_surface;
};

// A w x h picture filled with `background`, painted by `paint` through a
// cairo context in its pixels.
inline Image Render(int w, int h, const Colour& background,
                    const std::function<void(cairo_t*)>& paint) {
    CairoSurface surface = MakeImage(w, h, background);
    cairo_t* cr = cairo_create(surface.get());
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return Image(std::move(surface));
}

inline Colour PixelAt(const Image& image, int x, int y) {
    return image.At(x, y);
}

// Counts the pixels in which two pictures differ and names the first few;
// empty when they are the same.
inline std::string Differences(const Image& a, const Image& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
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
