// The card styles' words, what a screen reader says of a focused card: cases
// per style from the smallest game to the largest, for every deck of every
// size in every style a line of its own for each card, so that no two cards
// sound alike, and the words the vek.help page lists for each style's looks.
// No display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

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
    // Number, colour, shape and fill as one phrase; a game without shapes
    // shows one kind of symbol.
    {CardStyle::Classical, 1, Card(0, 0, 0, 0, 0, 0, 0), "red symbol"},
    {CardStyle::Classical, 1, Card(4, 0, 0, 0, 0, 0, 0), "magenta symbol"},
    {CardStyle::Classical, 2, Card(1, 3, 0, 0, 0, 0, 0), "blue triangle"},
    {CardStyle::Classical, 3, Card(2, 1, 3, 0, 0, 0, 0), "yellow circle with dark fill"},
    {CardStyle::Classical, 4, Card(0, 2, 1, 1, 0, 0, 0), "two red hexagons with light fill"},
    {CardStyle::Classical, 4, Card(4, 4, 4, 4, 0, 0, 0), "five magenta stars with black fill"},
    {CardStyle::Classical, 7, Card(0, 0, 0, 0, 0, 0, 0),
     "one red arrowhead with white fill on white, no folded corners, one frame line"},
    {CardStyle::Classical, 7, Card(3, 1, 2, 2, 1, 1, 2),
     "three green circles with full fill on light cyan, one folded corner, three frame lines"},
    {CardStyle::Classical, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "five magenta stars with black fill on light magenta, four folded corners, five frame lines"},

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
    {CardStyle::Faces, 3, Card(1, 1, 2, 0, 0, 0, 0),
     "open mouth, bald on top with blond hair and beard"},
    {CardStyle::Faces, 3, Card(4, 1, 1, 0, 0, 0, 0), "showing teeth, long blond hair"},
    {CardStyle::Faces, 7, Card(0, 0, 0, 0, 0, 0, 0),
     "smiling, short auburn hair with a fringe, blue eyes, green shirt, tan skin, pale blue "
     "background"},
    {CardStyle::Faces, 7, Card(2, 3, 3, 1, 2, 3, 3),
     "laughing, black pigtails, green eyes, purple shirt, brown skin, light grey background"},
    {CardStyle::Faces, 7, Card(4, 4, 4, 4, 4, 4, 4),
     "showing teeth, spiky grey hair, pink eyes, olive shirt, blue-grey skin, pale green "
     "background"},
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

// The lower-case words of `text`: runs of letters and hyphens.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words(1);
    for (const char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '-') {
            words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!words.back().empty()) {
            words.emplace_back();
        }
    }
    if (words.back().empty()) {
        words.pop_back();
    }
    return words;
}

// What vek.help tells of one style under its heading ("Classical: symbols
// on a card"): the words of its lists of looks, each a line with a ": " up
// to the full stop after it ("1. Shape of the symbols: arrowhead, circle,
// ..."), and its examples of what a screen reader says, the quoted lines.
struct HelpOfStyle {
    std::set<std::string> listed;
    std::vector<std::string> examples;

    // Whether `word` is listed, as it is or in the singular or plural.
    bool Lists(const std::string& word) const {
        return listed.count(word) != 0 || listed.count(word + "s") != 0 ||
               (word.size() > 1 && word.back() == 's' &&
                listed.count(word.substr(0, word.size() - 1)) != 0);
    }
};

std::map<CardStyle, HelpOfStyle> ReadVekHelp() {
    std::ifstream in(QUARVELO_DATA_DIR "/vek.help");
    std::map<CardStyle, HelpOfStyle> help;
    HelpOfStyle* section = nullptr;
    for (std::string line; std::getline(in, line);) {
        for (const CardStyleInfo& row : kCardStyles) {
            // The View menu's item without its mnemonic and accelerator.
            std::string title(row.menuLabel);
            title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
            title = title.substr(0, title.find('\t'));
            if (line.rfind(title + ": ", 0) == 0) {
                section = &help[row.style];
            }
        }
        const std::size_t colon = line.find(": ");
        if (section == nullptr || colon == std::string::npos) {
            continue;
        }
        const std::size_t quote = line.find('"');
        if (quote != std::string::npos) {
            section->examples.push_back(
                line.substr(quote + 1, line.find('"', quote + 1) - quote - 1));
            continue;
        }
        for (const std::string& word : Words(line.substr(0, line.find('.', colon)))) {
            section->listed.insert(word);
        }
    }
    return help;
}

// Each style's words for each look of each attribute, in both palettes, are
// the help page's for that style: the words by which the cards of a
// 7-attribute game that differ in one attribute only differ in what the
// reader says are all in the page's lists. The page's examples are what the
// reader says of some card.
TEST(CardWords, TheHelpPageListsTheWordsTheReaderSays) {
    const std::map<CardStyle, HelpOfStyle> help = ReadVekHelp();
    ASSERT_EQ(help.size(), std::size(kCardStyles)) << "a style without its part of vek.help";
    for (const CardStyleInfo& row : kCardStyles) {
        const HelpOfStyle& page = help.at(row.style);
        for (int p = 0; p < kPaletteCount; ++p) {
            const StylePalette& colours = row.Colours(static_cast<Palette>(p));
            for (int attribute = 0; attribute < kMaxAttributes; ++attribute) {
                // The words of the five cards, less the words all five share.
                std::vector<std::multiset<std::string>> said;
                for (int value = 0; value < kMaxVariants; ++value) {
                    Card card;
                    card.m_values[attribute] = value;
                    const std::vector<std::string> words =
                        Words(row.describeFace(card, kMaxAttributes, colours));
                    said.emplace_back(words.begin(), words.end());
                }
                std::multiset<std::string> shared = said.front();
                for (const auto& words : said) {
                    std::multiset<std::string> both;
                    std::set_intersection(shared.begin(), shared.end(), words.begin(), words.end(),
                                          std::inserter(both, both.end()));
                    shared = both;
                }
                for (const auto& words : said) {
                    std::vector<std::string> own;
                    std::set_difference(words.begin(), words.end(), shared.begin(), shared.end(),
                                        std::back_inserter(own));
                    for (const std::string& word : own) {
                        EXPECT_TRUE(page.Lists(word))
                            << row.style << ", palette " << p << ", attribute " << attribute + 1
                            << ": the reader says \"" << word << "\", the help page does not";
                    }
                }
            }
        }
        EXPECT_FALSE(page.examples.empty()) << row.style;
        for (const std::string& example : page.examples) {
            bool heard = false;
            for (int attributes = 1; attributes <= kMaxAttributes && !heard; ++attributes) {
                const int cards = DeckSize(attributes, kMaxVariants);
                for (int index = 0; index < cards && !heard; ++index) {
                    const Card card(CardValues(index, attributes, kMaxVariants));
                    heard = DescribeFace(card, row.style, attributes) == example;
                }
            }
            EXPECT_TRUE(heard) << row.style << ": no card is \"" << example << "\"";
        }
    }
}

}  // namespace
}  // namespace quarvelo::test
