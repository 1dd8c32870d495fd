// WAV files made in memory for the sound tests: a plain PCM header and a
// loud square wave, in any rate, sample size and channel count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarvelo::test {

inline constexpr std::size_t kWavHeaderBytes = 44;

// `frames` frames of a square wave at about 440 Hz, at half of full scale,
// as a PCM WAV of `rate` Hz with `bits` (8 or 16) bits and `channels`.
inline std::vector<std::uint8_t> SquareWav(std::uint32_t rate, int bits, int channels,
                                           std::size_t frames) {
    const std::uint32_t bytesPerFrame = static_cast<std::uint32_t>(bits / 8 * channels);
    const auto dataBytes = static_cast<std::uint32_t>(frames * bytesPerFrame);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kWavHeaderBytes + dataBytes);
    auto text = [&](const char* four) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(four[i]));
        }
    };
    auto number = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    text("RIFF");
    number(36 + dataBytes, 4);
    text("WAVE");
    text("fmt ");
    number(16, 4);
    number(1, 2);  // PCM
    number(static_cast<std::uint32_t>(channels), 2);
    number(rate, 4);
    number(rate * bytesPerFrame, 4);
    number(bytesPerFrame, 2);
    number(static_cast<std::uint32_t>(bits), 2);
    text("data");
    number(dataBytes, 4);
    const std::size_t halfPeriod = rate / 880 > 0 ? rate / 880 : 1;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        const bool high = (frame / halfPeriod) % 2 == 0;
        for (int channel = 0; channel < channels; ++channel) {
            if (bits == 8) {
                bytes.push_back(high ? 192 : 64);  // unsigned, silence at 128
            } else {
                number(static_cast<std::uint16_t>(high ? 16000 : -16000), 2);
            }
        }
    }
    return bytes;
}

}  // namespace quarvelo::test
