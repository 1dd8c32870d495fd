// The clock's time text.
#include "core/format_time.h"

namespace quarvelo {

std::string FormatTime(std::int32_t ms) {
    // Play never gives a negative time; a damaged hall-of-fame file can. Show
    // it as the positive time with a minus sign rather than as negative digits.
    if (ms < 0) {
        const std::int64_t magnitude = -static_cast<std::int64_t>(ms);
        const std::int64_t clamped = magnitude > INT32_MAX ? INT32_MAX : magnitude;
        // Appended rather than `"-" + ...`, which GCC 12 warns about wrongly.
        std::string text = "-";
        text += FormatTime(static_cast<std::int32_t>(clamped));
        return text;
    }
    const int tenths = ms / 100 % 10;
    const int seconds = ms / 1000 % 10;
    const int tenSeconds = ms / 10000 % 6;
    const int minutes = ms / 60000 % 10;
    const int tenMinutes = ms / 600000 % 6;
    const int hours = ms / 3600000;

    std::string text;
    if (hours > 0) {
        text += std::to_string(hours) + ":";
    }
    if (hours > 0 || tenMinutes > 0) {
        text += std::to_string(tenMinutes);
    }
    if (hours > 0 || tenMinutes > 0 || minutes > 0) {
        text += std::to_string(minutes) + ":";
    }
    if (hours > 0 || tenMinutes > 0 || minutes > 0 || tenSeconds > 0) {
        text += std::to_string(tenSeconds);
    }
    text += std::to_string(seconds) + "." + std::to_string(tenths);
    return text;
}

}  // namespace quarvelo
