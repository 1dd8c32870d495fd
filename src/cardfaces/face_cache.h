// FaceCache: card faces kept as bitmaps for the table window's repaints. A
// face depends only on the card's values, the style and the side, so one
// bitmap per such triple, grey rim included, blitted at the card's corner
// paints the same pixels as drawing the face there.
#pragma once

#include <array>
#include <cstddef>
#include <unordered_map>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>

#include "core/kaart.h"

namespace quarvelo {

class FaceCache {
  public:
    // At most this many pixels of bitmaps (4 bytes each) are kept: a few
    // tables' worth on a large screen. Past it the cache starts afresh.
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

    // Cards smaller than this are drawn directly. A face paints nothing
    // beyond its rim from this side up; below it the teeth's dividing lines,
    // which stop two pixels short of edges less than two pixels away, run
    // back out of the card. Such cards are a few pixels and cheap to draw.
    static constexpr int kSmallestCachedSide = 4;

    // Same pixels as DrawCard(card, dc, style, x, y, s, selected).
    void Draw(const Kaart& card, wxDC& dc, int style, int x, int y, int s, unsigned char selected);

    // Forgets every bitmap.
    void Clear();

    // The bitmaps held and their pixels, for tests and benchmarks.
    std::size_t Size() const { return m_bitmaps.size(); }
    long long Pixels() const { return m_pixels; }

  private:
    // A face cut by the edge of the drawing area or of the clip is kept as
    // its own bitmap of just the visible part (see face_cache.cpp); `shown`
    // is that part relative to the rim's corner, the whole rim when uncut.
    struct Key {
        std::array<int, kMaxAttributes> values;
        int style;
        std::array<int, 4> shown;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    const wxBitmap& FaceBitmap(const Kaart& card, int style, int s, const wxRect& shown);

    std::unordered_map<Key, wxBitmap, KeyHash> m_bitmaps;
    // All bitmaps share one side; a new side (the window was resized) makes
    // the old ones useless, so they are dropped.
    int m_side = -1;
    long long m_pixels = 0;
};

}  // namespace quarvelo
