// DiskAudio: sends the game's sound to SDL's disk driver, which writes what
// would reach the speakers into a file from the moment a sound opens the
// device. A test that plays nothing leaves no file; a sound shows up as
// samples that are not silent. Make it before the sound player (or the main
// window that owns one), so the player opens the disk driver, and let it go
// after the player.
#pragma once

#include <cstddef>
#include <string>

namespace quarvelo {
class SoundPlayer;
}

namespace quarvelo::test {

class DiskAudio {
  public:
    // Routes sound to a fresh temporary file.
    DiskAudio();
    // Removes the file and returns to the silent driver.
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    struct Output {
        std::size_t samples = 0;  // 16-bit samples written
        std::size_t loud = 0;     // of which clearly not silence
    };
    // What was written so far; the file may still grow while a sound plays.
    Output Read() const;
    // Closes `player`'s device (so everything is written) and reads the file.
    Output Finish(SoundPlayer& player) const;
    bool Written() const;
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace quarvelo::test
