// Fuzzes the hall-of-fame reader: any bytes must read without touching memory
// outside the buffer, and what was read must survive a save and a second read
// unchanged. Every name must also give text that shows.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "core/hall_of_fame.h"
#include "core/utf8.h"

using quarvelo::FameFormat;
using quarvelo::HallOfFame;

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fame_fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The file layer never hands the reader more than this.
    if (size > HallOfFame::kMaxFileBytes) {
        size = HallOfFame::kMaxFileBytes;
    }
    HallOfFame first;
    first.Parse(std::span<const std::uint8_t>(data, size));

    const std::vector<std::uint8_t> saved = first.Serialize();
    HallOfFame second;
    Check(second.Parse(saved) == FameFormat::Current, "a saved file reads as the current format");
    Check(second == first, "a load, a save and a second load give the same records");
    Check(second.Serialize() == saved, "saving the second load gives the same bytes");

    for (int a = 1; a <= HallOfFame::kAttributes; ++a) {
        for (int v = 1; v <= HallOfFame::kVariants; ++v) {
            for (int r = 0; r < HallOfFame::kRanks; ++r) {
                const std::string& name = first.Name(a, v, r);
                Check(name.size() <= HallOfFame::kMaxNameBytes, "names fit the length field");
                Check(quarvelo::IsValidUtf8(quarvelo::DisplayText(name)),
                      "every name shows as UTF-8");
            }
        }
    }
    return 0;
}
