// Sound through SDL2_mixer: one channel, so each sound replaces the last.
#include "sound/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace quarvelo {

namespace {

enum class Device { kUntried, kOpen, kUnavailable };

Device g_device = Device::kUntried;
Mix_Chunk* g_playing = nullptr;

bool OpenDevice() {
    if (g_device == Device::kUntried) {
        g_device = Device::kUnavailable;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(1);
        g_device = Device::kOpen;
    }
    return g_device == Device::kOpen;
}

void StopPlaying() {
    Mix_HaltChannel(0);
    if (g_playing) {
        Mix_FreeChunk(g_playing);
        g_playing = nullptr;
    }
}

}  // namespace

void PlaySound(const std::string& fileName) {
    if (!OpenDevice()) {
        return;
    }
    StopPlaying();
    g_playing = Mix_LoadWAV(fileName.c_str());
    if (g_playing && Mix_PlayChannel(0, g_playing, 0) < 0) {
        Mix_FreeChunk(g_playing);
        g_playing = nullptr;
    }
}

void ShutDownSound() {
    if (g_device == Device::kOpen) {
        StopPlaying();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    g_device = Device::kUntried;
}

}  // namespace quarvelo
