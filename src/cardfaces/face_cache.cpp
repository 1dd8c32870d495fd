// FaceCache: renders each face once into a bitmap and blits it afterwards.
#include "cardfaces/face_cache.h"

#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"

namespace quarvelo {

std::size_t FaceCache::KeyHash::operator()(const Key& key) const {
    std::size_t hash = static_cast<std::size_t>(key.style);
    for (const int value : key.values) {
        hash = hash * 31 + static_cast<std::size_t>(value);
    }
    for (const int edge : key.shown) {
        hash = hash * 31 + static_cast<std::size_t>(edge);
    }
    return hash;
}

void FaceCache::Clear() {
    m_bitmaps.clear();
    m_pixels = 0;
}

const wxBitmap& FaceCache::FaceBitmap(const Kaart& card, int style, int s, const wxRect& shown) {
    if (s != m_side) {
        Clear();
        m_side = s;
    }
    const Key key{card.m_values, style, {shown.x, shown.y, shown.width, shown.height}};
    if (const auto found = m_bitmaps.find(key); found != m_bitmaps.end()) {
        return found->second;
    }

    // The whole bitmap lies inside the grey rim. Each face begins with its
    // opaque rim and paints nothing outside it (the outline pens reach one
    // pixel beyond the card, the rim covers that), so the bitmap's first
    // content does not matter and nothing around the card is missed.
    const long long pixels = static_cast<long long>(shown.width) * shown.height;
    if (m_pixels + pixels > kMaxPixels) {
        Clear();
    }
    wxBitmap bitmap(shown.width, shown.height, 24);
    {
        wxMemoryDC memory(bitmap);
        DcCanvas canvas(memory);
        const int margin = FaceMargin(style);
        DrawFace(card, canvas, style, margin - shown.x, margin - shown.y, s);
    }
    m_pixels += pixels;
    return m_bitmaps.emplace(key, bitmap).first->second;
}

void FaceCache::Draw(const Kaart& card, wxDC& dc, int style, int x, int y, int s,
                     unsigned char selected) {
    if (style < 0 || style >= kStyleCount || s < kSmallestCachedSide) {
        // No face to keep (an unknown style paints only the mark), or too
        // small to be kept exactly.
        DrawCard(card, dc, style, x, y, s, selected);
        return;
    }
    const int margin = FaceMargin(style);
    const wxRect rim(x - margin, y - margin, s + 2 * margin, s + 2 * margin);
    wxRect visible(wxPoint(0, 0), dc.GetSize());
    if (wxRect clip; dc.GetClippingBox(clip)) {
        visible.Intersect(clip);
    }
    // Cairo antialiases a shape cut by the edge of the drawing area or of the
    // clip a shade differently from the same shape drawn whole (it clips the
    // shape's edges before rasterising them). A face cut that way, such as a
    // card touching the window's bottom edge, is therefore rendered into a
    // bitmap of just its visible part, which cuts it the same way.
    if (const wxRect shown = rim.Intersect(visible); !shown.IsEmpty()) {
        const wxRect part(shown.x - rim.x, shown.y - rim.y, shown.width, shown.height);
        dc.DrawBitmap(FaceBitmap(card, style, s, part), shown.x, shown.y, false);
    }
    if (selected != 0) {
        DcCanvas canvas(dc);
        DrawSelectionMark(canvas, x, y, s);
    }
}

}  // namespace quarvelo
