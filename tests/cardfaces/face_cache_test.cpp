// The face cache against direct drawing: whole tables, pixel for pixel, in
// every style; and its memory stays bounded.
#include <gtest/gtest.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/face_cache.h"
#include "cardfaces/pixels.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo::test {
namespace {

constexpr Colour kTableGrey{128, 128, 128};

struct TableCase {
    const char* name;
    int attributes;
    int variants;
    int cards;
    int w;
    int h;
};

// The tables: the classical full deck, a large table of small cards, sides
// where a corner plus a fraction of the side rounds differently at
// different corners (0.35 * 180), and cards of a few pixels.
const TableCase kTables[] = {
    {"81 cards of 4x3", 4, 3, 81, 900, 700}, {"250 cards of 7x5", 7, 5, 250, 1000, 640},
    {"side 180", 7, 5, 10, 1000, 420},       {"side 113", 5, 4, 12, 500, 380},
    {"tiny cards", 7, 5, 300, 200, 100},     {"one-pixel cells", 3, 3, 27, 9, 3},
};

void PaintDirect(wxDC& dc, int style, const std::vector<PlacedCard>& cards) {
    for (const PlacedCard& p : cards) {
        DrawCard(p.card, dc, style, p.x, p.y, p.s, p.selected);
    }
}

void PaintCached(wxDC& dc, FaceCache& cache, int style, const std::vector<PlacedCard>& cards) {
    for (const PlacedCard& p : cards) {
        cache.Draw(p.card, dc, style, p.x, p.y, p.s, p.selected);
    }
}

// Counts differing pixels and describes the first few.
int CountDifferences(const wxImage& a, const wxImage& b, std::string* first) {
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (PixelAt(a, x, y) != PixelAt(b, x, y) && count++ < 10) {
                std::ostringstream out;
                out << " at " << x << "," << y << " " << PixelAt(a, x, y) << " vs "
                    << PixelAt(b, x, y);
                *first += out.str();
            }
        }
    }
    return count;
}

TEST(FaceCache, FullTablesMatchDirectDrawing) {
    for (const TableCase& table : kTables) {
        const auto cards =
            LayOut(DeckCards(table.attributes, table.variants, table.cards), table.w, table.h);
        for (int style = 0; style <= kStyleCount; ++style) {
            FaceCache cache;
            const wxImage direct = Render(table.w, table.h, kTableGrey,
                                          [&](wxDC& dc) { PaintDirect(dc, style, cards); });
            // The first paint fills the cache, the second only blits.
            for (const char* paint : {"first paint", "second paint"}) {
                const wxImage cached = Render(table.w, table.h, kTableGrey, [&](wxDC& dc) {
                    PaintCached(dc, cache, style, cards);
                });
                std::string first;
                EXPECT_EQ(CountDifferences(direct, cached, &first), 0)
                    << table.name << ", style " << style << ", " << paint << ":" << first;
            }
        }
    }
}

// Paints clipped to one cell, as after a click, and clipped across cards,
// show what a direct paint shows there.
TEST(FaceCache, ClippedRepaintMatchesDirectDrawing) {
    const auto cards = LayOut(DeckCards(4, 3, 12), 500, 400);
    for (int style = 0; style < kStyleCount; ++style) {
        for (const wxRect clip : {wxRect(131, 131, 125, 125), wxRect(60, 70, 333, 111)}) {
            FaceCache cache;
            const auto clippedPaint = [&](bool cached) {
                return Render(500, 400, kTableGrey, [&](wxDC& dc) {
                    dc.SetClippingRegion(clip);
                    if (cached) {
                        PaintCached(dc, cache, style, cards);
                    } else {
                        PaintDirect(dc, style, cards);
                    }
                });
            };
            std::string first;
            EXPECT_EQ(CountDifferences(clippedPaint(false), clippedPaint(true), &first), 0)
                << "style " << style << " clip at " << clip.x << "," << clip.y << ":" << first;
        }
    }
}

TEST(FaceCache, KeepsOneSideAndABoundedNumberOfPixels) {
    FaceCache cache;
    const auto cards = DeckCards(4, 3, 20);
    Render(400, 400, kTableGrey, [&](wxDC& dc) {
        for (const Kaart& card : cards) {
            cache.Draw(card, dc, kClassicalStyle, 10, 10, 50, 0);
            cache.Draw(card, dc, kFaceStyle, 10, 10, 50, 1);
        }
    });
    EXPECT_EQ(cache.Size(), 40u) << "a bitmap per card and style";

    Render(400, 400, kTableGrey, [&](wxDC& dc) { cache.Draw(cards[0], dc, 0, 10, 10, 60, 0); });
    EXPECT_EQ(cache.Size(), 1u) << "a new side drops the bitmaps of the old one";

    // Huge cards: the cache starts afresh rather than grow past its budget.
    Render(1100, 1100, kTableGrey, [&](wxDC& dc) {
        for (const Kaart& card : cards) {
            cache.Draw(card, dc, kBasicStyle, 10, 10, 1080, 0);
            ASSERT_LE(cache.Pixels(), FaceCache::kMaxPixels);
        }
    });
    EXPECT_LT(cache.Size(), cards.size());

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Pixels(), 0);
}

}  // namespace
}  // namespace quarvelo::test
