// FaceCache: faces rendered once into pictures, on the spot or by background
// threads, and copied afterwards.
#include "cardfaces/face_cache.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#ifdef __linux__
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/picture_memory.h"
#include "threads/worker_thread.h"

namespace quarvelo {

namespace {

bool DrawnDirectly(CardStyle style, int s, double scale) {
    // No face to keep (an unknown style paints only the mark), or too small
    // to be kept exactly.
    return FindCardStyle(style) == nullptr || s < FaceCache::kSmallestCachedSide * scale;
}

FaceCache::GenerationKey KeyOf(const FaceRequest& request) {
    return {request.style, request.side};
}

}  // namespace

PixelBox PixelBox::Intersect(const PixelBox& other) const {
    const int left = std::max(x, other.x);
    const int top = std::max(y, other.y);
    const int right = std::min(x + w, other.x + other.w);
    const int bottom = std::min(y + h, other.y + other.h);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool PixelBox::Contains(const PixelBox& other) const {
    return other.x >= x && other.y >= y && other.x + other.w <= x + w && other.y + other.h <= y + h;
}

// The picture lies inside the grey rim: each face begins with its opaque rim
// and paints nothing outside it (the outline pens reach one pixel beyond the
// card, the rim covers that), so every pixel of it is the face's.
CairoSurface RenderFacePicture(const FaceRequest& request) {
    const PixelBox& part = request.part;
    CairoSurface picture = MakeOpaquePicture(part.w, part.h);
    cairo_t* cr = cairo_create(picture.get());
    {
        CairoCanvas canvas(cr);
        canvas.SetPixelScale(request.scale);
        const int margin = FaceMargin(request.style, request.scale);
        DrawFace(request.card, canvas, request.style, margin - part.x, margin - part.y,
                 request.side, request.palette);
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

std::size_t FaceCache::CardHash::operator()(const Card& card) const {
    std::size_t hash = 0;
    for (const int value : card.m_values) {
        hash = hash * 31 + static_cast<std::size_t>(value);
    }
    return hash;
}

FaceCache::FaceCache(int threads) : m_threadCount(std::max(0, threads)) {}

FaceCache::~FaceCache() {
    StopThreads();
}

int FaceCache::DefaultThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void FaceCache::SetScale(double scale) {
    if (scale != m_scale) {
        Clear();
        m_scale = scale;
    }
}

void FaceCache::SetPalette(Palette palette) {
    if (palette != m_palette) {
        Clear();
        m_palette = palette;
    }
}

bool FaceCache::Request(const Card& card, CardStyle style, int x, int y, int s,
                        const PixelBox& area, FaceRequest* request, double scale, Palette palette) {
    if (DrawnDirectly(style, s, scale)) {
        return false;
    }
    const int margin = FaceMargin(style, scale);
    const PixelBox rim{x - margin, y - margin, s + 2 * margin, s + 2 * margin};
    // Cairo antialiases a shape cut by the edge of the drawing area a shade
    // differently from the same shape drawn whole (it clips the shape's
    // edges before rasterising them). A face cut that way, such as a card
    // touching the window's bottom edge, is therefore rendered into a
    // picture of just its visible part, which cuts it the same way.
    const PixelBox shown = rim.Intersect(area);
    if (shown.Empty()) {
        return false;
    }
    *request = {card,  style,  s, {shown.x - rim.x, shown.y - rim.y, shown.w, shown.h},
                scale, palette};
    return true;
}

const FaceCache::Face* FaceCache::FindExact(const FaceRequest& request) {
    const auto generation = m_generations.find(KeyOf(request));
    if (generation == m_generations.end()) {
        return nullptr;
    }
    const auto faces = generation->second.faces.find(request.card);
    if (faces == generation->second.faces.end()) {
        return nullptr;
    }
    for (const Face& face : faces->second) {
        if (face.part == request.part) {
            generation->second.lastUse = ++m_uses;
            return &face;
        }
    }
    return nullptr;
}

FaceCache::Found FaceCache::Find(const FaceRequest& request) {
    if (const Face* face = FindExact(request)) {
        return {Found::Kind::Exact, face->picture, face->part, request.side};
    }
    // The card's face at the side nearest to the request's that shows its
    // whole square; between two as near, the larger one, as shrinking keeps
    // more detail than enlarging.
    const int margin = FaceMargin(request.style, m_scale);
    Found best;
    Generation* bestGeneration = nullptr;
    for (auto& [key, generation] : m_generations) {
        if (key.first != request.style) {
            continue;
        }
        const auto faces = generation.faces.find(request.card);
        if (faces == generation.faces.end()) {
            continue;
        }
        const PixelBox square{margin, margin, key.second, key.second};
        for (const Face& face : faces->second) {
            if (!face.part.Contains(square)) {
                continue;
            }
            const int distance = std::abs(key.second - request.side);
            const int bestDistance = std::abs(best.side - request.side);
            if (!bestGeneration || distance < bestDistance ||
                (distance == bestDistance && key.second > best.side)) {
                best = {Found::Kind::StandIn, face.picture, face.part, key.second};
                bestGeneration = &generation;
            }
            break;
        }
    }
    if (bestGeneration) {
        bestGeneration->lastUse = ++m_uses;
    }
    return best;
}

FaceCache::Found FaceCache::Render(const FaceRequest& request) {
    CairoSurface picture = RenderFacePicture(request);
    Store(request, picture);
    return {Found::Kind::Exact, std::move(picture), request.part, request.side};
}

void FaceCache::DrawFound(cairo_t* cr, const FaceRequest& request, const Found& found, int x,
                          int y) {
    if (found.kind == Found::Kind::None) {
        return;
    }
    const int margin = FaceMargin(request.style, request.scale);
    cairo_save(cr);
    if (found.kind == Found::Kind::Exact) {
        const int left = x - margin + found.part.x;
        const int top = y - margin + found.part.y;
        cairo_set_source_surface(cr, found.picture.get(), left, top);
        cairo_rectangle(cr, left, top, found.part.w, found.part.h);
        cairo_fill(cr);
    } else {
        // Only the card's square, and of it only what the request shows, is
        // scaled: the grey rim is the table's colour, which the paint has
        // laid already. The nearest pixel, copied (the picture is opaque):
        // smooth filtering costs twice as much, and a stand-in shows only
        // until its face is rendered.
        const double scale = static_cast<double>(request.side) / found.side;
        const PixelBox rim{x - margin, y - margin, request.side + 2 * margin,
                           request.side + 2 * margin};
        const PixelBox shown = PixelBox{x, y, request.side, request.side}.Intersect(
            {rim.x + request.part.x, rim.y + request.part.y, request.part.w, request.part.h});
        cairo_rectangle(cr, shown.x, shown.y, shown.w, shown.h);
        cairo_clip(cr);
        cairo_translate(cr, x - (margin - found.part.x) * scale,
                        y - (margin - found.part.y) * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, found.picture.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

void FaceCache::Draw(const Card& card, cairo_t* cr, CardStyle style, int x, int y, int s,
                     unsigned char selected, const PixelBox& area) {
    FaceRequest request;
    if (!Request(card, style, x, y, s, area, &request)) {
        DrawCard(card, cr, style, x, y, s, selected, m_scale, m_palette);
        return;
    }
    const Face* face = FindExact(request);
    DrawFound(
        cr, request,
        face ? Found{Found::Kind::Exact, face->picture, face->part, request.side} : Render(request),
        x, y);
    if (selected != 0) {
        CairoCanvas canvas(cr);
        canvas.SetPixelScale(m_scale);
        DrawSelectionMark(canvas, x, y, s);
    }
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

void FaceCache::KeepOnly(const GenerationKey& keep,
                         const std::function<bool(const Card&)>& wanted) {
    for (auto generation = m_generations.begin(); generation != m_generations.end();) {
        if (generation->first != keep) {
            m_pixels -= generation->second.pixels;
            generation = m_generations.erase(generation);
            continue;
        }
        Generation& kept = generation->second;
        for (auto face = kept.faces.begin(); face != kept.faces.end();) {
            if (wanted(face->first)) {
                ++face;
                continue;
            }
            for (const Face& part : face->second) {
                const long long pixels = static_cast<long long>(part.part.w) * part.part.h;
                kept.pixels -= pixels;
                m_pixels -= pixels;
                --kept.count;
            }
            face = kept.faces.erase(face);
        }
        ++generation;
    }
#ifdef __GLIBC__
    // The pictures were freed into the allocator's pools, the background
    // threads' among them, which keep them from the system otherwise.
    malloc_trim(0);
#endif
}

void FaceCache::Store(const FaceRequest& request, CairoSurface picture) {
    if (FindExact(request)) {
        return;
    }
    const GenerationKey key = KeyOf(request);
    const long long pixels = static_cast<long long>(request.part.w) * request.part.h;
    MakeRoom(pixels, key);
    Generation& generation = m_generations[key];
    generation.faces[request.card].push_back({request.part, std::move(picture)});
    generation.pixels += pixels;
    ++generation.count;
    generation.lastUse = ++m_uses;
    m_pixels += pixels;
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

bool FaceCache::RenderLater(const std::vector<FaceRequest>& faces) {
    if (faces.empty()) {
        return true;
    }
    if (m_threadCount == 0) {
        return false;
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
            return true;
        }
        const std::pair<GenerationKey, double> key{KeyOf(faces.front()), faces.front().scale};
        if (key != m_wanted) {
            m_wanted = key;
            m_queue.clear();
        }
        for (const FaceRequest& face : wanted) {
            const auto same = [&face](const auto& other) { return other == face; };
            const auto sameDone = [&face](const auto& done) { return done.first == face; };
            if (std::none_of(m_queue.begin(), m_queue.end(), same) &&
                std::none_of(m_running.begin(), m_running.end(), same) &&
                std::none_of(m_done.begin(), m_done.end(), sameDone)) {
                m_queue.push_back(face);
            }
        }
        if (m_queue.empty()) {
            return true;
        }
    }
    if (!StartThreads()) {
        const std::lock_guard lock(m_mutex);
        m_queue.clear();
        return false;
    }
    m_wake.notify_all();
    return true;
}

void FaceCache::Hold() {
    const std::lock_guard lock(m_mutex);
    ++m_holds;
}

void FaceCache::Release() {
    {
        const std::lock_guard lock(m_mutex);
        --m_holds;
    }
    m_wake.notify_all();
}

std::vector<FaceRequest> FaceCache::Collect() {
    std::vector<std::pair<FaceRequest, CairoSurface>> done;
    std::pair<GenerationKey, double> wanted;
    {
        const std::lock_guard lock(m_mutex);
        done.swap(m_done);
        wanted = m_wanted;
    }
    std::vector<FaceRequest> kept;
    for (auto& [request, picture] : done) {
        if (request.scale == m_scale && request.palette == m_palette &&
            std::pair(KeyOf(request), request.scale) == wanted) {
            Store(request, std::move(picture));
            kept.push_back(request);
        }
    }
    return kept;
}

bool FaceCache::Rendering() const {
    const std::lock_guard lock(m_mutex);
    return !m_queue.empty() || !m_running.empty() || !m_done.empty();
}

bool FaceCache::Underway(const FaceRequest& request) const {
    const std::lock_guard lock(m_mutex);
    const auto same = [&request](const auto& other) { return other == request; };
    return std::any_of(m_queue.begin(), m_queue.end(), same) ||
           std::any_of(m_running.begin(), m_running.end(), same) ||
           std::any_of(m_done.begin(), m_done.end(),
                       [&request](const auto& done) { return done.first == request; });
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

bool FaceCache::StartThreads() {
    for (int i = static_cast<int>(m_threads.size()); i < m_threadCount; ++i) {
        try {
            m_threads.push_back(StartWorkerThread("quarvelo-faces", [this] { RunThread(); }));
        } catch (const std::system_error&) {
            // Fewer threads only render more slowly; with none at all the
            // paints render every face themselves.
            break;
        }
    }
    m_threadsRefused = m_threads.empty();
    return !m_threadsRefused;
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
        CairoSurface picture = RenderFacePicture(request);
        lock.lock();
        m_done.emplace_back(request, std::move(picture));
        m_running.erase(std::find(m_running.begin(), m_running.end(), request));
        // One report for the faces that come before the GUI thread collects
        // them.
        if (m_done.size() == 1 && m_onRendered) {
            const std::function<void()> onRendered = m_onRendered;
            lock.unlock();
            onRendered();
            lock.lock();
        }
    }
}

}  // namespace quarvelo
