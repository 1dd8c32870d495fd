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
#include "support/disk_audio.h"
#include "support/gui_test.h"

namespace {

class SoundTest : public testing::Test {
  protected:
    using Output = quarvelo::test::DiskAudio::Output;

    // Lets the device write for a while: the disk driver runs in real time.
    Output PlayFor(int ms) {
        quarvelo::test::PumpEvents(ms);
        return m_audio.Finish();
    }

    quarvelo::test::DiskAudio m_audio;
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
    EXPECT_FALSE(m_audio.Written());
}

}  // namespace
