// facesheet: draws sheets of card faces into PNG files, one per style, to
// look at the faces outside the game. Each sheet shows, row by row, the
// cards with one attribute at each of its five values (all others 0), a
// selected card, then the 81 cards of the classical 4-attribute 3-variant
// deck.
//
//   facesheet [output directory] [cell side in pixels]
//
// Writes faces-<style>.png for every card style (faces-classical.png,
// faces-basic.png, ...). Needs a display (xvfb-run -a facesheet ...).
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/init.h>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_styles.h"
#include "cardfaces/dc_canvas.h"
#include "core/card.h"

namespace {

using quarvelo::Card;
using quarvelo::CardStyle;

// Cards sit in cells like on the table: nine tenths of the cell, a tenth of
// margin at the left and top, on the table's grey.
struct Sheet {
    wxMemoryDC& dc;
    CardStyle style;
    int cell;

    void Card(const Card& card, int col, int row, unsigned char selected = 0) {
        quarvelo::DrawCard(card, dc, style, static_cast<int>(0.1 * cell + col * cell),
                           static_cast<int>(0.1 * cell + row * cell), static_cast<int>(0.9 * cell),
                           selected);
    }
};

bool WriteSheet(CardStyle style, int cell, const std::string& path) {
    constexpr int kColumns = 9;
    constexpr int kAttributeRows = quarvelo::kMaxAttributes;
    constexpr int kDeckRows = 9;
    const int width = kColumns * cell + cell / 10;
    const int height = (kAttributeRows + kDeckRows) * cell + cell / 10;
    wxBitmap bitmap(width, height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
        dc.DrawRectangle(0, 0, width, height);
        Sheet sheet{dc, style, cell};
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
    }
    return bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string directory = argc > 1 ? argv[1] : ".";
    const int cell = argc > 2 ? std::atoi(argv[2]) : 60;
    if (cell < 1) {
        std::fprintf(stderr, "usage: facesheet [output directory] [cell side in pixels]\n");
        return 2;
    }
    // A GUI application object, so that wx opens the display for the DCs.
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "facesheet: cannot initialise wx (is there a display?)\n");
        return 1;
    }
    wxInitAllImageHandlers();
    int result = 0;
    for (const quarvelo::CardStyleInfo& style : quarvelo::kCardStyles) {
        const std::string path = directory + "/faces-" + style.name + ".png";
        if (!WriteSheet(style.style, cell, path)) {
            std::fprintf(stderr, "facesheet: cannot write %s\n", path.c_str());
            result = 1;
            break;
        }
        std::printf("%s\n", path.c_str());
    }
    wxEntryCleanup();
    return result;
}
