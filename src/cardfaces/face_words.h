// What the styles share to put a card into words for a screen reader: the
// names in a palette's tables, number words, phrases joined into one line.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "cardfaces/face_geometry.h"
#include "cardfaces/face_palette.h"

namespace quarvelo::faces {

// The word of `value` in a table of five, out-of-range values (which a deck
// never deals) as value 0, like CountValue.
template <typename T>
const T& Entry(const std::array<T, 5>& table, int value) {
    return table[static_cast<std::size_t>(CountValue(value))];
}

// "no", "one" to "seven": every count a face shows.
inline std::string_view NumberWord(int n) {
    constexpr std::array<std::string_view, 8> kWords{"no",   "one",  "two", "three",
                                                     "four", "five", "six", "seven"};
    return n >= 0 && n < static_cast<int>(kWords.size()) ? kWords[n] : "many";
}

// "one frame line", "three frame lines", "no folded corners".
inline std::string Counted(int n, std::string_view noun) {
    std::string text(NumberWord(n));
    text.append(" ").append(noun);
    if (n != 1) {
        text += 's';
    }
    return text;
}

// Appends `phrase` to a line of phrases separated by commas.
inline void AddPhrase(std::string& line, std::string_view phrase) {
    if (!line.empty()) {
        line += ", ";
    }
    line += phrase;
}

}  // namespace quarvelo::faces
