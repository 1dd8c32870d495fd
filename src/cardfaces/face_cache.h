// FaceCache: card faces kept as cairo pictures for the table's paints. A face
// depends only on the card's values, the style and the side, so one picture
// per such triple, grey rim included, copied to the card's corner paints the
// same pixels as drawing the face there. A paint asks once per card what the
// cache holds: the exact face, or the card's face at another side to scale
// (a stand-in), or nothing. Faces are rendered on the spot, or by background
// threads that report each face as it comes. Nothing here touches wx: the
// pictures are drawn by CairoCanvas on whichever thread renders them.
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

#include <cairo.h>

#include "cardfaces/cairo_surface.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace quarvelo {

// A rectangle of device pixels.
struct PixelBox {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    PixelBox Intersect(const PixelBox& other) const;
    bool Contains(const PixelBox& other) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// One face as a paint needs it: the card, the style, the side, and the part
// of its rim square that the paint can show, relative to the rim's corner
// (the whole rim unless the face is cut by the edge of the window), at a
// pixel scale (Canvas::Px), in one of the style's palettes.
struct FaceRequest {
    Card card;
    CardStyle style;
    int side;
    PixelBox part;
    double scale = 1;
    Palette palette = Palette::Standard;
    friend bool operator==(const FaceRequest&, const FaceRequest&) = default;
};

class FaceCache {
  public:
    // A side of faces: the style and the side.
    using GenerationKey = std::pair<CardStyle, int>;

    // At most this many pixels of pictures (4 bytes each) are kept: a few
    // tables' worth on a large screen. Past it the sides used longest ago
    // go first.
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;
    // Sides kept at once: the table's, and a few earlier ones to scale from
    // while the table's are rendered.
    static constexpr std::size_t kMaxSides = 4;

    // Cards smaller than this (times the pixel scale) are drawn directly. A
    // face paints nothing beyond its rim from this side up; below it the
    // teeth's dividing lines, which stop two pixels short of edges less than
    // two pixels away, run back out of the card. Such cards are a few pixels
    // and cheap to draw.
    static constexpr int kSmallestCachedSide = 4;

    // The nice value of the background threads, above the GUI thread's.
    static constexpr int kBackgroundNice = 5;

    // `threads` background threads render what RenderLater asks for; with 0
    // faces are rendered only on the spot.
    explicit FaceCache(int threads = 0);
    ~FaceCache();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // The background threads a window should use: one per core, at most 8.
    // A second thread on two cores pays: a style change of 250 cards at a
    // scale of 2 settles in 92-110 ms with two, 132-135 ms with one.
    static int DefaultThreads();

    // Device pixels per pixel of the faces' fixed measures (Canvas::Px): the
    // screen's scale, for a table that paints in device pixels. Every side
    // and position given to the cache is in device pixels. A new scale
    // forgets every face, and faces of the old one still under way are
    // dropped when they come in.
    void SetScale(double scale);
    double Scale() const { return m_scale; }
    // The palette the faces are drawn in, the same way: a new one forgets
    // every face, and faces of the old one still under way are dropped.
    void SetPalette(Palette palette);
    Palette FacePalette() const { return m_palette; }

    // The face a paint within `area` needs for the card at (x, y) with side
    // s, or false when it needs none from the cache: the card is drawn
    // directly (too small, or a style without faces) or lies outside `area`.
    static bool Request(const Card& card, CardStyle style, int x, int y, int s,
                        const PixelBox& area, FaceRequest* request, double scale,
                        Palette palette = Palette::Standard);
    bool Request(const Card& card, CardStyle style, int x, int y, int s, const PixelBox& area,
                 FaceRequest* request) const {
        return Request(card, style, x, y, s, area, request, m_scale, m_palette);
    }

    // What the cache holds for a request, found in one lookup. The picture
    // is shared: it stays valid whatever the cache does afterwards.
    struct Found {
        enum class Kind { Exact, StandIn, None };
        Kind kind = Kind::None;
        CairoSurface picture;
        PixelBox part;  // of the picture's rim square
        int side = 0;   // of the picture's face
    };
    Found Find(const FaceRequest& request);
    // Renders the request's face now and keeps it.
    Found Render(const FaceRequest& request);
    // Draws what was found for `request` with the card's corner at (x, y):
    // an exact face as it is, a stand-in scaled to the card's square (the
    // grey rim is the table's already), nothing for None.
    static void DrawFound(cairo_t* cr, const FaceRequest& request, const Found& found, int x,
                          int y);

