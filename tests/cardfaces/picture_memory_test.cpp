// Pictures cut from shared blocks of memory: each starts black and keeps its
// own pixels, whatever its size, whichever thread made it and in whatever
// order the others go.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "cardfaces/picture_memory.h"

namespace quarvelo {
namespace {

// Every pixel of `picture` is `colour` (0xRRGGBB).
bool AllOf(const CairoSurface& picture, std::uint32_t colour) {
    cairo_surface_flush(picture.get());
    const unsigned char* data = cairo_image_surface_get_data(picture.get());
    const int stride = cairo_image_surface_get_stride(picture.get());
    for (int y = 0; y < cairo_image_surface_get_height(picture.get()); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < cairo_image_surface_get_width(picture.get()); ++x) {
            if ((row[x] & 0xffffff) != colour) {
                return false;
            }
        }
    }
    return true;
}

void Fill(const CairoSurface& picture, std::uint32_t colour) {
    cairo_t* cr = cairo_create(picture.get());
    cairo_set_source_rgb(cr, (colour >> 16) / 255.0, (colour >> 8 & 0xff) / 255.0,
                         (colour & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

TEST(PictureMemoryTest, PicturesKeepTheirOwnPixels) {
    // Faces of a few pixels up to pictures larger than a block, made on two
    // threads at once, every other one dropped at once.
    const std::vector<int> sides{1, 7, 158, 300, 727, 1000};
    std::vector<CairoSurface> kept[2];
    const auto make = [&](int thread) {
        for (int round = 0; round < 40; ++round) {
            const int side = sides[round % sides.size()];
            CairoSurface picture = MakeOpaquePicture(side, side + round % 3);
            ASSERT_EQ(cairo_surface_status(picture.get()), CAIRO_STATUS_SUCCESS);
            ASSERT_EQ(cairo_image_surface_get_width(picture.get()), side);
            ASSERT_TRUE(AllOf(picture, 0)) << "side " << side << ": not black";
            Fill(picture, static_cast<std::uint32_t>(thread << 16 | round));
            if (round % 2 == 0) {
                kept[thread].push_back(picture);
            }
        }
    };
    std::thread other(make, 1);
    make(0);
    other.join();
    for (int thread = 0; thread < 2; ++thread) {
        for (std::size_t i = 0; i < kept[thread].size(); ++i) {
            EXPECT_TRUE(AllOf(kept[thread][i], static_cast<std::uint32_t>(thread << 16 | 2 * i)))
                << "thread " << thread << ", picture " << i << " was drawn over";
        }
    }
}

}  // namespace
}  // namespace quarvelo
