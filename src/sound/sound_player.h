// SoundPlayer: plays the game's WAV files, by name, without waiting. The main
// window owns the one the game uses.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace quarvelo {

class SoundPlayer {
  public:
    // A device that could not be opened (no sound server yet) is tried
    // again at the first sound after `retryAfter`.
    explicit SoundPlayer(std::chrono::milliseconds retryAfter = std::chrono::seconds(5));
    // Gives the sound thread half a second to finish what it is doing and
    // close the device. A thread still inside the sound library after that
    // (a sound server that takes the connection and never answers keeps SDL
    // waiting for half a minute, or for ever) is left behind rather than
    // waited for: the program is ending, and the thread ends with the
    // process.
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Plays the WAV file `fileName` (relative to the working directory) and
    // returns at once: reading the file, and at the first sound loading SDL
    // and opening the audio device, happen on a sound thread. A new sound
    // cuts off one still playing, or one not yet started. Every failure is
    // ignored: no audio device, no SDL, a missing file, a file that is not a
    // WAV or not a plain file of a sound's size. A machine without audio
    // starts and plays silently. Where no sound thread can be started, the
    // sound is skipped.
    void Play(const std::string& fileName);

    // Waits until the sounds asked for have reached the device, then stops
    // playing and closes it; the next Play opens it again. Tests call it to
    // have everything written. It waits as long as the sound library does.
    void Finish();

    // SDL's audio is one per process: players may follow one another, each
    // opening the device after the last has closed it (or been left
    // behind), but only one should play at a time.

  private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;  // also held by the sound thread
    std::thread m_thread;
};

}  // namespace quarvelo
