// MakeOpaquePicture: pictures handed out from blocks of 2 MB, one block
// filled after the other; a block is unmapped when its last picture goes.
#include "cardfaces/picture_memory.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include <sys/mman.h>

namespace quarvelo {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Block {
    std::byte* base = nullptr;
    std::size_t size = 0;
    std::size_t used = 0;
    // The pictures in the block, and one more while new ones are cut from it.
    std::atomic<int> holders{1};
};

void Drop(void* data) {
    auto* block = static_cast<Block*>(data);
    if (block->holders.fetch_sub(1) == 1) {
        munmap(block->base, block->size);
        delete block;
    }
}

// A block of at least `size` bytes on a huge page boundary, or null.
Block* MapBlock(std::size_t size) {
    size = (size + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped a huge page larger, then cut to the boundary.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    auto* start = static_cast<std::byte*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
    if (head > 0) {
        munmap(start, head);
    }
    munmap(start + head + size, kHugePage - head);
    auto* block = new Block;
    block->base = start + head;
    block->size = size;
    // Only a hint: without huge pages the block is paged as any memory.
    madvise(block->base, size, MADV_HUGEPAGE);
    return block;
}

std::mutex g_mutex;
Block* g_filling = nullptr;  // the block new pictures are cut from

}  // namespace

CairoSurface MakeOpaquePicture(int w, int h) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w);
    if (w <= 0 || h <= 0 || stride <= 0) {
        return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    }
    // Each picture starts on a cache line.
    const std::size_t bytes = (static_cast<std::size_t>(stride) * h + 63) / 64 * 64;
    Block* block = nullptr;
    std::byte* pixels = nullptr;
    {
        const std::lock_guard lock(g_mutex);
        if (bytes > kHugePage / 2) {
            // A picture of its own: one that would fill most of a block.
            block = MapBlock(bytes);
        } else {
            if (g_filling && g_filling->size - g_filling->used < bytes) {
                Drop(g_filling);
                g_filling = nullptr;
            }
            if (!g_filling) {
                g_filling = MapBlock(kHugePage);
            }
            block = g_filling;
        }
        if (block) {
            pixels = block->base + block->used;
            block->used += bytes;
            // A block of its own has one holder already, this picture, as
            // nothing more is cut from it.
            if (block == g_filling) {
                block->holders.fetch_add(1);
            }
        }
    }
    if (!block) {
        return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    }
    CairoSurface picture(cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_RGB24, w, h, stride));
    static const cairo_user_data_key_t kBlockKey{};
    if (cairo_surface_set_user_data(picture.get(), &kBlockKey, block, Drop) !=
        CAIRO_STATUS_SUCCESS) {
        // No memory left even for that: the picture is given up.
        Drop(block);
        return CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
    }
    return picture;
}

}  // namespace quarvelo
