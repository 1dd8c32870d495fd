// The face cache against direct drawing: whole tables, pixel for pixel, in
// every style, whether rendered on the spot or by the background threads;
// stand-ins that cover every card; and its memory stays bounded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/face_cache.h"
#include "cardfaces/pixels.h"
#include "cardfaces/recording_canvas.h"
#include "support/thread_names.h"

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

void PaintDirect(wxDC& dc, CardStyle style, const std::vector<PlacedCard>& cards) {
    for (const PlacedCard& p : cards) {
        DrawCard(p.card, dc, style, p.x, p.y, p.s, p.selected);
    }
}

void PaintCached(wxDC& dc, FaceCache& cache, CardStyle style,
                 const std::vector<PlacedCard>& cards) {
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
        for (int index = 0; index <= kCardStyleCount; ++index) {
            // The last is a value no style has: it draws only the mark.
            const auto style = static_cast<CardStyle>(index);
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
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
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

// Sides stay, to scale from while a new side is rendered, but only a few of
// them and within the pixel budget; the side used longest ago goes first,
// when there are too many and when a settled table trims them.
TEST(FaceCache, KeepsAFewSidesWithinItsBudget) {
    FaceCache cache;
    const auto cards = DeckCards(4, 3, 20);
    const wxRect area(0, 0, 400, 400);
    Render(400, 400, kTableGrey, [&](wxDC& dc) {
        for (const Card& card : cards) {
            cache.Draw(card, dc, CardStyle::Classical, 10, 10, 50, 0);
            cache.Draw(card, dc, CardStyle::Faces, 10, 10, 50, 1);
        }
    });
    EXPECT_EQ(cache.Size(), 40u) << "a picture per card and style";
    EXPECT_EQ(cache.Sides(), 2u);

    Render(400, 400, kTableGrey, [&](wxDC& dc) {
        for (const int side : {60, 70, 80}) {
            cache.Draw(cards[0], dc, CardStyle::Classical, 10, 10, side, 0);
        }
    });
    EXPECT_EQ(cache.Sides(), FaceCache::kMaxSides);
    EXPECT_EQ(cache.Find(cards[1], CardStyle::Classical, 10, 10, 50, area), FaceCache::Kept::None)
        << "the Classical faces of side 50 were used longest ago";
    EXPECT_EQ(cache.Find(cards[1], CardStyle::Faces, 10, 10, 50, area), FaceCache::Kept::Exact);
    EXPECT_EQ(cache.Find(cards[0], CardStyle::Classical, 10, 10, 50, area),
              FaceCache::Kept::StandIn)
        << "scaled from side 60";
    EXPECT_EQ(cache.Find(cards[0], CardStyle::Classical, 10, 10, 90, area),
              FaceCache::Kept::StandIn);
    EXPECT_EQ(cache.Find(cards[0], CardStyle::Basic, 10, 10, 50, area), FaceCache::Kept::None)
        << "stand-ins are of the same style";

    cache.Trim(2);
    EXPECT_EQ(cache.Sides(), 2u);
    EXPECT_EQ(cache.Find(cards[0], CardStyle::Classical, 10, 10, 80, area), FaceCache::Kept::Exact);
    EXPECT_EQ(cache.Find(cards[0], CardStyle::Classical, 10, 10, 60, area), FaceCache::Kept::Exact);
    EXPECT_EQ(cache.Find(cards[1], CardStyle::Faces, 10, 10, 50, area), FaceCache::Kept::None)
        << "trimmed as the side used longest ago";

    // Huge cards: the cache starts afresh rather than grow past its budget.
    Render(1100, 1100, kTableGrey, [&](wxDC& dc) {
        for (const Card& card : cards) {
            cache.Draw(card, dc, CardStyle::Basic, 10, 10, 1080, 0);
            ASSERT_LE(cache.Pixels(), FaceCache::kMaxPixels);
        }
    });
    EXPECT_LT(cache.Size(), cards.size());

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Pixels(), 0);
}

// The requests for every card of a table painted on a w x h bitmap.
std::vector<FaceRequest> Requests(const std::vector<PlacedCard>& cards, CardStyle style, int w,
                                  int h) {
    std::vector<FaceRequest> requests;
    for (const PlacedCard& p : cards) {
        if (FaceRequest request;
            FaceCache::Request(p.card, style, p.x, p.y, p.s, wxRect(0, 0, w, h), &request)) {
            requests.push_back(request);
        }
    }
    return requests;
}

bool AwaitBackground(FaceCache& cache) {
    for (int i = 0; i < 2000 && cache.Rendering(); ++i) {
        cache.Collect();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    cache.Collect();
    return !cache.Rendering();
}

void PaintKept(wxDC& dc, FaceCache& cache, CardStyle style, const std::vector<PlacedCard>& cards) {
    const wxRect area = FaceCache::PaintArea(dc);
    for (const PlacedCard& p : cards) {
        cache.DrawKept(p.card, dc, style, p.x, p.y, p.s, p.selected, area);
    }
}

// Faces rendered by the background threads into images of their own are
// the faces drawn on a DC, cut ones at the bitmap's edges included.
TEST(FaceCache, BackgroundFacesMatchDirectDrawing) {
    std::atomic<int> news = 0;
    FaceCache cache(2);
    cache.SetOnRendered([&news] { ++news; });
    for (const TableCase& table : kTables) {
        const auto cards =
            LayOut(DeckCards(table.attributes, table.variants, table.cards), table.w, table.h);
        for (int index = 0; index <= kCardStyleCount; ++index) {
            // The last is a value no style has: it draws only the mark.
            const auto style = static_cast<CardStyle>(index);
            const int newsBefore = news;
            const std::vector<FaceRequest> requests = Requests(cards, style, table.w, table.h);
            cache.RenderLater(requests);
            ASSERT_TRUE(AwaitBackground(cache)) << table.name << ", style " << style;
            const wxRect area(0, 0, table.w, table.h);
            for (const PlacedCard& p : cards) {
                ASSERT_EQ(cache.Find(p.card, style, p.x, p.y, p.s, area), FaceCache::Kept::Exact)
                    << table.name << ", style " << style;
            }
            const wxImage direct = Render(table.w, table.h, kTableGrey,
                                          [&](wxDC& dc) { PaintDirect(dc, style, cards); });
            const wxImage kept = Render(table.w, table.h, kTableGrey,
                                        [&](wxDC& dc) { PaintKept(dc, cache, style, cards); });
            std::string first;
            EXPECT_EQ(CountDifferences(direct, kept, &first), 0)
                << table.name << ", style " << style << ":" << first;
            if (!requests.empty()) {
                EXPECT_GT(news, newsBefore) << "the threads said when they were done";
            }
        }
    }
}

// Held, the threads begin nothing; released, they render what was asked,
// the latest request in place of the one before.
TEST(FaceCache, HeldThreadsWaitAndTheLatestRequestWins) {
    FaceCache cache(2);
    const auto cards = LayOut(DeckCards(5, 4, 40), 600, 400);
    const auto wider = LayOut(DeckCards(5, 4, 40), 800, 400);
    cache.Hold();
    cache.RenderLater(Requests(cards, CardStyle::Flowers, 600, 400));
    cache.RenderLater(Requests(wider, CardStyle::Flowers, 800, 400));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(cache.Collect()) << "nothing rendered while held";
    EXPECT_TRUE(cache.Rendering());
    cache.Release();
    ASSERT_TRUE(AwaitBackground(cache));
    EXPECT_EQ(cache.Size(), wider.size());
    EXPECT_EQ(cache.Sides(), 1u);
}

// The renderers carry their name.
TEST(FaceCache, RenderersCarryTheirName) {
    FaceCache cache(2);
    cache.Hold();  // the threads start and wait
    cache.RenderLater(
        Requests(LayOut(DeckCards(5, 4, 40), 600, 400), CardStyle::Flowers, 600, 400));
    const std::vector<std::string> names = quarvelo::test::ThreadNames(getpid());
    EXPECT_EQ(std::count(names.begin(), names.end(), "quarvelo-faces"), 2);
    cache.Release();
    EXPECT_TRUE(AwaitBackground(cache));
}

// A stand-in covers its card's square, scaled from the card's face at
// another side, and paints nothing outside it: its rim is the table's grey
// already. Stand-ins come from faces rendered on the GUI thread (Draw) and
// from the background threads alike. Painted on two backgrounds, a pixel
// the stand-ins cover is the same on both, and one they leave is each
// background's. One exception: a picture from the background threads is
// scaled smoothly, so where its face was cut at the window's edge, its last
// column or row is blended with what lies beyond (for a frame or two).
TEST(FaceCache, StandInsFillEveryCardSquareAndNothingElse) {
    const Colour backgrounds[] = {{1, 2, 3}, {250, 9, 130}};
    const auto before = LayOut(DeckCards(7, 5, 60), 700, 450);
    auto after = LayOut(DeckCards(7, 5, 60), 820, 520);
    for (PlacedCard& p : after) {
        p.selected = 0;
    }
    for (const bool background : {false, true}) {
        for (const CardStyleInfo& row : kCardStyles) {
            const CardStyle style = row.style;
            const std::string what =
                std::string("style ") + row.name + (background ? ", background" : "");
            FaceCache cache(background ? 2 : 0);
            if (background) {
                cache.RenderLater(Requests(before, style, 700, 450));
                ASSERT_TRUE(AwaitBackground(cache)) << what;
            } else {
                Render(700, 450, kTableGrey,
                       [&](wxDC& dc) { PaintCached(dc, cache, style, before); });
            }
            const wxRect area(0, 0, 820, 520);
            for (const PlacedCard& p : after) {
                ASSERT_EQ(cache.Find(p.card, style, p.x, p.y, p.s, area), FaceCache::Kept::StandIn)
                    << what;
            }
            const wxImage images[] = {Render(820, 520, backgrounds[0],
                                             [&](wxDC& dc) { PaintKept(dc, cache, style, after); }),
                                      Render(820, 520, backgrounds[1], [&](wxDC& dc) {
                                          PaintKept(dc, cache, style, after);
                                      })};
            int outside = 0;
            int holes = 0;
            for (int y = 0; y < 520; ++y) {
                for (int x = 0; x < 820; ++x) {
                    const bool inCard = std::any_of(after.begin(), after.end(), [&](auto& p) {
                        return wxRect(p.x, p.y, p.s, p.s).Contains(x, y);
                    });
                    if (inCard) {
                        const bool lastColumnOrRow = std::any_of(
                            after.begin(), after.end(),
                            [&](auto& p) { return x == p.x + p.s - 1 || y == p.y + p.s - 1; });
                        holes += PixelAt(images[0], x, y) != PixelAt(images[1], x, y) &&
                                 !(background && lastColumnOrRow);
                    } else {
                        outside += PixelAt(images[0], x, y) != backgrounds[0] ||
                                   PixelAt(images[1], x, y) != backgrounds[1];
                    }
                }
            }
            EXPECT_EQ(holes, 0) << what;
            EXPECT_EQ(outside, 0) << what;
        }
    }
}

}  // namespace
}  // namespace quarvelo::test
