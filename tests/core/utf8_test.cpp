// Byte strings and the text they show: UTF-8 as it is, anything else read as
// Windows-1252, the code page of the files older versions wrote.
#include <gtest/gtest.h>

#include <string>

#include "core/utf8.h"

namespace quarvelo {
namespace {

// U+FFFD, shown for the five bytes Windows-1252 leaves undefined.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST(DisplayTextTest, UnicodeShowsAsItIsAndEverythingElseAsWindows1252) {
    const struct {
        const char* what;
        std::string bytes;
        bool valid;
        std::string shown;
    } cases[] = {
        {"empty", "", true, ""},
        {"ASCII", "Ann", true, "Ann"},
        {"UTF-8 of every length", "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x83\x8F", true,
         "Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x83\x8F"},
        {"a NUL is a character like any other", std::string("a\0b", 3), true,
         std::string("a\0b", 3)},
        {"a Western name from an old file", "J\xF6rg", false, "J\xC3\xB6rg"},
        {"0xA0-0xFF as Latin-1", "caf\xE9 \xA0\xFF", false, "caf\xC3\xA9 \xC2\xA0\xC3\xBF"},
        {"the euro sign and quotes of the code page", "\x93\x80 5\x94", false,
         "\xE2\x80\x9C\xE2\x82\xAC 5\xE2\x80\x9D"},
        {"every byte 0x80-0x9F",
         "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x8E\x8F"
         "\x90\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9D\x9E\x9F",
         false,
         "\xE2\x82\xAC" + kReplacement +
             "\xE2\x80\x9A\xC6\x92\xE2\x80\x9E\xE2\x80\xA6"
             "\xE2\x80\xA0\xE2\x80\xA1\xCB\x86\xE2\x80\xB0\xC5\xA0\xE2\x80\xB9\xC5\x92" +
             kReplacement + "\xC5\xBD" + kReplacement + kReplacement +
             "\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D\xE2\x80\xA2\xE2\x80\x93"
             "\xE2\x80\x94\xCB\x9C\xE2\x84\xA2\xC5\xA1\xE2\x80\xBA\xC5\x93" +
             kReplacement + "\xC5\xBE\xC5\xB8"},
        // One byte that is not UTF-8 makes the whole string a code-page
        // string: its other bytes were never meant as UTF-8 either.
        {"UTF-8 beside a code-page byte", "Zo\xC3\xAB\x80", false,
         "Zo\xC3\x83\xC2\xAB\xE2\x82\xAC"},
        {"a character cut short", "\xC3", false, "\xC3\x83"},
        {"an overlong '/'", "\xC0\xAF", false, "\xC3\x80\xC2\xAF"},
        {"a surrogate", "\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", false,
         "\xC3\xB4" + kReplacement + "\xE2\x82\xAC\xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
        const std::string shown = DisplayText(c.bytes);
        EXPECT_EQ(shown, c.shown);
        EXPECT_TRUE(IsValidUtf8(shown)) << "the display is always UTF-8";
    }
}

TEST(DisplayTextTest, Windows1252ReadsUtf8BytesAsCodePageBytesToo) {
    // The conversion itself does not look for UTF-8: a caller that knows
    // its bytes are in the code page gets them converted whatever they are.
    EXPECT_EQ(Windows1252ToUtf8("Ann"), "Ann");
    EXPECT_EQ(Windows1252ToUtf8("\xC3\xA9"), "\xC3\x83\xC2\xA9");
    EXPECT_EQ(Windows1252ToUtf8(std::string("\0\x9D", 2)), std::string("\0", 1) + kReplacement);
}

}  // namespace
}  // namespace quarvelo
