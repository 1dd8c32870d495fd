// Sound through SDL2's own audio, on a thread of its own. The library is
// loaded when the first sound plays, not at exec: SDL brings its audio back
// ends (PulseAudio, ALSA, JACK) and their libraries with it, which the
// start-up of the game should not pay for, and a player who turns sound off
// never loads them at all. One device plays from a queue; a new sound
// empties the queue first, so it cuts off whatever is left of the last one.
#include "sound/sound_player.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL.h>

#include "sound/sound_file.h"
#include "threads/worker_thread.h"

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

// How long the end of the program waits for the sound thread. Reading a
// sound and opening the device take tens of milliseconds; longer means the
// thread is stuck in the sound library, and the program ends without it.
constexpr std::chrono::milliseconds kShutDownWait(500);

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
    // Since SDL 2.0.16; null before.
    decltype(&SDL_TLSCleanup) TLSCleanup = nullptr;
};

template <typename Function>
bool Resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Looks SDL's functions up in `sdl`; false when SDL cannot be loaded, and
// then the game is silent, as on a machine without an audio device. The
// library stays loaded to the end, since unloading it under running audio
// threads is not safe; loading it again for a later player costs nothing.
bool LoadSdl(Sdl& sdl) {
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
        Resolve(library, "SDL_TLSCleanup", sdl.TLSCleanup);
        // SDL would otherwise catch SIGINT and SIGTERM and turn them into
        // quit events nobody reads; the signals keep their default actions.
        sdl.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    return complete;
}

// SDL's audio subsystem belongs to the process, not to a player, and SDL
// does not make its start and end safe to call from two threads at once. A
// player left behind inside the library (by a sound server that never
// answers) may still come out of it while a later player, in tests, opens
// the device: whoever uses SDL's audio holds this lock. Our one mutable
// global, for the same reason a C callback would need one: what it guards is
// the library's global state.
std::mutex& SdlAudioLock() {
    static std::mutex lock;
    return lock;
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

// One player's audio device, used only by whoever holds SdlAudioLock.
class Device {
  public:
    // Plays `fileName` now: reads it, and loads SDL and opens the device
    // when they are not yet.
    void Play(const std::string& fileName) {
        const std::optional<std::vector<unsigned char>> bytes = ReadSoundFile(fileName);
        const Sdl* sdl = bytes ? Library() : nullptr;
        if (!sdl) {
            StopPlaying();
            return;
        }
        const Wav wav(*sdl, *bytes);
        if (!wav.Ok()) {
            StopPlaying();
            return;
        }
        if (!Open(*sdl)) {
            return;
        }
        StopPlaying();
        Queue(*sdl, wav);
    }

    bool IsOpen() const { return m_state == State::kOpen; }
    void SetRetryAfter(std::chrono::milliseconds wait) { m_retryAfter = wait; }

    // The calling thread is about to end: SDL frees what it keeps for it
    // (its error text), which it does by itself only for threads it made.
    void ForgetThread() {
        if (m_sdlLoaded && m_sdl.TLSCleanup) {
            m_sdl.TLSCleanup();
        }
    }

    // Closes the device; the next Play opens it again. One that could not
    // be opened is tried again only after its wait.
    void Close() {
        if (m_state == State::kOpen) {
            m_sdl.CloseAudioDevice(m_id);
            m_sdl.QuitSubSystem(SDL_INIT_AUDIO);
            m_id = 0;
            m_state = State::kUntried;
        }
    }

  private:
    enum class State { kUntried, kOpen, kUnavailable };

    // SDL, loaded at the first sound; null when it cannot be.
    const Sdl* Library() {
        if (!m_sdlTried) {
            m_sdlTried = true;
            m_sdlLoaded = LoadSdl(m_sdl);
        }
        return m_sdlLoaded ? &m_sdl : nullptr;
    }

    bool Open(const Sdl& sdl) {
        // A sound server that was not there may have come since: try again,
        // but not at every click, as opening can take a while to fail.
        const auto now = std::chrono::steady_clock::now();
        if (m_state == State::kUnavailable && now - m_failedAt >= m_retryAfter) {
            m_state = State::kUntried;
        }
        if (m_state == State::kUntried) {
            m_state = State::kUnavailable;
            m_failedAt = now;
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
            m_id = sdl.OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
            if (m_id == 0) {
                sdl.QuitSubSystem(SDL_INIT_AUDIO);
                return false;
            }
            sdl.PauseAudioDevice(m_id, 0);
            m_state = State::kOpen;
        }
        return m_state == State::kOpen;
    }

    // Queues `wav` on the device in the device's format, converting when the
    // file is in another one. False when the conversion is impossible or
    // would grow beyond its bound.
    bool Queue(const Sdl& sdl, const Wav& wav) {
        SDL_AudioCVT cvt{};
        const int built = sdl.BuildAudioCVT(&cvt, wav.Spec().format, wav.Spec().channels,
                                            wav.Spec().freq, kFormat, kChannels, kFrequency);
        if (built < 0) {
            return false;
        }
        if (built == 0) {
            return sdl.QueueAudio(m_id, wav.Samples(), wav.Length()) == 0;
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
        return sdl.QueueAudio(m_id, buffer.data(), static_cast<Uint32>(cvt.len_cvt)) == 0;
    }

    // A file that cannot be played still ends the sound before it, as any
    // new sound does; the device is not opened for it.
    void StopPlaying() {
        if (m_state == State::kOpen) {
            m_sdl.ClearQueuedAudio(m_id);
        }
    }

    Sdl m_sdl{};
    bool m_sdlTried = false;
    bool m_sdlLoaded = false;
    State m_state = State::kUntried;
    std::chrono::steady_clock::time_point m_failedAt;
    std::chrono::milliseconds m_retryAfter{0};
    SDL_AudioDeviceID m_id = 0;
};

}  // namespace

// What the player and its sound thread share. The caller only leaves the
// name of the sound it wants; reading the file, and the first time loading
// SDL and opening the device, take tens of milliseconds that the event loop
// does not wait for. Only the latest request counts: one that comes before
// the last was taken up replaces it, as a new sound cuts off the one before.
// The thread holds its own reference, so a thread left behind by the
// player's end still finds all this when the library lets it go.
struct SoundPlayer::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<std::string> request;
    bool busy = false;        // a request is being played
    bool closeAsked = false;  // Finish waits for the device to close
    bool quit = false;        // the player is gone: close and end
    bool ended = false;       // the thread has closed the device and ends
    Device device;            // the sound thread's alone while it runs

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return request || closeAsked || quit; });
            if (quit) {
                request.reset();  // nobody is left to hear it
            }
            if (request) {
                const std::string fileName = std::move(*request);
                request.reset();
                busy = true;
                lock.unlock();
                {
                    const std::lock_guard sdl(SdlAudioLock());
                    device.Play(fileName);
                }
                lock.lock();
                busy = false;
                changed.notify_all();
                continue;
            }
            const bool ending = quit;
            lock.unlock();
            {
                const std::lock_guard sdl(SdlAudioLock());
                device.Close();
                if (ending) {
                    device.ForgetThread();
                }
            }
            lock.lock();
            closeAsked = false;
            if (quit) {
                ended = true;
                changed.notify_all();
                return;
            }
            changed.notify_all();
        }
    }
};

