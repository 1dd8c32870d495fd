// What a window shows, read back from the display in its device pixels (at a
// scale of 2, twice its size in each direction).
#pragma once

#include <wx/image.h>
#include <wx/window.h>

namespace quarvelo::test {

// The window's client area as the display holds it, after a pending paint.
wxImage WindowPixels(wxWindow* window);

}  // namespace quarvelo::test
