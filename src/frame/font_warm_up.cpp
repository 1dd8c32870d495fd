// Loading the fonts ahead of the first label.
#include "frame/font_warm_up.h"

#include <fontconfig/fontconfig.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <future>
#include <optional>
#include <string>
#include <system_error>

namespace quarvelo {

namespace {

// What GTK sets up a widget's text with: its settings' font, and the
// screen's resolution and font options. The fonts Pango loads are kept
// under all three, so the thread loads with the same.
struct WidgetFont {
    std::string description;
    double resolution = -1;  // dots per inch; negative: Pango's default
    cairo_font_options_t* options = nullptr;
};

// Loads `font` into a font map of its own: the face, its glyph coverage and
// the fonts that stand in for it, as a label's first text needs them.
PangoFontMap* LoadFont(const WidgetFont& font) {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    pango_cairo_context_set_resolution(context, font.resolution);
    pango_cairo_context_set_font_options(context, font.options);
    PangoFontDescription* description =
        pango_font_description_from_string(font.description.c_str());
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, "VEKs on table 0:00", -1);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    g_object_unref(layout);
    pango_font_description_free(description);
    g_object_unref(context);
    return map;
}

}  // namespace

struct FontWarmUp::Shared {
    // Set once by the GUI thread: the font to load, or none.
    std::promise<std::optional<WidgetFont>> font;
    bool fontSet = false;
    // What the thread loaded; read by the GUI thread only after the join.
    PangoFontMap* loaded = nullptr;

    void SetFont(std::optional<WidgetFont> widgetFont) {
        if (!fontSet) {
            fontSet = true;
            font.set_value(std::move(widgetFont));
        }
    }
};

FontWarmUp::FontWarmUp() : m_shared(std::make_unique<Shared>()) {
    try {
        // Fontconfig is thread-safe, and the configuration it reads is the
        // one process-wide default that GTK's text layout uses later. A
        // Pango font map is not, but this one is used by one thread at a
        // time: the thread's, then, after the join, GTK's.
        m_thread =
            std::thread([shared = m_shared.get(), font = m_shared->font.get_future()]() mutable {
                FcInit();
                if (const std::optional<WidgetFont> widgetFont = font.get()) {
                    shared->loaded = LoadFont(*widgetFont);
                    cairo_font_options_destroy(widgetFont->options);
                }
            });
    } catch (const std::system_error&) {
        // No thread to be had: GTK loads the fonts when it needs them.
    }
}

FontWarmUp::~FontWarmUp() {
    Join();
    if (m_shared->loaded) {
        g_object_unref(m_shared->loaded);
    }
}

void FontWarmUp::LoadWidgetFont() {
    if (!m_thread.joinable()) {
        return;
    }
    WidgetFont font;
    gchar* name = nullptr;
    g_object_get(gtk_settings_get_default(), "gtk-font-name", &name, nullptr);
    font.description = name ? name : "";
    g_free(name);
    GdkScreen* screen = gdk_screen_get_default();
    if (screen) {
        font.resolution = gdk_screen_get_resolution(screen);
        if (const cairo_font_options_t* options = gdk_screen_get_font_options(screen)) {
            font.options = cairo_font_options_copy(options);
        }
    }
    m_shared->SetFont(std::move(font));
}

void FontWarmUp::Wait() {
    Join();
    if (m_shared->loaded) {
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(m_shared->loaded));
        g_object_unref(m_shared->loaded);
        m_shared->loaded = nullptr;
    }
}

void FontWarmUp::Join() {
    // A thread still waiting to be told the font would never end.
    m_shared->SetFont(std::nullopt);
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

}  // namespace quarvelo
