// The card styles' words, what a screen reader says of a focused card: cases
// per style from the smallest game to the largest, and for every deck of
// every size in every style a line of its own for each card, so that no two
// cards sound alike. No display.
#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

#include "cardfaces/card_faces.h"
#include "cardfaces/card_style_printer.h"

namespace quarvelo::test {
namespace {

struct WordsCase {
    CardStyle style;
    int attributes;
    Card card;
    const char* words;
};

const WordsCase kWordsCases[] = {
    // Number, fill, colour and shape as one phrase; a game without shapes
    // shows one kind of symbol.
    {CardStyle::Classical, 1, Card(0, 0, 0, 0, 0, 0, 0), "red symbol"},
    {CardStyle::Classical, 1, Card(4, 0, 0, 0, 0, 0, 0), "magenta symbol"},
    {CardStyle::Classical, 2, Card(1, 3, 0, 0, 0, 0, 0), "blue triangle"},
    {CardStyle::Classical, 3, Card(2, 1, 3, 0, 0, 0, 0), "dark yellow oval"},
    {CardStyle::Classical, 4, Card(0, 2, 1, 1, 0, 0, 0), "two light red hexagons"},
    {CardStyle::Classical, 4, Card(4, 4, 4, 4, 0, 0, 0), "five black-filled magenta stars"},
    {CardStyle::Classical, 7, Card(0, 0, 0, 0, 0, 0, 0),
     "one open red arrowhead on white, no folded corners, one frame line"},
    {CardStyle::Classical, 7, Card(3, 1, 2, 2, 1, 1, 2),
     "three solid green ovals on light cyan, one folded corner, three frame lines"},
    {CardStyle::Classical, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "five black-filled magenta stars on light magenta, four folded corners, five frame lines"},

    // The game's squares in reading order.
    {CardStyle::Basic, 1, Card(2, 0, 0, 0, 0, 0, 0), "yellow square"},
    {CardStyle::Basic, 3, Card(0, 1, 4, 0, 0, 0, 0), "squares red, blue, magenta"},
    {CardStyle::Basic, 7, Card(4, 3, 2, 1, 0, 4, 3),
     "squares magenta, green, yellow, blue, red, magenta, green"},
    {CardStyle::Basic, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "squares magenta, magenta, magenta, magenta, magenta, magenta, magenta"},

    // Petals (number and colour), heart, turn, leaves, ground, sky.
    {CardStyle::Flowers, 1, Card(4, 0, 0, 0, 0, 0, 0), "red heart"},
    {CardStyle::Flowers, 2, Card(0, 1, 0, 0, 0, 0, 0), "pink petals, yellow heart"},
    {CardStyle::Flowers, 4, Card(1, 2, 0, 2, 0, 0, 0),
     "three blue petals, orange heart, turned far right"},
    {CardStyle::Flowers, 7, Card(0, 0, 0, 0, 0, 0, 0),
     "three white petals, yellow heart, facing front, pointed leaves, green ground, light blue "
     "sky"},
    {CardStyle::Flowers, 7, Card(3, 0, 2, 3, 1, 3, 2),
     "five white petals, dark green heart, turned far left, round leaves, amber ground, violet "
     "sky"},
    {CardStyle::Flowers, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "seven pale magenta petals, red heart, turned left, jagged leaves, yellow-green ground, "
     "azure sky"},

    // Mouth, the hair's colour inside its style, eyes, shirt, skin,
    // background.
    {CardStyle::Faces, 1, Card(3, 0, 0, 0, 0, 0, 0), "frowning"},
    {CardStyle::Faces, 2, Card(0, 2, 0, 0, 0, 0, 0), "smiling, red hair"},
    {CardStyle::Faces, 3, Card(1, 1, 2, 0, 0, 0, 0), "open mouth, bald on top with a blond beard"},
    {CardStyle::Faces, 3, Card(4, 1, 1, 0, 0, 0, 0), "showing teeth, long blond hair"},
    {CardStyle::Faces, 7, Card(0, 0, 0, 0, 0, 0, 0),
     "smiling, short auburn hair with a fringe, blue eyes, green shirt, tan skin, pale blue "
     "background"},
    {CardStyle::Faces, 7, Card(2, 3, 3, 1, 2, 3, 3),
     "laughing, black pigtails, green eyes, purple shirt, brown skin, light grey background"},
    {CardStyle::Faces, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "showing teeth, spiky grey hair, pink eyes, olive shirt, grey skin, pale green background"},
};

TEST(CardWords, EachStyleSaysWhatItsFaceShowsOfTheGamesAttributes) {
    for (const WordsCase& c : kWordsCases) {
        SCOPED_TRACE(testing::Message() << c.style << ", " << c.attributes << " attributes");
        EXPECT_EQ(DescribeFace(c.card, c.style, c.attributes), c.words);
    }
}

// Every card of every deck (1 to 7 attributes, 5 variants, so every smaller
// deck too) sounds different from every other in every style and palette,
// and each line is tidy: no doubled or dangling space or comma. The
// dispatcher gives the row's words in the palette asked for, the standard
// one unless told, and nothing for an unknown style or a game of no
// attributes.
TEST(CardWords, NoTwoCardsOfADeckSoundAlike) {
    const Card sample(4, 3, 2, 1, 0, 4, 3);
    for (const CardStyleInfo& row : kCardStyles) {
        EXPECT_EQ(DescribeFace(sample, row.style, kMaxAttributes),
                  row.describeFace(sample, kMaxAttributes, row.Colours(Palette::Standard)));
        for (int p = 0; p < kPaletteCount; ++p) {
            const auto palette = static_cast<Palette>(p);
            const StylePalette& colours = row.Colours(palette);
            EXPECT_EQ(row.describeFace(Card(), 0, colours), "") << row.style;
            for (int attributes = 1; attributes <= kMaxAttributes; ++attributes) {
                EXPECT_EQ(DescribeFace(sample, row.style, attributes, palette),
                          row.describeFace(sample, attributes, colours));
                std::unordered_set<std::string> heard;
                const int cards = DeckSize(attributes, kMaxVariants);
                for (int index = 0; index < cards; ++index) {
                    const Card card(CardValues(index, attributes, kMaxVariants));
                    const std::string words = row.describeFace(card, attributes, colours);
                    ASSERT_FALSE(words.empty()) << row.style;
                    ASSERT_TRUE(words.find("  ") == std::string::npos &&
                                words.find(",,") == std::string::npos &&
                                words.find(" ,") == std::string::npos && words.front() != ' ' &&
                                words.back() != ' ' && words.back() != ',')
                        << row.style << ": \"" << words << "\"";
                    ASSERT_TRUE(heard.insert(words).second)
                        << row.style << ", palette " << p << ", " << attributes
                        << " attributes: two cards sound like \"" << words << "\"";
                }
            }
        }
    }
    EXPECT_EQ(DescribeFace(Card(), static_cast<CardStyle>(kCardStyleCount), 4), "");
}

}  // namespace
}  // namespace quarvelo::test