SoundPlayer::SoundPlayer(std::chrono::milliseconds retryAfter)
    : m_shared(std::make_shared<Shared>()) {
    m_shared->device.SetRetryAfter(retryAfter);
}

SoundPlayer::~SoundPlayer() {
    if (!m_thread.joinable()) {
        if (m_shared->device.IsOpen()) {
            const std::lock_guard sdl(SdlAudioLock());
            m_shared->device.Close();
        }
        return;
    }
    bool ended = false;
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->quit = true;
        m_shared->changed.notify_all();
        ended = m_shared->changed.wait_for(lock, kShutDownWait, [this] { return m_shared->ended; });
    }
    if (ended) {
        m_thread.join();
    } else {
        m_thread.detach();
    }
}

void SoundPlayer::Play(const std::string& fileName) {
    std::unique_lock lock(m_shared->mutex);
    m_shared->request = fileName;
    if (!m_thread.joinable()) {
        try {
            m_thread = StartWorkerThread("quarvelo-sound", [shared = m_shared] { shared->Run(); });
        } catch (const std::system_error&) {
            // No thread to be had: the sound is skipped. Played here, it
            // would hold the game up as long as the sound library takes (half
            // a minute with a sound server that does not answer). The next
            // sound tries for a thread again.
            m_shared->request.reset();
            return;
        }
    }
    m_shared->changed.notify_all();
}

void SoundPlayer::Finish() {
    std::unique_lock lock(m_shared->mutex);
    if (!m_thread.joinable()) {
        lock.unlock();
        const std::lock_guard sdl(SdlAudioLock());
        m_shared->device.Close();
        return;
    }
    m_shared->closeAsked = true;
    m_shared->changed.notify_all();
    m_shared->changed.wait(
        lock, [this] { return !m_shared->request && !m_shared->busy && !m_shared->closeAsked; });
}

}  // namespace quarvelo
