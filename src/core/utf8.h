// UTF-8 helpers for text kept as bytes: player names are stored as bytes,
// entered as UTF-8, and may come from older files written on a system whose
// 8-bit code page was Windows-1252; text files of the game may be either.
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

// Each byte read as Windows-1252: ASCII as it is, 0x80-0x9F as the letters
// and signs that code page puts there, 0xA0-0xFF as Latin-1, and the five
// bytes it leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) as U+FFFD.
std::string Windows1252ToUtf8(std::string_view bytes);

// UTF-8 to show for bytes of unknown encoding: the bytes themselves when they
// are UTF-8, otherwise the whole string read as Windows-1252, so every name
// or text shows and the bytes behind it never have to change.
std::string DisplayText(std::string_view bytes);

}  // namespace quarvelo
