// Full-table repaints of 81 cards (4 attributes, 3 variants) and 250 cards (7
// attributes, 5 variants) in a 1920 x 1080 window, per style: drawn directly
// on a wxBitmap (/direct), the face arithmetic alone through the recording
// canvas (/recorded), through the face cache when it holds every face
// (/cached) and on the first paint after a resize or style change (/cold).
#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/init.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"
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

// Background and every card, as the table window paints.
template <typename DrawOne>
void PaintTable(wxDC& dc, const std::vector<test::PlacedCard>& cards, DrawOne drawOne) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
    dc.DrawRectangle(0, 0, kWidth, kHeight);
    for (const test::PlacedCard& p : cards) {
        drawOne(p);
    }
}

void BM_Direct(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    for (auto _ : state) {
        PaintTable(dc, cards, [&](const test::PlacedCard& p) {
            DrawCard(p.card, dc, style, p.x, p.y, p.s, p.selected);
        });
    }
}

void BM_Recorded(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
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
    const int style = static_cast<int>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    FaceCache cache;
    const auto paint = [&] {
        PaintTable(dc, cards, [&](const test::PlacedCard& p) {
            cache.Draw(p.card, dc, style, p.x, p.y, p.s, p.selected);
        });
    };
    paint();
    for (auto _ : state) {
        paint();
    }
}

void BM_Cold(benchmark::State& state) {
    const int style = static_cast<int>(state.range(0));
    const auto cards = Table(static_cast<int>(state.range(1)));
    wxBitmap bitmap(kWidth, kHeight, 24);
    wxMemoryDC dc(bitmap);
    FaceCache cache;
    for (auto _ : state) {
        cache.Clear();
        PaintTable(dc, cards, [&](const test::PlacedCard& p) {
            cache.Draw(p.card, dc, style, p.x, p.y, p.s, p.selected);
        });
    }
}

void Tables(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"style", "cards"});
    for (const int cards : {81, 250}) {
        for (int style = 0; style < kStyleCount; ++style) {
            bench->Args({style, cards});
        }
    }
    bench->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Direct)->Name("table/direct")->Apply(Tables);
BENCHMARK(BM_Recorded)->Name("table/recorded")->Apply(Tables);
BENCHMARK(BM_Cached)->Name("table/cached")->Apply(Tables);
BENCHMARK(BM_Cold)->Name("table/cold")->Apply(Tables);

}  // namespace
}  // namespace quarvelo

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Drawing on a wxBitmap needs wx's GUI side up, with a display.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
