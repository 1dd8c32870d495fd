// Sound through SDL2's own audio, on a thread of its own. The library is
// loaded when the first sound plays, not at exec: SDL brings its audio back
// ends (PulseAudio, ALSA, JACK) and their libraries with it, which the
// start-up of the game should not pay for, and a player who turns sound off
// never loads them at all. One device plays from a queue; a new sound
// empties the queue first, so it cuts off whatever is left of the last one.
#include "sound/sound.h"

#include <dlfcn.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include <SDL.h>

#include "sound/sound_file.h"

namespace quarvelo {

namespace {

// The game's own WAVs are in this format, so they go to the device as they
// are; SDL converts to what the hardware takes while it plays.
constexpr int kFrequency = 22050;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 1;
// 512 frames: about 23 ms from a click to its sound.
constexpr Uint16 kDeviceSamples = 512;

// The most a converted sound may take: a short file in a strange format (a
// very low sample rate) must not turn into gigabytes. 32 MiB is over twelve
// minutes of the device format.
constexpr std::size_t kMaxConvertedBytes = 32 * 1024 * 1024;

// The SDL functions used, looked up in the library once it is loaded.
struct Sdl {
    decltype(&SDL_SetHint) SetHint;
    decltype(&SDL_InitSubSystem) InitSubSystem;
    decltype(&SDL_QuitSubSystem) QuitSubSystem;
    decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&SDL_QueueAudio) QueueAudio;
    decltype(&SDL_ClearQueuedAudio) ClearQueuedAudio;
    decltype(&SDL_RWFromConstMem) RWFromConstMem;
    decltype(&SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&SDL_FreeWAV) FreeWAV;
    decltype(&SDL_BuildAudioCVT) BuildAudioCVT;
    decltype(&SDL_ConvertAudio) ConvertAudio;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// SDL, or null when it cannot be loaded: then the game is silent, as on a
// machine without an audio device. Tried once; the library stays loaded to
// the end, since unloading it under running audio threads is not safe.
const Sdl* LoadSdl() {
    static Sdl sdl;
    static const bool loaded = [] {
        void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return false;
        }
        const bool complete = Resolve(library, "SDL_SetHint", sdl.SetHint) &&
                              Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
                              Resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
                              Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice) &&
                              Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice) &&
                              Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice) &&
                              Resolve(library, "SDL_QueueAudio", sdl.QueueAudio) &&
                              Resolve(library, "SDL_ClearQueuedAudio", sdl.ClearQueuedAudio) &&
                              Resolve(library, "SDL_RWFromConstMem", sdl.RWFromConstMem) &&
                              Resolve(library, "SDL_LoadWAV_RW", sdl.LoadWAV_RW) &&
                              Resolve(library, "SDL_FreeWAV", sdl.FreeWAV) &&
                              Resolve(library, "SDL_BuildAudioCVT", sdl.BuildAudioCVT) &&
                              Resolve(library, "SDL_ConvertAudio", sdl.ConvertAudio);
        if (complete) {
            // SDL would otherwise catch SIGINT and SIGTERM and turn them into
            // quit events nobody reads; the program handles them itself.
            sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        return complete;
    }();
    return loaded ? &sdl : nullptr;
}

enum class Device { kUntried, kOpen, kUnavailable };

Device g_device = Device::kUntried;
SDL_AudioDeviceID g_deviceId = 0;

