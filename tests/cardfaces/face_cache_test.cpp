// The face cache against the canvas drawing the faces directly: whole
// tables, pixel for pixel, in every style, whether rendered on the spot or by
// the background threads; stand-ins that cover every card; the background's
// news, face by face, and stale faces dropped; and its memory stays bounded.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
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

using Kind = FaceCache::Found::Kind;

void PaintDirect(cairo_t* cr, CardStyle style, const std::vector<PlacedCard>& cards) {
    for (const PlacedCard& p : cards) {
        DrawCard(p.card, cr, style, p.x, p.y, p.s, p.selected);
    }
}

// The cards on a picture of `area`, through the cache.
void PaintCached(cairo_t* cr, FaceCache& cache, CardStyle style,
                 const std::vector<PlacedCard>& cards, const PixelBox& area) {
    for (const PlacedCard& p : cards) {
        cache.Draw(p.card, cr, style, p.x, p.y, p.s, p.selected, area);
    }
}

// What the cache holds for the card at (x, y) with side s on a picture of
// `area`; Exact for a card drawn directly.
Kind Holds(FaceCache& cache, const Card& card, CardStyle style, int x, int y, int s,
           const PixelBox& area) {
    FaceRequest request;
    if (!cache.Request(card, style, x, y, s, area, &request)) {
        return Kind::Exact;
    }
    return cache.Find(request).kind;
}

// Counts differing pixels and describes the first few.
int CountDifferences(const Image& a, const Image& b, std::string* first) {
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
            const Image direct = Render(table.w, table.h, kTableGrey,
                                        [&](cairo_t* cr) { PaintDirect(cr, style, cards); });
            // The first paint fills the cache, the second only copies.
            for (const char* paint : {"first paint", "second paint"}) {
                const Image cached = Render(table.w, table.h, kTableGrey, [&](cairo_t* cr) {
                    PaintCached(cr, cache, style, cards, {0, 0, table.w, table.h});
                });
                std::string first;
                EXPECT_EQ(CountDifferences(direct, cached, &first), 0)
                    << table.name << ", style " << style << ", " << paint << ":" << first;
            }
        }
    }
}

// A repaint of a box, as after a click (one cell) or across cards, draws
// the cards that reach into it whole and shows in the box what a paint of
// the whole table shows there.
TEST(FaceCache, RepaintOfABoxMatchesDirectDrawing) {
    const auto cards = LayOut(DeckCards(4, 3, 12), 500, 400);
    for (const CardStyleInfo& row : kCardStyles) {
        const CardStyle style = row.style;
        const Image direct =
            Render(500, 400, kTableGrey, [&](cairo_t* cr) { PaintDirect(cr, style, cards); });
        for (const PixelBox box : {PixelBox{131, 131, 125, 125}, PixelBox{60, 70, 333, 111}}) {
            FaceCache cache;
            std::vector<PlacedCard> reaching;
            for (const PlacedCard& p : cards) {
                const int reach = kWidestRimMargin + p.s / 20;
                if (!box.Intersect({p.x - reach, p.y - reach, p.s + 2 * reach, p.s + 2 * reach})
                         .Empty()) {
                    reaching.push_back(p);
                }
            }
            ASSERT_LT(reaching.size(), cards.size());
            const Image repaint = Render(500, 400, kTableGrey, [&](cairo_t* cr) {
                PaintCached(cr, cache, style, reaching, {0, 0, 500, 400});
            });
            int differing = 0;
            for (int y = box.y; y < box.y + box.h; ++y) {
                for (int x = box.x; x < box.x + box.w; ++x) {
                    differing += PixelAt(repaint, x, y) != PixelAt(direct, x, y);
                }
            }
            EXPECT_EQ(differing, 0) << "style " << style << " box at " << box.x << "," << box.y;
        }
    }
}

