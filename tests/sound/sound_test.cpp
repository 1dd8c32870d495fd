// SoundPlayer through SDL's disk driver, which writes what would reach the
// speakers into a file: a sound shows up there as non-silent samples.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/utils.h>

#include "sound/sound_player.h"
#include "support/disk_audio.h"
#include "support/gui_test.h"
#include "support/thread_names.h"
#include "wav_bytes.h"

namespace {

class SoundTest : public testing::Test {
  protected:
    using Output = quarvelo::test::DiskAudio::Output;

    // Lets the device write for a while: the disk driver runs in real time.
    Output PlayFor(int ms) {
        quarvelo::test::PumpEvents(ms);
        return m_audio.Finish(m_player);
    }

    quarvelo::test::DiskAudio m_audio;  // before the player, which opens its driver
    quarvelo::SoundPlayer m_player;
};

TEST_F(SoundTest, APlayedSoundReachesTheOutput) {
    m_player.Play("vek.wav");
    const Output output = PlayFor(800);
    EXPECT_GT(output.samples, 0u) << "the device was never opened";
    EXPECT_GT(output.loud, 1000u);
}

TEST_F(SoundTest, ASecondSoundCutsTheFirstOff) {
    m_player.Play("applause.wav");
    const Output alone = PlayFor(1200);

    m_player.Play("applause.wav");
    m_player.Play("select.wav");  // 70 ms
    const Output cut = PlayFor(1200);
    ASSERT_GT(cut.samples, 0u);
    EXPECT_GT(cut.loud, 0u) << "the second sound plays";
    EXPECT_LT(cut.loud * 4, alone.loud) << "the applause went on after the click";
}

TEST_F(SoundTest, FilesThatCannotBePlayedAreIgnored) {
    const std::string notWav = wxFileName::CreateTempFileName("quarvelo-notwav").ToStdString();
    std::ofstream(notWav) << "RIFF but not really a wave file";
    for (const std::string& name : {std::string("no-such-sound.wav"), notWav, std::string("")}) {
        m_player.Play(name);
    }
    const Output output = PlayFor(300);
    EXPECT_EQ(output.loud, 0u);
    std::remove(notWav.c_str());
}

TEST_F(SoundTest, NoAudioDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    m_player.Play("vek.wav");
    m_player.Play("select.wav");
    m_audio.Finish(m_player);  // waits for the sound thread to have tried
    EXPECT_FALSE(m_audio.Written());
}

TEST_F(SoundTest, LeavesSigintAndSigtermToTheProgram) {
    m_player.Play("vek.wav");
    ASSERT_GT(PlayFor(300).samples, 0u) << "the device was never opened";
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << "a handler for signal " << signal;
    }
}

// The sound thread carries its name.
TEST_F(SoundTest, ItsThreadCarriesItsName) {
    m_player.Play("applause.wav");
    ASSERT_TRUE(quarvelo::test::WaitFor([&] { return m_audio.Read().loud > 1000; }))
        << "the device was never opened";
    const std::vector<std::string> names = quarvelo::test::ThreadNames(getpid());
    EXPECT_EQ(std::count(names.begin(), names.end(), "quarvelo-sound"), 1);
}

// With no thread to be had, a sound is skipped, not played on the caller's
// thread, where it could hold the game up; the next sound asks again.
TEST_F(SoundTest, WithoutAThreadASoundIsSkippedAndTheNextTriesAgain) {
    {
        const quarvelo::test::RefusedThreads refused;
        EXPECT_NO_THROW(m_player.Play("vek.wav"));
        // Played here, the sound would have opened the device by now.
        EXPECT_FALSE(m_audio.Written()) << "played on the calling thread";
    }
    m_player.Play("vek.wav");
    EXPECT_TRUE(quarvelo::test::WaitFor([&] { return m_audio.Read().loud > 1000; }))
        << "the next sound was not heard";
}

// WAVs in formats other than the game's own are converted for the device;
// one whose conversion would grow beyond all measure is refused.
struct Format {
    const char* name;
    std::uint32_t rate;
    int bits;
    int channels;
    bool plays;
};

// Failures name the case rather than print its bytes.
void PrintTo(const Format& c, std::ostream* out) {
    *out << c.name;
}

const Format kFormats[] = {
    {"Cd44100Stereo16", 44100, 16, 2, true},
    {"Phone8000Mono8", 8000, 8, 1, true},
    {"Studio48000Mono16", 48000, 16, 1, true},
    {"OneHertzMono8", 1, 8, 1, false},
};

class SoundFormatTest : public SoundTest, public testing::WithParamInterface<Format> {};

TEST_P(SoundFormatTest, PlaysWhenItCanBeConverted) {
    const Format& format = GetParam();
    const std::string path =
        wxFileName::CreateTempFileName("quarvelo-format").ToStdString() + ".wav";
    // At least half a second and 100,000 frames: at one hertz those would
    // convert to gigabytes.
    const std::size_t frames = std::max<std::size_t>(format.rate / 2, 100000);
    const std::vector<std::uint8_t> wav =
        quarvelo::test::SquareWav(format.rate, format.bits, format.channels, frames);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));

    m_player.Play(path);
    if (format.plays) {
        EXPECT_TRUE(quarvelo::test::WaitFor([&] { return m_audio.Read().loud > 1000; }))
            << "nothing loud reached the output";
    } else {
        EXPECT_EQ(PlayFor(400).loud, 0u);
    }
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFormatTest, testing::ValuesIn(kFormats),
                         [](const testing::TestParamInfo<Format>& info) {
                             return std::string(info.param.name);
                         });

// A device that cannot be opened at the first sound (no sound server yet) is
// tried again at a later sound once its wait is over, and not before.
TEST(SoundComesBackTest, AnUnopenedDeviceIsTriedAgainAfterItsWait) {
    struct Case {
        const char* name;
        std::chrono::milliseconds retryAfter;
        bool heard;
    };
    for (const Case& c : {Case{"after the wait", std::chrono::milliseconds(0), true},
                          Case{"within the wait", std::chrono::hours(1), false}}) {
        SCOPED_TRACE(c.name);
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        quarvelo::SoundPlayer player(c.retryAfter);
        player.Play("select.wav");
        player.Finish();
        quarvelo::test::DiskAudio audio;  // the sound server is there now
        player.Play("vek.wav");
        player.Finish();
        // The disk driver makes its file when the device opens.
        EXPECT_EQ(audio.Written(), c.heard);
    }
}

}  // namespace
