// UTF-8 helpers for player names: names are stored as bytes, entered as UTF-8
// and may come from older files in an 8-bit code page.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarvelo {

// True for well-formed UTF-8 (no overlong forms, surrogates or code points
// above U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// The longest prefix of at most `maxBytes` bytes that does not end inside a
// multi-byte character.
std::string_view TruncateUtf8(std::string_view bytes, std::size_t maxBytes);

// Text to show for stored name bytes: the bytes themselves when they are UTF-8,
// otherwise each byte read as Latin-1, so every name shows and none is lost.
std::string DisplayText(std::string_view bytes);

}  // namespace quarvelo