// Sides stay, to scale from while a new side is rendered, but only a few of
// them and within the pixel budget; the side used longest ago goes first,
// when there are too many and when a settled table trims them.
TEST(FaceCache, KeepsAFewSidesWithinItsBudget) {
    FaceCache cache;
    const auto cards = DeckCards(4, 3, 20);
    const PixelBox area{0, 0, 400, 400};
    Render(400, 400, kTableGrey, [&](cairo_t* cr) {
        for (const Card& card : cards) {
            cache.Draw(card, cr, CardStyle::Classical, 10, 10, 50, 0, area);
            cache.Draw(card, cr, CardStyle::Faces, 10, 10, 50, 1, area);
        }
    });
    EXPECT_EQ(cache.Size(), 40u) << "a picture per card and style";
    EXPECT_EQ(cache.Sides(), 2u);

    Render(400, 400, kTableGrey, [&](cairo_t* cr) {
        for (const int side : {60, 70, 80}) {
            cache.Draw(cards[0], cr, CardStyle::Classical, 10, 10, side, 0, area);
        }
    });
    EXPECT_EQ(cache.Sides(), FaceCache::kMaxSides);
    EXPECT_EQ(Holds(cache, cards[1], CardStyle::Classical, 10, 10, 50, area), Kind::None)
        << "the Classical faces of side 50 were used longest ago";
    EXPECT_EQ(Holds(cache, cards[1], CardStyle::Faces, 10, 10, 50, area), Kind::Exact);
    EXPECT_EQ(Holds(cache, cards[0], CardStyle::Classical, 10, 10, 50, area), Kind::StandIn)
        << "scaled from side 60";
    EXPECT_EQ(Holds(cache, cards[0], CardStyle::Classical, 10, 10, 90, area), Kind::StandIn);
    EXPECT_EQ(Holds(cache, cards[0], CardStyle::Basic, 10, 10, 50, area), Kind::None)
        << "stand-ins are of the same style";

    // A settled table keeps the faces of its own cards at its own side.
    const long long pixels = cache.Pixels();
    cache.KeepOnly({CardStyle::Classical, 80}, [&](const Card& card) { return card == cards[0]; });
    EXPECT_EQ(cache.Sides(), 1u);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_LT(cache.Pixels(), pixels);
    EXPECT_EQ(Holds(cache, cards[0], CardStyle::Classical, 10, 10, 80, area), Kind::Exact);
    EXPECT_EQ(Holds(cache, cards[0], CardStyle::Classical, 10, 10, 60, area), Kind::StandIn)
        << "the other sides go; the one kept stands in";
    EXPECT_EQ(Holds(cache, cards[1], CardStyle::Faces, 10, 10, 50, area), Kind::None)
        << "the other styles go";

    // Huge cards: the cache starts afresh rather than grow past its budget.
    Render(1100, 1100, kTableGrey, [&](cairo_t* cr) {
        for (const Card& card : cards) {
            cache.Draw(card, cr, CardStyle::Basic, 10, 10, 1080, 0, {0, 0, 1100, 1100});
            ASSERT_LE(cache.Pixels(), FaceCache::kMaxPixels);
        }
    });
    EXPECT_LT(cache.Size(), cards.size());

    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(cache.Pixels(), 0);
}

