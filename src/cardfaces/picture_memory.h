// MakeOpaquePicture: cairo pictures whose pixels lie in blocks of memory the
// kernel may back with huge pages. A table's faces are a few hundred
// pictures of 100 KB each, made anew at every new size, style or deal; in
// pages of 4 KB their first touch cost more than drawing them (a page fault
// takes 10 us on a virtual machine), in pages of 2 MB almost nothing.
#pragma once

#include "cardfaces/cairo_surface.h"

namespace quarvelo {

// A w x h picture (opaque, 24 bits), black. Its memory goes back to the
// system with the last picture of its block; any thread may make and drop
// one.
CairoSurface MakeOpaquePicture(int w, int h);

}  // namespace quarvelo
