// UTF-8 checks and conversions for names and texts kept as bytes.
#include "core/utf8.h"

namespace quarvelo {

namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (bytes.size() - i < static_cast<std::size_t>(length)) {
            return false;
        }
        for (int k = 1; k < length; ++k) {
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if (!IsContinuation(c)) {
                return false;
            }
            code = (code << 6) | (c & 0x3F);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string_view TruncateUtf8(std::string_view bytes, std::size_t maxBytes) {
    if (bytes.size() <= maxBytes) {
        return bytes;
    }
    // Back up over at most three continuation bytes: a character is at most
    // four bytes long, and bytes that are not UTF-8 at all are cut where asked.
    std::size_t cut = maxBytes;
    for (int k = 0; k < 3 && cut > 0 && IsContinuation(static_cast<unsigned char>(bytes[cut]));
         ++k) {
        --cut;
    }
    if (IsContinuation(static_cast<unsigned char>(bytes[cut]))) {
        cut = maxBytes;
    }
    return bytes.substr(0, cut);
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    // The code points of 0x80-0x9F; 0 marks the five bytes the code page
    // leaves undefined.
    // clang-format off
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 0x88
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 0x98
    };
    // clang-format on
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const unsigned char c = static_cast<unsigned char>(b);
        char32_t code = c;
        if (c >= 0x80 && c < 0xA0) {
            code = kHigh[c - 0x80] != 0 ? kHigh[c - 0x80] : 0xFFFD;
        }
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return text;
}

std::string DisplayText(std::string_view bytes) {
    if (IsValidUtf8(bytes)) {
        return std::string(bytes);
    }
    return Windows1252ToUtf8(bytes);
}

}  // namespace quarvelo