bool OpenDevice(const Sdl& sdl) {
    if (g_device == Device::kUntried) {
        g_device = Device::kUnavailable;
        if (sdl.InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return false;
        }
        SDL_AudioSpec wanted{};
        wanted.freq = kFrequency;
        wanted.format = kFormat;
        wanted.channels = kChannels;
        wanted.samples = kDeviceSamples;
        wanted.callback = nullptr;  // fed from the queue
        SDL_AudioSpec obtained{};
        // No changes allowed: SDL converts to the hardware's format itself.
        g_deviceId = sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (g_deviceId == 0) {
            sdl.QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        sdl.PauseAudioDevice(g_deviceId, 0);
        g_device = Device::kOpen;
    }
    return g_device == Device::kOpen;
}

// A decoded WAV, freed by SDL's own function.
class Wav {
  public:
    Wav(const Sdl& sdl, const std::vector<unsigned char>& bytes) : m_sdl(sdl) {
        SDL_RWops* source = sdl.RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (source && !sdl.LoadWAV_RW(source, 1, &m_spec, &m_samples, &m_length)) {
            m_samples = nullptr;
            m_length = 0;
        }
    }
    ~Wav() {
        if (m_samples) {
            m_sdl.FreeWAV(m_samples);
        }
    }
    Wav(const Wav&) = delete;
    Wav& operator=(const Wav&) = delete;

    bool Ok() const { return m_samples != nullptr; }
    const SDL_AudioSpec& Spec() const { return m_spec; }
    const Uint8* Samples() const { return m_samples; }
    Uint32 Length() const { return m_length; }

  private:
    const Sdl& m_sdl;
    SDL_AudioSpec m_spec{};
    Uint8* m_samples = nullptr;
    Uint32 m_length = 0;
};

// Queues `wav` on the device in the device's format, converting when the
// file is in another one. False when the conversion is impossible or would
// grow beyond its bound.
bool Queue(const Sdl& sdl, const Wav& wav) {
    SDL_AudioCVT cvt{};
    const int built = sdl.BuildAudioCVT(&cvt, wav.Spec().format, wav.Spec().channels,
                                        wav.Spec().freq, kFormat, kChannels, kFrequency);
    if (built < 0) {
        return false;
    }
    if (built == 0) {
        return sdl.QueueAudio(g_deviceId, wav.Samples(), wav.Length()) == 0;
    }
    if (cvt.len_mult <= 0 ||
        static_cast<std::size_t>(wav.Length()) * static_cast<std::size_t>(cvt.len_mult) >
            kMaxConvertedBytes) {
        return false;
    }
    const std::size_t needed = static_cast<std::size_t>(wav.Length()) * cvt.len_mult;
    std::vector<Uint8> buffer(needed);
    std::copy(wav.Samples(), wav.Samples() + wav.Length(), buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.Length());
    if (sdl.ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0) {
        return false;
    }
    return sdl.QueueAudio(g_deviceId, buffer.data(), static_cast<Uint32>(cvt.len_cvt)) == 0;
}

// A file that cannot be played still ends the sound before it, as any
// new sound does; the device is not opened for it.
void StopPlaying() {
    if (g_device == Device::kOpen) {
        LoadSdl()->ClearQueuedAudio(g_deviceId);
    }
}

// Plays `fileName` now, on the sound thread.
void PlayNow(const std::string& fileName) {
    const std::optional<std::vector<unsigned char>> bytes = ReadSoundFile(fileName);
    const Sdl* sdl = bytes ? LoadSdl() : nullptr;
    if (!sdl) {
        StopPlaying();
        return;
    }
    const Wav wav(*sdl, *bytes);
    if (!wav.Ok()) {
        StopPlaying();
        return;
    }
    if (!OpenDevice(*sdl)) {
        return;
    }
    StopPlaying();
    Queue(*sdl, wav);
}

void CloseDevice() {
    if (g_device == Device::kOpen) {
        const Sdl* sdl = LoadSdl();
        sdl->CloseAudioDevice(g_deviceId);
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceId = 0;
    }
    g_device = Device::kUntried;
}

// The sound thread. The caller only leaves the name of the sound it wants;
// reading the file, and the first time loading SDL and opening the device,
// take tens of milliseconds that the event loop does not wait for. Only the
// latest request counts: one that comes before the last was taken up
// replaces it, as a new sound cuts off the one before.
class Player {
  public:
    void Ask(const std::string& fileName) {
        std::unique_lock lock(m_mutex);
        m_request = fileName;
        if (!m_started) {
            try {
                std::thread(&Player::Run, this).detach();
                m_started = true;
            } catch (const std::system_error&) {
                // No thread to be had: play here, as the caller would wait
                // for a synchronous sound.
                m_request.reset();
                PlayNow(fileName);
                return;
            }
        }
        m_changed.notify_all();
    }

    // Waits until every request has been played, then closes the device
    // while the thread cannot touch it.
    void ShutDown() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_request && !m_busy; });
        CloseDevice();
    }

  private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_request.has_value(); });
            const std::string fileName = std::move(*m_request);
            m_request.reset();
            m_busy = true;
            lock.unlock();
            PlayNow(fileName);
            lock.lock();
            m_busy = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::string> m_request;
    bool m_busy = false;
    bool m_started = false;
};

// Never destroyed: the thread waits on it to the end of the process, after
// static objects are gone.
Player& ThePlayer() {
    static Player* player = new Player;
    return *player;
}

}  // namespace

void PlaySound(const std::string& fileName) {
    ThePlayer().Ask(fileName);
}

void ShutDownSound() {
    ThePlayer().ShutDown();
}

}  // namespace quarvelo