// The requests for every card of a table painted on a w x h picture.
std::vector<FaceRequest> Requests(const std::vector<PlacedCard>& cards, CardStyle style, int w,
                                  int h) {
    std::vector<FaceRequest> requests;
    for (const PlacedCard& p : cards) {
        if (FaceRequest request;
            FaceCache::Request(p.card, style, p.x, p.y, p.s, {0, 0, w, h}, &request, 1)) {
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

// What the cache holds for the cards, as a paint shows it: exact faces and
// stand-ins, nothing else (neither cards drawn directly nor marks).
void PaintKept(cairo_t* cr, FaceCache& cache, CardStyle style, const std::vector<PlacedCard>& cards,
               const PixelBox& area) {
    for (const PlacedCard& p : cards) {
        if (FaceRequest request; cache.Request(p.card, style, p.x, p.y, p.s, area, &request)) {
            FaceCache::DrawFound(cr, request, cache.Find(request), p.x, p.y);
        }
    }
}

// Faces rendered by the background threads into images of their own are
// the faces drawn directly, cut ones at the picture's edges included.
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
            const PixelBox area{0, 0, table.w, table.h};
            for (const PlacedCard& p : cards) {
                ASSERT_EQ(Holds(cache, p.card, style, p.x, p.y, p.s, area), Kind::Exact)
                    << table.name << ", style " << style;
            }
            // Unselected, and without the cards the cache does not keep.
            std::vector<PlacedCard> kept;
            for (PlacedCard p : cards) {
                p.selected = 0;
                if (FaceRequest request;
                    cache.Request(p.card, style, p.x, p.y, p.s, area, &request)) {
                    kept.push_back(p);
                }
            }
            const Image direct = Render(table.w, table.h, kTableGrey,
                                        [&](cairo_t* cr) { PaintDirect(cr, style, kept); });
            const Image fromCache = Render(table.w, table.h, kTableGrey, [&](cairo_t* cr) {
                PaintKept(cr, cache, style, kept, area);
            });
            std::string first;
            EXPECT_EQ(CountDifferences(direct, fromCache, &first), 0)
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
    EXPECT_TRUE(cache.Collect().empty()) << "nothing rendered while held";
    EXPECT_TRUE(cache.Rendering());
    cache.Release();
    ASSERT_TRUE(AwaitBackground(cache));
    EXPECT_EQ(cache.Size(), wider.size());
    EXPECT_EQ(cache.Sides(), 1u);
}

// Each face the threads finish is news, passed on at once; faces asked for
// before a request of another side are dropped when they come in, not kept.
TEST(FaceCache, FacesComeOneByOneAndStaleOnesAreDropped) {
    FaceCache cache(1);
    std::mutex mutex;
    std::condition_variable told;
    int news = 0;
    cache.SetOnRendered([&] {
        const std::lock_guard lock(mutex);
        ++news;
        told.notify_all();
    });
    const auto awaitNews = [&](int count) {
        std::unique_lock lock(mutex);
        return told.wait_for(lock, std::chrono::seconds(20), [&] { return news >= count; });
    };
    const auto cards = LayOut(DeckCards(5, 4, 40), 600, 400);
    const std::vector<FaceRequest> requests = Requests(cards, CardStyle::Faces, 600, 400);
    cache.RenderLater({requests[0]});
    ASSERT_TRUE(awaitNews(1));
    EXPECT_EQ(cache.Collect(), std::vector<FaceRequest>{requests[0]});
    cache.RenderLater({requests[1]});
    ASSERT_TRUE(awaitNews(2)) << "news of the next face, once the one before was collected";

    // Done but not collected, a face of side s is dropped once faces of
    // another side are asked for.
    const auto wider = LayOut(DeckCards(5, 4, 40), 800, 400);
    std::vector<FaceRequest> later = Requests(wider, CardStyle::Faces, 800, 400);
    ASSERT_NE(later[0].side, requests[1].side);
    cache.Hold();
    cache.RenderLater(later);
    EXPECT_TRUE(cache.Collect().empty());
    EXPECT_EQ(cache.Size(), 1u) << "only the first face";
    EXPECT_TRUE(cache.Underway(later[0]));
    EXPECT_FALSE(cache.Underway(requests[2]));
    cache.Release();
    ASSERT_TRUE(AwaitBackground(cache));
    EXPECT_EQ(cache.Size(), 1u + later.size());
}

// A palette is kept like a scale: a new one forgets every face, those the
// threads had done in the old one included, and the cache's faces
// are those of its palette, pixel for pixel as drawn directly, in every
// style, whether rendered on the spot or by the background threads.
TEST(FaceCache, ANewPaletteForgetsEveryFaceAndDrawsItsOwn) {
    FaceCache cache(1);
    std::mutex mutex;
    std::condition_variable told;
    bool news = false;
    cache.SetOnRendered([&] {
        const std::lock_guard lock(mutex);
        news = true;
        told.notify_all();
    });
    const auto cards = LayOut(DeckCards(5, 4, 12), 600, 400);
    const PixelBox area{0, 0, 600, 400};
    const std::vector<FaceRequest> standard = Requests(cards, CardStyle::Flowers, 600, 400);
    cache.Render(standard[0]);
    cache.RenderLater({standard[1]});
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(20), [&] { return news; }));
    }
    cache.SetPalette(Palette::ColourSafe);
    EXPECT_EQ(cache.FacePalette(), Palette::ColourSafe);
    EXPECT_TRUE(cache.Collect().empty()) << "the face the threads had done in the old palette";
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(
        Holds(cache, cards[0].card, CardStyle::Flowers, cards[0].x, cards[0].y, cards[0].s, area),
        Kind::None)
        << "no stand-in of the old palette either";

    for (const CardStyleInfo& row : kCardStyles) {
        const Image direct = Render(600, 400, kTableGrey, [&](cairo_t* cr) {
            for (const PlacedCard& p : cards) {
                DrawCard(p.card, cr, row.style, p.x, p.y, p.s, p.selected, 1, Palette::ColourSafe);
            }
        });
        std::vector<FaceRequest> requests;
        for (const PlacedCard& p : cards) {
            FaceRequest request;
            ASSERT_TRUE(cache.Request(p.card, row.style, p.x, p.y, p.s, area, &request));
            EXPECT_EQ(request.palette, Palette::ColourSafe);
            requests.push_back(request);
        }
        requests.erase(requests.begin());  // the first rendered on the spot
        cache.RenderLater(requests);
        ASSERT_TRUE(AwaitBackground(cache)) << row.style;
        const Image cached = Render(600, 400, kTableGrey, [&](cairo_t* cr) {
            PaintCached(cr, cache, row.style, cards, area);
        });
        std::string first;
        EXPECT_EQ(CountDifferences(direct, cached, &first), 0) << row.style << ":" << first;
    }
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
// already. Stand-ins come from faces rendered on the spot (Draw) and by the
// background threads alike. Painted on two backgrounds, a pixel the
// stand-ins cover is the same on both, and one they leave is each
// background's.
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
                Render(700, 450, kTableGrey, [&](cairo_t* cr) {
                    PaintCached(cr, cache, style, before, {0, 0, 700, 450});
                });
            }
            const PixelBox area{0, 0, 820, 520};
            for (const PlacedCard& p : after) {
                ASSERT_EQ(Holds(cache, p.card, style, p.x, p.y, p.s, area), Kind::StandIn) << what;
            }
            const Image images[] = {
                Render(820, 520, backgrounds[0],
                       [&](cairo_t* cr) { PaintKept(cr, cache, style, after, area); }),
                Render(820, 520, backgrounds[1],
                       [&](cairo_t* cr) { PaintKept(cr, cache, style, after, area); })};
            int outside = 0;
            int holes = 0;
            for (int y = 0; y < 520; ++y) {
                for (int x = 0; x < 820; ++x) {
                    const bool inCard = std::any_of(after.begin(), after.end(), [&](auto& p) {
                        return PixelBox{p.x, p.y, p.s, p.s}.Contains({x, y, 1, 1});
                    });
                    if (inCard) {
                        holes += PixelAt(images[0], x, y) != PixelAt(images[1], x, y);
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
