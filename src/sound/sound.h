// Sound: plays the game's WAV files, by name, without waiting.
#pragma once

#include <string>

namespace quarvelo {

// Plays the WAV file `fileName` (relative to the working directory) and
// returns at once. A new sound cuts off one still playing. Every failure is
// ignored: no audio device, a missing file, a file that is not a WAV. The
// audio device is opened on the first call, so a machine without one starts
// and plays silently.
void PlaySound(const std::string& fileName);

// Stops playing and closes the audio device; the next PlaySound opens it
// again. The program calls it on exit.
void ShutDownSound();

}  // namespace quarvelo
