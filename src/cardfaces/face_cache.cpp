// FaceCache: faces rendered once into pictures, on demand or by background
// threads, and blitted afterwards.
#include "cardfaces/face_cache.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <cairo.h>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "cardfaces/card_faces.h"
#include "cardfaces/dc_canvas.h"
#include "cardfaces/gc_canvas.h"
#include "threads/worker_thread.h"

namespace quarvelo {

namespace {

bool DrawnDirectly(CardStyle style, int s, double scale) {
    // No face to keep (an unknown style paints only the mark), or too small
    // to be kept exactly.
    return FindCardStyle(style) == nullptr || s < FaceCache::kSmallestCachedSide * scale;
}

wxRect PartRect(const std::array<int, 4>& part) {
    return wxRect(part[0], part[1], part[2], part[3]);
}

// Renders a face into a picture of its own, on any thread: a cairo image
// and a graphics context wx makes for it share nothing with other threads,
// unlike a wxBitmap with a wxDC, whose pens and colours share wx's stock
// objects. The picture lies inside the grey rim: each face begins with its
// opaque rim and paints nothing outside it (the outline pens reach one pixel
// beyond the card, the rim covers that), so every pixel of it is the face's.
CairoSurface RenderPicture(const FaceRequest& request) {
    const wxRect part = PartRect(request.part);
    CairoSurface picture(cairo_image_surface_create(CAIRO_FORMAT_RGB24, part.width, part.height));
    cairo_t* cr = cairo_create(picture.get());
    {
        const std::unique_ptr<wxGraphicsContext> gc(
            wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        // As on the contexts of a wxMemoryDC and a wxPaintDC, odd pens are
        // centred on pixels.
        gc->EnableOffset(true);
        GcCanvas canvas(*gc);
        canvas.SetPixelScale(request.scale);
        const int margin = FaceMargin(request.style, request.scale);
        DrawFace(request.card, canvas, request.style, margin - part.x, margin - part.y,
                 request.side);
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

wxGraphicsContext& ContextOf(wxDC& dc) {
    // Every wxDC of wxGTK 3 draws through a graphics context.
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    wxASSERT_MSG(gc != nullptr, "the face cache needs a DC with a graphics context");
    return *gc;
}

// Draws `picture` scaled by `scale` with its corner at (left, top), within
// the context's clip. Through cairo itself: wx's own DrawBitmap filters the
// pixels smoothly and blends them, which for 250 stand-ins at a scale of 2
// costs 11 ms of a paint; the nearest pixel, copied (the picture is opaque),
// costs half that, and a stand-in shows only until its face is rendered.
void DrawScaled(cairo_t* cr, cairo_surface_t* picture, double left, double top, double scale) {
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

std::size_t FaceCache::CardHash::operator()(const Card& card) const {
    std::size_t hash = 0;
    for (const int value : card.m_values) {
        hash = hash * 31 + static_cast<std::size_t>(value);
    }
    return hash;
}

FaceCache::FaceCache(int threads) : m_threadCount(std::max(0, threads)) {
    // The renderer is a static that wx sets up on first use; that first use
    // happens here, on the GUI thread, before any background thread asks.
    wxGraphicsRenderer::GetDefaultRenderer();
}

FaceCache::~FaceCache() {
    StopThreads();
}

int FaceCache::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

wxRect FaceCache::PaintArea(wxDC& dc) {
    wxRect area(wxPoint(0, 0), dc.GetSize());
    if (wxRect clip; dc.GetClippingBox(clip)) {
        area.Intersect(clip);
    }
    return area;
}

void FaceCache::SetScale(double scale) {
    if (scale != m_scale) {
        Clear();
        m_scale = scale;
    }
}

bool FaceCache::Request(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area,
                        FaceRequest* request, double scale) {
    if (DrawnDirectly(style, s, scale)) {
        return false;
    }
    const int margin = FaceMargin(style, scale);
    const wxRect rim(x - margin, y - margin, s + 2 * margin, s + 2 * margin);
    // Cairo antialiases a shape cut by the edge of the drawing area or of the
    // clip a shade differently from the same shape drawn whole (it clips the
    // shape's edges before rasterising them). A face cut that way, such as a
    // card touching the window's bottom edge, is therefore rendered into a
    // picture of just its visible part, which cuts it the same way.
    const wxRect shown = rim.Intersect(area);
    if (shown.IsEmpty()) {
        return false;
    }
    *request = {
        card, style, s, {shown.x - rim.x, shown.y - rim.y, shown.width, shown.height}, scale};
    return true;
}

FaceCache::Face* FaceCache::FindExact(const FaceRequest& request) {
    const auto generation = m_generations.find({request.style, request.side});
    if (generation == m_generations.end()) {
        return nullptr;
    }
    const auto faces = generation->second.faces.find(request.card);
    if (faces == generation->second.faces.end()) {
        return nullptr;
    }
    for (Face& face : faces->second) {
        if (face.part == request.part) {
            generation->second.lastUse = ++m_uses;
            return &face;
        }
    }
    return nullptr;
}

FaceCache::Face* FaceCache::FindStandIn(const Card& card, CardStyle style, int* side) {
    const int margin = FaceMargin(style, m_scale);
    Face* best = nullptr;
    Generation* bestGeneration = nullptr;
    int bestSide = 0;
    for (auto& [key, generation] : m_generations) {
        if (key.first != style) {
            continue;
        }
        const auto faces = generation.faces.find(card);
        if (faces == generation.faces.end()) {
            continue;
        }
        const wxRect square(margin, margin, key.second, key.second);
        for (Face& face : faces->second) {
            if (!PartRect(face.part).Contains(square)) {
                continue;
            }
            // The nearest side scales least; between two as near, the larger
            // one, as shrinking keeps more detail than enlarging.
            const int distance = std::abs(key.second - *side);
            const int bestDistance = std::abs(bestSide - *side);
            if (!best || distance < bestDistance ||
                (distance == bestDistance && key.second > bestSide)) {
                best = &face;
                bestGeneration = &generation;
                bestSide = key.second;
            }
            break;
        }
    }
    if (best) {
        bestGeneration->lastUse = ++m_uses;
        *side = bestSide;
    }
    return best;
}

std::map<FaceCache::GenerationKey, FaceCache::Generation>::iterator FaceCache::Oldest(
    const GenerationKey& keep) {
    auto found = m_generations.end();
    for (auto it = m_generations.begin(); it != m_generations.end(); ++it) {
        if (it->first != keep &&
            (found == m_generations.end() || it->second.lastUse < found->second.lastUse)) {
            found = it;
        }
    }
    return found;
}

void FaceCache::MakeRoom(long long pixels, const GenerationKey& keep) {
    const bool newSide = m_generations.count(keep) == 0;
    while (!m_generations.empty() &&
           ((newSide && m_generations.size() >= kMaxSides) || m_pixels + pixels > kMaxPixels)) {
        const auto drop = Oldest(keep);
        if (drop == m_generations.end()) {
            // Only the side itself is left: it starts afresh rather than grow
            // past the budget.
            m_pixels -= m_generations[keep].pixels;
            m_generations.erase(keep);
            break;
        }
        m_pixels -= drop->second.pixels;
        m_generations.erase(drop);
    }
}

void FaceCache::Trim(std::size_t sides) {
    while (m_generations.size() > sides) {
        const auto drop = Oldest({CardStyle::Classical, -1});  // no side is -1: keeps none
        m_pixels -= drop->second.pixels;
        m_generations.erase(drop);
    }
}

void FaceCache::Store(const FaceRequest& request, CairoSurface picture) {
    if (FindExact(request)) {
        return;
    }
    const GenerationKey key{request.style, request.side};
    const long long pixels = static_cast<long long>(request.part[2]) * request.part[3];
    MakeRoom(pixels, key);
    Generation& generation = m_generations[key];
    generation.faces[request.card].push_back({request.part, std::move(picture)});
    generation.pixels += pixels;
    ++generation.count;
    generation.lastUse = ++m_uses;
    m_pixels += pixels;
}

FaceCache::Kept FaceCache::Find(const Card& card, CardStyle style, int x, int y, int s,
                                const wxRect& area) {
    FaceRequest request;
    if (!Request(card, style, x, y, s, area, &request, m_scale) || FindExact(request)) {
        return Kept::Exact;
    }
    int side = s;
    return FindStandIn(card, style, &side) ? Kept::StandIn : Kept::None;
}

bool FaceCache::Covers(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area,
                       wxRect* cover) {
    FaceRequest request;
    if (DrawnDirectly(style, s, m_scale) ||
        !Request(card, style, x, y, s, area, &request, m_scale)) {
        return false;
    }
    const Face* face = FindExact(request);
    if (!face) {
        return false;
    }
    const int margin = FaceMargin(style, m_scale);
    *cover = wxRect(x - margin + face->part[0], y - margin + face->part[1], face->part[2],
                    face->part[3]);
    return true;
}

void FaceCache::Render(const Card& card, CardStyle style, int x, int y, int s, const wxRect& area) {
    FaceRequest request;
    if (Request(card, style, x, y, s, area, &request, m_scale) && !FindExact(request)) {
        Store(request, RenderPicture(request));
    }
}

void FaceCache::DrawKept(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
                         unsigned char selected, const wxRect& area) {
    if (DrawnDirectly(style, s, m_scale)) {
        DrawCard(card, dc, style, x, y, s, selected, m_scale);
        return;
    }
    FaceRequest request;
    if (Request(card, style, x, y, s, area, &request, m_scale)) {
        wxGraphicsContext& gc = ContextOf(dc);
        auto* cr = static_cast<cairo_t*>(gc.GetNativeContext());
        const int margin = FaceMargin(style, m_scale);
        if (Face* face = FindExact(request)) {
            const int left = x - margin + face->part[0];
            const int top = y - margin + face->part[1];
            cairo_save(cr);
            cairo_set_source_surface(cr, face->picture.get(), left, top);
            cairo_rectangle(cr, left, top, face->part[2], face->part[3]);
            cairo_fill(cr);
            cairo_restore(cr);
        } else if (int side = s; (face = FindStandIn(card, style, &side))) {
            // Only the card's square is scaled: the grey rim is the table's
            // colour, which the paint has laid already.
            const double scale = static_cast<double>(s) / side;
            const double left = x - (margin - face->part[0]) * scale;
            const double top = y - (margin - face->part[1]) * scale;
            const wxRect square = wxRect(x, y, s, s).Intersect(area);
            gc.PushState();
            gc.Clip(square.x, square.y, square.width, square.height);
            DrawScaled(cr, face->picture.get(), left, top, scale);
            gc.PopState();
        }
    }
    if (selected != 0) {
        DcCanvas canvas(dc);
        DrawSelectionMark(canvas, x, y, s);
    }
}

void FaceCache::Draw(const Card& card, wxDC& dc, CardStyle style, int x, int y, int s,
                     unsigned char selected) {
    const wxRect area = PaintArea(dc);
    Render(card, style, x, y, s, area);
    DrawKept(card, dc, style, x, y, s, selected, area);
}

void FaceCache::SetOnRendered(std::function<void()> onRendered) {
    const std::lock_guard lock(m_mutex);
    m_onRendered = std::move(onRendered);
}

void FaceCache::Stop() {
    StopThreads();
    const std::lock_guard lock(m_mutex);
    m_onRendered = nullptr;
}

void FaceCache::RenderLater(const std::vector<FaceRequest>& faces) {
    if (m_threadCount == 0) {
        return;
    }
    std::vector<FaceRequest> wanted;
    for (const FaceRequest& face : faces) {
        if (!FindExact(face)) {
            wanted.push_back(face);
        }
    }
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop) {
            return;
        }
        m_queue.clear();
        for (const FaceRequest& face : wanted) {
            const auto same = [&face](const auto& other) { return other == face; };
            const auto sameDone = [&face](const auto& done) { return done.first == face; };
            if (std::none_of(m_running.begin(), m_running.end(), same) &&
                std::none_of(m_done.begin(), m_done.end(), sameDone)) {
                m_queue.push_back(face);
            }
        }
        if (m_queue.empty()) {
            return;
        }
    }
    StartThreads();
    m_wake.notify_all();
}

void FaceCache::Hold() {
    const std::lock_guard lock(m_mutex);
    ++m_holds;
}

void FaceCache::Release() {
    {
        const std::lock_guard lock(m_mutex);
        wxASSERT(m_holds > 0);
        --m_holds;
    }
    m_wake.notify_all();
}

bool FaceCache::Collect() {
    std::vector<std::pair<FaceRequest, CairoSurface>> done;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
    }
    for (auto& [request, picture] : done) {
        if (request.scale == m_scale) {
            Store(request, std::move(picture));
        }
    }
    return !done.empty();
}

bool FaceCache::Rendering() const {
    const std::lock_guard lock(m_mutex);
    return !m_queue.empty() || !m_running.empty() || !m_done.empty();
}

void FaceCache::Clear() {
    m_generations.clear();
    m_pixels = 0;
    const std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_done.clear();
}

std::size_t FaceCache::Size() const {
    std::size_t size = 0;
    for (const auto& [key, generation] : m_generations) {
        size += generation.count;
    }
    return size;
}

void FaceCache::StartThreads() {
    if (!m_threads.empty()) {
        return;
    }
    for (int i = 0; i < m_threadCount; ++i) {
        m_threads.push_back(StartWorkerThread("quarvelo-faces", [this] { RunThread(); }));
    }
}

void FaceCache::StopThreads() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) {
        thread.join();
    }
    m_threads.clear();
}

void FaceCache::RunThread() {
#ifdef __linux__
    // Below the GUI thread, so that a paint or a click never waits for a
    // core while faces are rendered for later (Linux gives each thread its
    // own nice value).
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNice);
#endif
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || (m_holds == 0 && !m_queue.empty()); });
        if (m_stop) {
            return;
        }
        const FaceRequest request = m_queue.front();
        m_queue.pop_front();
        m_running.push_back(request);
        lock.unlock();
        CairoSurface picture = RenderPicture(request);
        lock.lock();
        m_done.emplace_back(request, std::move(picture));
        m_running.erase(std::find(m_running.begin(), m_running.end(), request));
        if (m_queue.empty() && m_running.empty() && m_onRendered) {
            const std::function<void()> onRendered = m_onRendered;
            lock.unlock();
            onRendered();
            lock.lock();
        }
    }
}

}  // namespace quarvelo
