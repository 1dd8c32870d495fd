// PlaySound through SDL's disk driver, which writes what would reach the
// speakers into a file: a sound shows up there as non-silent samples.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/utils.h>

#include "sound/sound.h"
#include "support/gui_test.h"

namespace {

class SoundTest : public testing::Test {
  protected:
    void SetUp() override {
        m_output = wxFileName::CreateTempFileName("quarvelo-sound").ToStdString();
        std::remove(m_output.c_str());
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", m_output.c_str(), 1);
        quarvelo::ShutDownSound();
    }
    void TearDown() override {
        quarvelo::ShutDownSound();
        std::remove(m_output.c_str());
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Samples (16-bit) written so far, and how many of them are not silent.
    struct Output {
        size_t samples = 0;
        size_t loud = 0;
    };
    Output ReadOutput() const {
        std::ifstream in(m_output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        Output output;
        output.samples = bytes.size() / 2;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto sample =
                static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
            if (sample > 64 || sample < -64) {
                ++output.loud;
            }
        }
        return output;
    }
    // Lets the device write for a while: the disk driver runs in real time.
    Output PlayFor(int ms) {
        quarvelo::test::PumpEvents(ms);
        quarvelo::ShutDownSound();
        return ReadOutput();
    }

    std::string m_output;
};

TEST_F(SoundTest, APlayedSoundReachesTheOutput) {
    quarvelo::PlaySound("vek.wav");
    const Output output = PlayFor(800);
    EXPECT_GT(output.samples, 0u) << "the device was never opened";
    EXPECT_GT(output.loud, 1000u);
}

TEST_F(SoundTest, ASecondSoundCutsTheFirstOff) {
    quarvelo::PlaySound("applause.wav");
    const Output alone = PlayFor(1200);

    quarvelo::PlaySound("applause.wav");
    quarvelo::PlaySound("select.wav");  // 70 ms
    const Output cut = PlayFor(1200);
    ASSERT_GT(cut.samples, 0u);
    EXPECT_GT(cut.loud, 0u) << "the second sound plays";
    EXPECT_LT(cut.loud * 4, alone.loud) << "the applause went on after the click";
}

TEST_F(SoundTest, FilesThatCannotBePlayedAreIgnored) {
    const std::string notWav = wxFileName::CreateTempFileName("quarvelo-notwav").ToStdString();
    std::ofstream(notWav) << "RIFF but not really a wave file";
    for (const std::string& name : {std::string("no-such-sound.wav"), notWav, std::string("")}) {
        quarvelo::PlaySound(name);
    }
    const Output output = PlayFor(300);
    EXPECT_EQ(output.loud, 0u);
    std::remove(notWav.c_str());
}

TEST_F(SoundTest, NoAudioDeviceMeansSilenceNotFailure) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    quarvelo::PlaySound("vek.wav");
    quarvelo::PlaySound("select.wav");
    EXPECT_FALSE(wxFileExists(m_output));
}

}  // namespace