    // The same pixels as DrawCard(card, cr, style, x, y, s, selected, scale,
    // palette) on a picture of `area`, rendering a missing face first.
    void Draw(const Card& card, cairo_t* cr, CardStyle style, int x, int y, int s,
              unsigned char selected, const PixelBox& area);

    // Hands these faces, those not kept or under way, to the background
    // threads, in this order. Faces of another style, side or scale than the
    // last ones asked for replace what the threads had still to begin, and
    // those of the earlier ones that come in later are dropped. False when no
    // background thread can take them (none asked for, or none could be
    // started): they are left to whoever paints.
    bool RenderLater(const std::vector<FaceRequest>& faces);
    // Whether faces can be left to the background: false with no threads
    // asked for, or when none could be started.
    bool RendersInBackground() const { return m_threadCount > 0 && !m_threadsRefused; }
    // Called on a background thread when a face is done and the faces done
    // before it have been collected; it must only pass the news to the GUI
    // thread (wxEvtHandler::CallAfter).
    void SetOnRendered(std::function<void()> onRendered);
    // Ends the background work for good: no face is begun any more, and it
    // returns once the threads are gone, with any call of the function
    // SetOnRendered gave that was under way. Whoever that function reports to
    // calls it before going.
    void Stop();
    // While held, the background threads begin no new face; a face under
    // way is finished. Holds nest; each Hold wants its Release.
    void Hold();
    void Release();
    // Keeps what the background threads have rendered and returns it (faces
    // of an earlier request or scale are dropped, not returned).
    std::vector<FaceRequest> Collect();
    // Whether background work is queued, running or not yet collected.
    bool Rendering() const;
    // Whether this face is, for the background threads.
    bool Underway(const FaceRequest& request) const;

    // Keeps only the faces of the side `keep` whose cards `wanted` takes (a
    // settled table needs no other: its faces stand in for the next size),
    // and gives the memory of the rest back to the system.
    void KeepOnly(const GenerationKey& keep, const std::function<bool(const Card&)>& wanted);
    // Forgets every face and the work not yet begun.
    void Clear();

    // The faces held and their pixels, for tests and benchmarks.
    std::size_t Size() const;
    long long Pixels() const { return m_pixels; }
    std::size_t Sides() const { return m_generations.size(); }

  private:
    struct CardHash {
        std::size_t operator()(const Card& card) const;
    };
    struct Face {
        PixelBox part;
        CairoSurface picture;
    };
    // The faces of one style at one side.
    struct Generation {
        std::unordered_map<Card, std::vector<Face>, CardHash> faces;
        long long pixels = 0;
        std::size_t count = 0;
        unsigned long lastUse = 0;
    };
    const Face* FindExact(const FaceRequest& request);
    void Store(const FaceRequest& request, CairoSurface picture);
    // Makes room for `pixels` more, dropping the sides used longest ago; the
    // side `keep` goes last.
    void MakeRoom(long long pixels, const GenerationKey& keep);
    // The side used longest ago other than `keep`, or none.
    std::map<GenerationKey, Generation>::iterator Oldest(const GenerationKey& keep);

    // Starts the background threads not yet running; false when none runs.
    bool StartThreads();
    void StopThreads();
    void RunThread();

    std::map<GenerationKey, Generation> m_generations;
    double m_scale = 1;
    Palette m_palette = Palette::Standard;
    long long m_pixels = 0;
    unsigned long m_uses = 0;

    // Shared with the background threads, under m_mutex.
    const int m_threadCount;
    bool m_threadsRefused = false;  // GUI thread only
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<FaceRequest> m_queue;
    std::vector<FaceRequest> m_running;
    std::vector<std::pair<FaceRequest, CairoSurface>> m_done;
    // The style, side and scale of the faces asked for last.
    std::pair<GenerationKey, double> m_wanted{{CardStyle::Count, 0}, 0};
    std::function<void()> m_onRendered;
    int m_holds = 0;
    bool m_stop = false;
};

// A face's picture: the part `request.part` of its rim square, rendered on
// the calling thread.
CairoSurface RenderFacePicture(const FaceRequest& request);

}  // namespace quarvelo
