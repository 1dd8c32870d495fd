// Sound: plays the game's WAV files, by name, without waiting.
#pragma once

#include <string>

namespace quarvelo {

// Plays the WAV file `fileName` (relative to the working directory) and
// returns at once: reading the file, and at the first sound loading SDL and
// opening the audio device, happen on a sound thread. A new sound cuts off
// one still playing, or one not yet started. Every failure is ignored: no
// audio device, no SDL, a missing file, a file that is not a WAV or not a
// plain file of a sound's size. A machine without audio starts and plays
// silently.
void PlaySound(const std::string& fileName);

// Waits until the sounds asked for have reached the device, then stops
// playing and closes it; the next PlaySound opens it again. The program
// calls it on exit; tests call it to have everything written.
void ShutDownSound();

}  // namespace quarvelo
