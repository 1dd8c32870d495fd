// Loading the fonts on a second thread: every order of use ends, and GTK
// lays text out with the handed-over fonts exactly as with its own.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <iterator>

#include "frame/font_warm_up.h"

namespace {

struct Use {
    bool loadWidgetFont;
    bool wait;
};

class FontWarmUpTest : public ::testing::TestWithParam<Use> {};

// A thread still waiting to be told the font would hang the destructor.
TEST_P(FontWarmUpTest, EndsAndHandsOverOnlyALoadedFont) {
    const Use use = GetParam();
    PangoFontMap* before = pango_cairo_font_map_get_default();
    {
        quarvelo::FontWarmUp fonts;
        if (use.loadWidgetFont) {
            fonts.LoadWidgetFont();
        }
        if (use.wait) {
            fonts.Wait();
        }
    }
    PangoFontMap* after = pango_cairo_font_map_get_default();
    EXPECT_EQ(after != before, use.loadWidgetFont && use.wait);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, FontWarmUpTest,
                         ::testing::Values(Use{false, false}, Use{true, false}, Use{false, true},
                                           Use{true, true}));

wxSize LabelSize(const wxString& text) {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "labels");
    auto* label = new wxStaticText(frame, wxID_ANY, text);
    const wxSize size = label->GetBestSize();
    frame->Destroy();
    return size;
}

TEST(FontWarmUpLayoutTest, LabelsMeasureAsWithGtksOwnFonts) {
    const wxString texts[] = {"VEKs on table\n0", "time\n12:34", "new game", "Start &New Game"};
    // GTK's own font map, new, as a program without the warm-up has it.
    pango_cairo_font_map_set_default(nullptr);
    wxSize own[std::size(texts)];
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        own[i] = LabelSize(texts[i]);
    }
    PangoFontMap* gtks = pango_cairo_font_map_get_default();

    quarvelo::FontWarmUp fonts;
    fonts.LoadWidgetFont();
    fonts.Wait();
    ASSERT_NE(pango_cairo_font_map_get_default(), gtks);
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(LabelSize(texts[i]), own[i]) << texts[i];
    }
}

}  // namespace
