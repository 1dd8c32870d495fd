// Capturing the game's sound in a file.
#include "support/disk_audio.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <wx/filename.h>

#include "sound/sound_player.h"

namespace quarvelo::test {

DiskAudio::DiskAudio() : m_path(wxFileName::CreateTempFileName("quarvelo-audio").ToStdString()) {
    // CreateTempFileName has already created the file, so it is removed again and only the name
    // kept; otherwise Written() would be true before any sound had played.
    std::remove(m_path.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", m_path.c_str(), 1);
}

DiskAudio::~DiskAudio() {
    std::remove(m_path.c_str());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

DiskAudio::Output DiskAudio::Read() const {
    std::ifstream in(m_path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Output output;
    output.samples = bytes.size() / 2;
    // Samples are read low byte first, and the unsigned casts keep a low byte of 0x80 or more from
    // sign-extending over the high one: 0x40 0xFF gives 0xFF40, or -192, which counts as loud. An
    // odd last byte is left out, so 5 bytes make 2 samples.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto sample = static_cast<std::int16_t>(
            static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (sample > 64 || sample < -64) {
            ++output.loud;
        }
    }
    return output;
}

DiskAudio::Output DiskAudio::Finish(SoundPlayer& player) const {
    player.Finish();
    return Read();
}

bool DiskAudio::Written() const {
    return wxFileName::FileExists(m_path);
}

}  // namespace quarvelo::test
