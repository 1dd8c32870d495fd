// FrozenSoundServer: a stand-in for an audio daemon that has frozen. It
// listens on a PulseAudio socket, takes every connection and never says a
// word, so SDL's PulseAudio back end waits inside its start (half a minute
// with Debian's SDL 2.26, for ever with others).
#pragma once

#include <string>
#include <vector>

namespace quarvelo::test {

class FrozenSoundServer {
  public:
    // Listens, and points the sound of programs started from now on at it
    // (PULSE_SERVER, SDL_AUDIODRIVER=pulseaudio).
    FrozenSoundServer();
    // Hangs up and returns to the silent driver.
    ~FrozenSoundServer();
    FrozenSoundServer(const FrozenSoundServer&) = delete;
    FrozenSoundServer& operator=(const FrozenSoundServer&) = delete;

    bool Listening() const { return m_listener >= 0; }
    // Whether a client has connected yet (and is now kept waiting).
    bool Connected();

  private:
    std::string m_dir;
    std::string m_path;
    int m_listener = -1;
    std::vector<int> m_clients;
};

}  // namespace quarvelo::test
