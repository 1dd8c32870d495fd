// Reading a window's pixels through GDK, which gives device pixels where a
// wxClientDC would give them scaled down to the window's own.
#include "support/window_pixels.h"

#include <gtk/gtk.h>

namespace quarvelo::test {

wxImage WindowPixels(wxWindow* window) {
    window->Update();
    const wxSize size = window->GetClientSize();
    GdkPixbuf* pixbuf =
        gdk_pixbuf_get_from_window(window->GTKGetDrawingWindow(), 0, 0, size.x, size.y);
    if (pixbuf == nullptr) {
        return wxImage();
    }
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const guchar* p = pixels + y * stride + x * channels;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    }
    g_object_unref(pixbuf);
    return image;
}

}  // namespace quarvelo::test
