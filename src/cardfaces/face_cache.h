// FaceCache: card faces kept as pictures for the table window's repaints. A
// face depends only on the card's values, the style and the side, so one
// picture per such triple, grey rim included, blitted at the card's corner
// paints the same pixels as drawing the face there. Faces are rendered on
// demand, or by background threads while a paint makes do with what the
// cache holds: the exact face, or the card's face at another side, scaled.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/graphics.h>

#include "cardfaces/cairo_surface.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace quarvelo {

// One face as a paint needs it: the card, the style, the side, and the part
// of its rim square that the paint can show, relative to the rim's corner
// (the whole rim unless the face is cut by the edge of the paint), at a pixel
// scale (Canvas::Px).
struct FaceRequest {
    Card card;
    CardStyle style;
    int side;
    std::array<int, 4> part;
    double scale = 1;
    friend bool operator==(const FaceRequest&, const FaceRequest&) = default;
};

class FaceCache {
  public:
    // At most this many pixels of pictures (4 bytes each) are kept: a few
    // tables' worth on a large screen. Past it the sides used longest ago
    // go first.
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;
    // Sides kept at once: the table's, and a few earlier ones to scale from
    // while the table's are rendered (a dragged window edge makes many).
    static constexpr std::size_t kMaxSides = 4;

    // Cards smaller than this (times the pixel scale) are drawn directly. A face paints nothing
    // beyond its rim from this side up; below it the teeth's dividing lines,
    // which stop two pixels short of edges less than two pixels away, run
    // back out of the card. Such cards are a few pixels and cheap to draw.
    static constexpr int kSmallestCachedSide = 4;

    // The nice value of the background threads, above the GUI thread's.
    static constexpr int kBackgroundNice = 5;

    // `threads` background threads render what RenderLater asks for; with 0
    // faces are rendered only on demand.
    explicit FaceCache(int threads = 0);
    ~FaceCache();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // The background threads a window should use: one per core.
    static int DefaultThreads();

    // Device pixels per pixel of the faces' fixed measures (Canvas::Px): the
    // screen's scale, for a table that paints in device pixels. Every side
    // and position given to the cache is in device pixels. A new scale
    // forgets every face, and faces of the old one still under way are
    // dropped when they come in.
    void SetScale(double scale);
    double Scale() const { return m_scale; }

    // Same pixels as DrawCard(card, dc, style, x, y, s, selected); a missing
    // face is rendered first.
    void Draw(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
              unsigned char selected);

    // For a paint that must not wait. `area` is where the paint can draw: the
    // DC's size within its clipping box (PaintArea).
    enum class Kept {
        Exact,    // the face itself, or a face that is drawn directly
        StandIn,  // the card's face in the style at another side, or cut otherwise
        None,
    };
    static wxRect PaintArea(wxDC& dc);
    // What the cache holds for the card at (x, y) with side s.
    Kept Find(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area);
    // Paints the face Find finds (a stand-in scaled to the card's square,
    // nothing for None), then the mark when `selected` is non-zero.
    void DrawKept(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
                  unsigned char selected, const wxRect& area);
    // Whether DrawKept draws a kept picture of the exact face for the card,
    // and if so the rectangle it covers, every pixel of it opaque: a paint
    // need not lay the table's grey there first.
    bool Covers(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area,
                wxRect* cover);
    // Renders the card's exact face now, unless it is kept.
    void Render(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area);

    // The face a paint within `area` needs for the card at (x, y), or false
    // when it needs none from the cache (drawn directly, or outside `area`).
    static bool Request(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area,
                        FaceRequest* request, double scale = 1);
    // Hands these faces, those not kept or being rendered, to the background
    // threads in place of what they had still to begin.
    void RenderLater(const std::vector<FaceRequest>& faces);
    // Called on a background thread whenever its work has run out; it must
    // only pass the news to the GUI thread (wxEvtHandler::CallAfter).
    void SetOnRendered(std::function<void()> onRendered);
    // Ends the background work for good: no face is begun any more, and it
    // returns once the threads are gone, with any call of the function
    // SetOnRendered gave that was under way. Whoever that function reports to
    // calls it before going.
    void Stop();
    // While held, the background threads begin no new face: a paint holds
    // them, so that it has a core to itself. A face under way is finished.
    // Holds nest; each Hold wants its Release.
    void Hold();
    void Release();
    // Keeps what the background threads have rendered; true if anything came.
    bool Collect();
    // Whether background work is queued, running or not yet collected.
    bool Rendering() const;

    // Drops the sides used longest ago until at most `sides` are left: a
    // settled table keeps its own and the one before.
    void Trim(std::size_t sides);
    // Forgets every face (background work under way still comes in).
    void Clear();

    // The faces held and their pixels, for tests and benchmarks.
    std::size_t Size() const;
    long long Pixels() const { return m_pixels; }
    std::size_t Sides() const { return m_generations.size(); }

  private:
    struct CardHash {
        std::size_t operator()(const Card& card) const;
    };
    // A face is a cairo picture of its own, rendered on the GUI thread or
    // in the background alike, and drawn through cairo: wx's own bitmaps
    // would cost a copy or two of every face on the way.
    struct Face {
        std::array<int, 4> part;
        CairoSurface picture;
    };
    // The faces of one style at one side.
    struct Generation {
        std::unordered_map<Card, std::vector<Face>, CardHash> faces;
        long long pixels = 0;
        std::size_t count = 0;
        unsigned long lastUse = 0;
    };
    using GenerationKey = std::pair<CardStyle, int>;  // style, side

    Face* FindExact(const FaceRequest& request);
    // The card's face at the side nearest to `side` that shows its whole
    // square (at `side` itself, one cut by another clip); sets `side` to its
    // side.
    Face* FindStandIn(const Card& card, CardStyle style, int* side);
    void Store(const FaceRequest& request, CairoSurface picture);
    // Makes room for `pixels` more, dropping the sides used longest ago; the
    // side `keep` goes last.
    void MakeRoom(long long pixels, const GenerationKey& keep);
    // The side used longest ago other than `keep`, or none.
    std::map<GenerationKey, Generation>::iterator Oldest(const GenerationKey& keep);

    void StartThreads();
    void StopThreads();
    void RunThread();

    std::map<GenerationKey, Generation> m_generations;
    double m_scale = 1;
    long long m_pixels = 0;
    unsigned long m_uses = 0;

    // Shared with the background threads, under m_mutex.
    const int m_threadCount;
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FaceRequest> m_queue;
    std::vector<FaceRequest> m_running;
    std::vector<std::pair<FaceRequest, CairoSurface>> m_done;
    std::function<void()> m_onRendered;
    int m_holds = 0;
    bool m_stop = false;
};

}  // namespace quarvelo
