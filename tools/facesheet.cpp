// facesheet: draws sheets of card faces into PNG files, one per style, to
// look at the faces outside the game. Each sheet shows, row by row, the
// cards with one attribute at each of its five values (all others 0), a
// selected card, then the 81 cards of the classical 4-attribute 3-variant
// deck.
//
//   facesheet [output directory] [cell side in pixels] [colour-safe]
//
// Writes faces-<style>.png for every card style (faces-classical.png,
// faces-basic.png, ...), or with "colour-safe" the styles in their
// colour-safe palettes as faces-<style>-colour-safe.png. Draws through cairo
// alone: no display needed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <cairo.h>

#include "cardfaces/cairo_canvas.h"
#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "core/card.h"

namespace {

using quarvelo::Card;
using quarvelo::CardStyle;

// Cards sit in cells like on the table: nine tenths of the cell, a tenth of
// margin at the left and top, on the table's grey.
struct Sheet {
    cairo_t* cr;
    CardStyle style;
    int cell;
    quarvelo::Palette palette;

    void Card(const Card& card, int col, int row, unsigned char selected = 0) {
        quarvelo::DrawCard(card, cr, style, static_cast<int>(0.1 * cell + col * cell),
                           static_cast<int>(0.1 * cell + row * cell), static_cast<int>(0.9 * cell),
                           selected, 1, palette);
    }
};

bool WriteSheet(CardStyle style, int cell, quarvelo::Palette palette, const std::string& path) {
    constexpr int kColumns = 9;
    constexpr int kAttributeRows = quarvelo::kMaxAttributes;
    constexpr int kDeckRows = 9;
    const int width = kColumns * cell + cell / 10;
    const int height = (kAttributeRows + kDeckRows) * cell + cell / 10;
    const quarvelo::CairoSurface image = quarvelo::MakeImage(width, height, {128, 128, 128});
    {
        cairo_t* cr = cairo_create(image.get());
        Sheet sheet{cr, style, cell, palette};
        for (int attribute = 0; attribute < kAttributeRows; ++attribute) {
            for (int value = 0; value < quarvelo::kMaxVariants; ++value) {
                std::array<int, quarvelo::kMaxAttributes> values{};
                values[attribute] = value;
                sheet.Card(Card(values), value, attribute);
            }
        }
        sheet.Card(Card(0, 1, 2, 0, 0, 0, 0), kColumns - 2, 0, 1);
        for (int index = 0; index < 81; ++index) {
            sheet.Card(Card(quarvelo::CardValues(index, 4, 3)), index % kColumns,
                       kAttributeRows + index / kColumns);
        }
        cairo_destroy(cr);
    }
    return cairo_surface_write_to_png(image.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string directory = argc > 1 ? argv[1] : ".";
    const int cell = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::string palette = argc > 3 ? argv[3] : "";
    if (cell < 1 || (argc > 3 && palette != "colour-safe") || argc > 4) {
        std::fprintf(stderr,
                     "usage: facesheet [output directory] [cell side in pixels] [colour-safe]\n");
        return 2;
    }
    const bool safe = palette == "colour-safe";
    int result = 0;
    for (const quarvelo::CardStyleInfo& style : quarvelo::kCardStyles) {
        const std::string path =
            directory + "/faces-" + style.name + (safe ? "-colour-safe" : "") + ".png";
        if (!WriteSheet(style.style, cell,
                        safe ? quarvelo::Palette::ColourSafe : quarvelo::Palette::Standard, path)) {
            std::fprintf(stderr, "facesheet: cannot write %s\n", path.c_str());
            result = 1;
            break;
        }
        std::printf("%s\n", path.c_str());
    }
    return result;
}
