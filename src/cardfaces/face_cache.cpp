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
    return hash;
}

void FaceCache::Clear() {
    m_bitmaps.clear();
    m_pixels = 0;
}

const wxBitmap& FaceCache::FaceBitmap(const Kaart& card, int style, int s) {
    if (s != m_side) {
        Clear();
        m_side = s;
    }
    const Key key{card.m_values, style};
    if (const auto found = m_bitmaps.find(key); found != m_bitmaps.end()) {
        return found->second;
    }

    // The bitmap is exactly the grey rim's square. Each face begins with its
    // opaque rim and paints nothing outside it (the outline pens reach one
    // pixel beyond the card, the rim covers that), so the bitmap's first
    // content does not matter and nothing around the card is missed.
    const int margin = FaceMargin(style);
    const int side = s + 2 * margin;
    if (m_pixels + static_cast<long long>(side) * side > kMaxPixels) {
        Clear();
    }
    wxBitmap bitmap(side, side, 24);
    {
        wxMemoryDC memory(bitmap);
        DcCanvas canvas(memory);
        DrawFace(card, canvas, style, margin, margin, s);
    }
    m_pixels += static_cast<long long>(side) * side;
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
    DcCanvas canvas(dc);
    if (visible.Contains(rim)) {
        dc.DrawBitmap(FaceBitmap(card, style, s), rim.x, rim.y, false);
    } else if (visible.Intersects(rim)) {
        // Cairo antialiases a shape cut by the edge of the drawing area or of
        // the clip a shade differently from the same shape drawn whole (it
        // clips the shape's edges before rasterising them), so a face cut
        // that way, such as a card touching the window's right edge, is
        // drawn directly to paint exactly what DrawCard paints.
        DrawFace(card, canvas, style, x, y, s);
    }
    if (selected != 0) {
        DrawSelectionMark(canvas, x, y, s);
    }
}

}  // namespace quarvelo
