// Full-table repaints of 81 cards (4 attributes, 3 variants) and 250 cards (7
// attributes, 5 variants) in a 1920 x 1080 window, per style: drawn directly
// by the canvas on a cairo image (/direct), the face arithmetic alone through the recording
// canvas (/recorded), through the face cache when it holds every face
// (/cached), when it renders every face on the spot (/cold), when it holds
// them at another side and scales them (/standin), and the faces of a cold
// table rendered by the cache's background threads (/background). One face
// rendered, per style and side in device pixels (face/render), at a pixel
// scale of 1 and of 2: at 2 the same side is half the card, with pens, rims
// and gaps twice as wide, as a table at a screen scale of 2 renders it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <chrono>
#include <thread>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "cardfaces/face_cache.h"
#include "cardfaces/pixels.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::vector<test::PlacedCard> Table(int cards) {
    return cards == 81 ? test::LayOut(test::DeckCards(4, 3, 81), kWidth, kHeight)
                       : test::LayOut(test::DeckCards(7, 5, cards), kWidth, kHeight);
}

const PixelBox kArea{0, 0, kWidth, kHeight};

// A picture of the table's size, and a context on it.
struct Picture {
    Picture() : image(MakeImage(kWidth, kHeight, {128, 128, 128})), cr(cairo_create(image.get())) {}
    ~Picture() { cairo_destroy(cr); }
    CairoSurface image;
    cairo_t* cr;
};

// Background and every card, as the table window paints.
template <typename DrawOne>
void PaintTable(cairo_t* cr, const std::vector<test::PlacedCard>& cards, DrawOne drawOne) {
    cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
    cairo_paint(cr);
    for (const test::PlacedCard& p : cards) {
        drawOne(p);
    }
}

void BM_Direct(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    Picture picture;
    for (auto _ : state) {
        PaintTable(picture.cr, cards, [&](const test::PlacedCard& p) {
            DrawCard(p.card, picture.cr, style, p.x, p.y, p.s, p.selected);
        });
    }
}

void BM_Recorded(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    test::RecordingCanvas canvas;
    for (auto _ : state) {
        canvas.Clear();
        for (const test::PlacedCard& p : cards) {
            DrawCard(p.card, canvas, style, p.x, p.y, p.s, p.selected);
        }
        benchmark::DoNotOptimize(canvas.Calls().data());
    }
}

void BM_Cached(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    Picture picture;
    FaceCache cache;
    const auto paint = [&] {
        PaintTable(picture.cr, cards, [&](const test::PlacedCard& p) {
            cache.Draw(p.card, picture.cr, style, p.x, p.y, p.s, p.selected, kArea);
        });
    };
    paint();
    for (auto _ : state) {
        paint();
    }
}

void BM_Cold(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    Picture picture;
    FaceCache cache;
    for (auto _ : state) {
        cache.Clear();
        PaintTable(picture.cr, cards, [&](const test::PlacedCard& p) {
            cache.Draw(p.card, picture.cr, style, p.x, p.y, p.s, p.selected, kArea);
        });
    }
}

// The same table laid out 10% smaller: a resize away.
std::vector<test::PlacedCard> Shrunk(int cards) {
    const int w = kWidth * 9 / 10;
    const int h = kHeight * 9 / 10;
    return cards == 81 ? test::LayOut(test::DeckCards(4, 3, 81), w, h)
                       : test::LayOut(test::DeckCards(7, 5, cards), w, h);
}

void BM_StandIn(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    const auto before = Shrunk(static_cast<int>(state.range(1)));
    Picture picture;
    FaceCache cache;
    PaintTable(picture.cr, before, [&](const test::PlacedCard& p) {
        cache.Draw(p.card, picture.cr, style, p.x, p.y, p.s, p.selected, kArea);
    });
    std::vector<FaceRequest> requests;
    for (const test::PlacedCard& p : cards) {
        FaceRequest request;
        if (!cache.Request(p.card, style, p.x, p.y, p.s, kArea, &request) ||
            cache.Find(request).kind != FaceCache::Found::Kind::StandIn) {
            state.SkipWithError("a card without a stand-in");
            return;
        }
        requests.push_back(request);
    }
    for (auto _ : state) {
        std::size_t i = 0;
        PaintTable(picture.cr, cards, [&](const test::PlacedCard& p) {
            const FaceRequest& request = requests[i++];
            FaceCache::DrawFound(picture.cr, request, cache.Find(request), p.x, p.y);
        });
    }
}

// Wall time from handing the faces over to having them all back.
void BM_Background(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    std::vector<FaceRequest> requests;
    for (const test::PlacedCard& p : cards) {
        if (FaceRequest request;
            FaceCache::Request(p.card, style, p.x, p.y, p.s, kArea, &request, 1)) {
            requests.push_back(request);
        }
    }
    const int threads =
        state.range(2) > 0 ? static_cast<int>(state.range(2)) : FaceCache::DefaultThreads();
    FaceCache cache(threads);
    for (auto _ : state) {
        cache.Clear();
        cache.RenderLater(requests);
        while (cache.Rendering()) {
            cache.Collect();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    state.counters["threads"] = threads;
}

// One face, rendered on the calling thread.
void BM_RenderFace(benchmark::State& state) {
    const auto style = static_cast<CardStyle>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    const auto cards = test::DeckCards(7, 5, 64);
    FaceCache cache;
    cache.SetScale(static_cast<double>(state.range(2)));
    std::size_t i = 0;
    for (auto _ : state) {
        cache.Clear();
        FaceRequest request;
        cache.Request(cards[i++ % cards.size()], style, 10, 10, side, {0, 0, 4000, 4000}, &request);
        cache.Render(request);
    }
}

void Faces(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"style", "side", "scale"});
    for (const CardStyleInfo& style : kCardStyles) {
        for (const int side : {40, 80, 160, 320, 640}) {
            bench->Args({static_cast<int>(style.style), side, 1});
        }
        for (const int side : {160, 320}) {
            bench->Args({static_cast<int>(style.style), side, 2});
        }
    }
    bench->Unit(benchmark::kMicrosecond);
}

void Tables(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"style", "cards"});
    for (const int cards : {81, 250}) {
        for (const CardStyleInfo& style : kCardStyles) {
            bench->Args({static_cast<int>(style.style), cards});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Direct)->Name("table/direct")->Apply(Tables);
BENCHMARK(BM_Recorded)->Name("table/recorded")->Apply(Tables);
BENCHMARK(BM_Cached)->Name("table/cached")->Apply(Tables);
BENCHMARK(BM_Cold)->Name("table/cold")->Apply(Tables);
BENCHMARK(BM_StandIn)->Name("table/standin")->Apply(Tables);
BENCHMARK(BM_Background)
    ->Name("table/background")
    ->Apply([](benchmark::internal::Benchmark* bench) {
        bench->ArgNames({"style", "cards", "threads"});
        for (const int cards : {81, 250}) {
            for (const CardStyleInfo& style : kCardStyles) {
                bench->Args({static_cast<int>(style.style), cards, 0});
            }
        }
        // One thread, to see what the second core adds.
        bench->Args({static_cast<int>(CardStyle::Flowers), 250, 1});
        bench->Unit(benchmark::kMillisecond);
    })
    ->UseRealTime();
BENCHMARK(BM_RenderFace)->Name("face/render")->Apply(Faces);

}  // namespace
}  // namespace quarvelo

BENCHMARK_MAIN();
