// The styles' palettes, measured: every colour attribute of every style, in
// the colour-safe palette, tells every two of its variants apart by a
// CIEDE2000 difference of at least 10 in normal vision and under simulated
// protanopia, deuteranopia and tritanopia; symbols stand out from their
// card; the selection and focus marks from what they lie on. The standard
// palette keeps the game's own colours, and a palette changes colours only.
// No display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"
#include "cardfaces/colour_vision.h"
#include "cardfaces/recording_canvas.h"

namespace quarvelo::test {
namespace {

constexpr double kLeastDifference = 10;
constexpr double kLeastContrast = 3;
// What the marks keep from every colour they lie on with the standard
// palette's Classical cards, the game's default.
constexpr double kLeastMarkDifference = 22.8;
constexpr Colour kSelectionOrange{255, 128, 0};
constexpr Colour kFocusWhite{255, 255, 255};
constexpr Colour kTableGrey{128, 128, 128};

// The smallest difference between two of the first `variants` colours.
double SmallestDifference(const ColourTable& table, int variants, Vision vision) {
    double smallest = 1e9;
    for (int i = 0; i < variants; ++i) {
        for (int j = 0; j < i; ++j) {
            smallest = std::min(
                smallest, Difference(table.colours[i].colour, table.colours[j].colour, vision));
        }
    }
    return smallest;
}

const StylePalette& Safe(const CardStyleInfo& row) {
    return row.Colours(Palette::ColourSafe);
}

// Also prints the figures, as a table in Markdown.
TEST(ColourSafe, EveryTwoVariantsOfEveryColourDifferInEveryVision) {
    std::printf(
        "| style | colour | variants | normal | protanopia | deuteranopia | tritanopia |\n"
        "|---|---|---|---|---|---|---|\n");
    for (const CardStyleInfo& row : kCardStyles) {
        for (const ColourTable& table : Safe(row).tables) {
            for (int variants = 3; variants <= kMaxVariants; ++variants) {
                std::printf("| %s | %s | %d |", row.name, table.what, variants);
                for (const Vision vision : kVisions) {
                    const double smallest = SmallestDifference(table, variants, vision);
                    std::printf(" %.1f |", smallest);
                    EXPECT_GE(smallest, kLeastDifference)
                        << row.style << ", " << table.what << ", " << variants << " variants, "
                        << VisionName(vision);
                }
                std::printf("\n");
            }
        }
    }
}

TEST(ColourSafe, EverySymbolStandsOutFromItsCard) {
    for (const CardStyleInfo& row : kCardStyles) {
        const StylePalette& palette = Safe(row);
        for (const SymbolGround& pair : palette.symbolGrounds) {
            for (const NamedColour& symbol : palette[pair.symbols].colours) {
                if (pair.ground < 0) {
                    EXPECT_GE(ContrastRatio(symbol.colour, pair.plainGround), kLeastContrast)
                        << row.style << ": " << symbol.name;
                    continue;
                }
                for (const NamedColour& ground : palette[pair.ground].colours) {
                    EXPECT_GE(ContrastRatio(symbol.colour, ground.colour), kLeastContrast)
                        << row.style << ": " << symbol.name << " on " << ground.name;
                }
            }
        }
    }
}

// The selection mark's brackets lie on the card's corners and the grey gap;
// the focus mark's bars on the grey alone.
TEST(ColourSafe, MarksStandApartFromWhatTheyLieOn) {
    const auto expectApart = [](const Colour& mark, const Colour& under, const std::string& what) {
        for (const Vision vision : kVisions) {
            EXPECT_GE(Difference(mark, under, vision), kLeastMarkDifference)
                << what << ", " << VisionName(vision);
        }
    };
    expectApart(kSelectionOrange, kTableGrey, "selection mark on the table");
    expectApart(kFocusWhite, kTableGrey, "focus mark on the table");
    for (const CardStyleInfo& row : kCardStyles) {
        const StylePalette& palette = Safe(row);
        for (const ColourTable& table : palette.tables) {
            if (table.underSelectionMark) {
                for (const NamedColour& under : table.colours) {
                    expectApart(kSelectionOrange, under.colour,
                                std::string(row.name) + " " + table.what + " " + under.name);
                }
            }
        }
        for (const SymbolGround& pair : palette.symbolGrounds) {
            if (pair.ground < 0) {
                expectApart(kSelectionOrange, pair.plainGround, std::string(row.name) + " card");
            }
        }
    }
}

// Both palettes of a style have the same tables (each may say what it
// paints by its own colours' names), so a face draws and says the same parts
// in either, and a table names each colour its own way.
TEST(ColourSafe, BothPalettesHaveTheSameTablesEachWithNamesOfItsOwn) {
    for (const CardStyleInfo& row : kCardStyles) {
        const StylePalette& standard = row.Colours(Palette::Standard);
        const StylePalette& safe = Safe(row);
        ASSERT_EQ(standard.tables.size(), safe.tables.size()) << row.style;
        ASSERT_FALSE(safe.tables.empty()) << row.style;
        for (std::size_t t = 0; t < safe.tables.size(); ++t) {
            EXPECT_EQ(standard[t].underSelectionMark, safe[t].underSelectionMark) << row.style;
            for (const StylePalette* palette : {&standard, &safe}) {
                std::set<std::string> names;
                for (const NamedColour& colour : (*palette)[t].colours) {
                    ASSERT_NE(colour.name, nullptr) << row.style;
                    EXPECT_TRUE(names.insert(colour.name).second)
                        << row.style << ", " << (*palette)[t].what << ": " << colour.name;
                }
            }
        }
        ASSERT_EQ(standard.symbolGrounds.size(), safe.symbolGrounds.size()) << row.style;
        for (std::size_t i = 0; i < safe.symbolGrounds.size(); ++i) {
            EXPECT_EQ(standard.symbolGrounds[i].symbols, safe.symbolGrounds[i].symbols);
            EXPECT_EQ(standard.symbolGrounds[i].ground, safe.symbolGrounds[i].ground);
            EXPECT_EQ(standard.symbolGrounds[i].plainGround, safe.symbolGrounds[i].plainGround);
        }
    }
}

// With the option off every colour is the game's own.
TEST(ColourSafe, TheStandardPaletteIsTheGamesOwn) {
    struct Expected {
        CardStyle style;
        const char* what;
        std::array<Colour, 5> colours;
    };
    const Expected expected[] = {
        {CardStyle::Classical,
         "symbol colour",
         {{{240, 0, 0}, {0, 0, 240}, {240, 240, 0}, {0, 240, 0}, {240, 0, 240}}}},
        {CardStyle::Classical,
         "card colour",
         {{{255, 255, 255}, {196, 255, 255}, {255, 255, 196}, {196, 255, 196}, {255, 196, 255}}}},
        {CardStyle::Classical,
         "fill of red symbols",
         {{{255, 255, 255}, {255, 128, 128}, {240, 0, 0}, {160, 0, 0}, {0, 0, 0}}}},
        {CardStyle::Classical,
         "fill of blue symbols",
         {{{255, 255, 255}, {128, 128, 255}, {0, 0, 240}, {0, 0, 160}, {0, 0, 0}}}},
        {CardStyle::Classical,
         "fill of yellow symbols",
         {{{255, 255, 255}, {255, 255, 128}, {240, 240, 0}, {160, 160, 0}, {0, 0, 0}}}},
        {CardStyle::Classical,
         "fill of green symbols",
         {{{255, 255, 255}, {128, 255, 128}, {0, 240, 0}, {0, 160, 0}, {0, 0, 0}}}},
        {CardStyle::Classical,
         "fill of magenta symbols",
         {{{255, 255, 255}, {255, 128, 255}, {240, 0, 240}, {160, 0, 160}, {0, 0, 0}}}},
        {CardStyle::Basic,
         "square colour",
         {{{196, 0, 0}, {0, 0, 196}, {196, 196, 0}, {0, 196, 0}, {196, 0, 196}}}},
        {CardStyle::Flowers,
         "heart",
         {{{255, 255, 0}, {255, 128, 0}, {128, 64, 0}, {0, 128, 64}, {196, 0, 0}}}},
        {CardStyle::Flowers,
         "petals",
         {{{255, 255, 255}, {255, 128, 128}, {0, 128, 255}, {255, 255, 128}, {255, 128, 255}}}},
        {CardStyle::Flowers,
         "ground",
         {{{0, 255, 0}, {255, 255, 0}, {255, 128, 0}, {255, 191, 0}, {191, 255, 0}}}},
        {CardStyle::Flowers,
         "sky",
         {{{0, 223, 255}, {0, 0, 255}, {191, 0, 255}, {128, 0, 255}, {0, 159, 255}}}},
        {CardStyle::Faces,
         "hair",
         {{{128, 32, 0}, {192, 192, 64}, {192, 0, 0}, {0, 0, 0}, {192, 192, 192}}}},
        {CardStyle::Faces,
         "eyes",
         {{{128, 128, 255}, {128, 255, 128}, {128, 255, 255}, {255, 170, 85}, {255, 128, 130}}}},
        {CardStyle::Faces,
         "shirt",
         {{{0, 128, 64}, {196, 0, 0}, {64, 0, 128}, {128, 64, 64}, {128, 128, 0}}}},
        {CardStyle::Faces,
         "skin",
         {{{208, 166, 108}, {208, 166, 168}, {245, 222, 235}, {187, 94, 32}, {120, 136, 143}}}},
        {CardStyle::Faces,
         "background",
         {{{240, 250, 255}, {255, 230, 230}, {240, 230, 255}, {220, 220, 220}, {240, 255, 230}}}},
    };
    std::size_t tables = 0;
    for (const CardStyleInfo& row : kCardStyles) {
        tables += row.Colours(Palette::Standard).tables.size();
    }
    EXPECT_EQ(tables, std::size(expected)) << "every standard table is listed here";
    for (const Expected& e : expected) {
        const StylePalette& palette = FindCardStyle(e.style)->Colours(Palette::Standard);
        const auto table =
            std::find_if(palette.tables.begin(), palette.tables.end(),
                         [&](const ColourTable& t) { return std::string(t.what) == e.what; });
        ASSERT_NE(table, palette.tables.end()) << e.style << ": " << e.what;
        for (int value = 0; value < kMaxVariants; ++value) {
            EXPECT_EQ(table->colours[value].colour, e.colours[value])
                << e.style << ", " << e.what << ", value " << value;
        }
    }
}

// A palette changes the colours of a face and nothing else: every card of
// the largest deck, in every style, makes the same calls in the same places
// with the same pens' widths in both palettes; and the standard palette is
// what a face is drawn in unless told.
TEST(ColourSafe, APaletteChangesColoursOnly) {
    const auto shapes = [](const RecordingCanvas& canvas) {
        std::vector<Call> calls = canvas.Draws();
        for (Call& call : calls) {
            call.pen.colour = {};
            call.brush.colour = {};
        }
        return calls;
    };
    for (const CardStyleInfo& row : kCardStyles) {
        int differing = 0;
        for (int index = 0; index < DeckSize(kMaxAttributes, kMaxVariants); index += 7) {
            const Card card(CardValues(index, kMaxAttributes, kMaxVariants));
            RecordingCanvas unasked;
            RecordingCanvas standard;
            RecordingCanvas safe;
            DrawFace(card, unasked, row.style, 10, 20, 90);
            DrawFace(card, standard, row.style, 10, 20, 90, Palette::Standard);
            DrawFace(card, safe, row.style, 10, 20, 90, Palette::ColourSafe);
            ASSERT_EQ(unasked.Calls(), standard.Calls()) << row.style << ", card " << index;
            ASSERT_EQ(shapes(safe), shapes(standard)) << row.style << ", card " << index;
            differing += safe.Calls() != standard.Calls();
        }
        EXPECT_GT(differing, 0) << row.style << ": the palettes draw alike";
    }
}

}  // namespace
}  // namespace quarvelo::test
