// The real program as a system treats it: led into each of its modal
// dialogs, a help window or a save of the hall of fame (see game_scenes.h),
// then sent SIGTERM or SIGINT. The signals keep their default actions, so the
// program ends by the signal within a second whatever is open; the
// hall-of-fame file is then the one it found or, once a save has begun, the
// one that save writes, never a mix. A sound server that never answers holds
// up neither a signal nor Exit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <wx/uiaction.h>

#include <chrono>
#include <ostream>
#include <string>

#include "frozen_sound_server.h"
#include "game_scenes.h"
#include "support/gui_test.h"

namespace {

using quarvelo::HallOfFame;
using namespace quarvelo::test;

struct SignalCase {
    const char* name;
    Scene scene;
    int signal;
};

// Failures name the case rather than print its bytes.
void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

const SignalCase kSignalCases[] = {
    {"FreshStartSigterm", Scene::kFreshStart, SIGTERM},
    {"FreshStartSigint", Scene::kFreshStart, SIGINT},
    {"OldFileNoticeSigterm", Scene::kOldFileNotice, SIGTERM},
    {"NewGameSigterm", Scene::kNewGame, SIGTERM},
    {"NewGameSigint", Scene::kNewGame, SIGINT},
    {"HallOfFameSigterm", Scene::kHallOfFame, SIGTERM},
    {"NamePromptSigterm", Scene::kNamePrompt, SIGTERM},
    {"ReportSigterm", Scene::kReport, SIGTERM},
    {"CreditsSigterm", Scene::kCredits, SIGTERM},
    {"CreditsSigint", Scene::kCredits, SIGINT},
    {"AboutSigterm", Scene::kAbout, SIGTERM},
    {"HelpWindowSigterm", Scene::kHelpWindow, SIGTERM},
    {"SaveAskedSigterm", Scene::kSaveAsked, SIGTERM},
    {"SaveBegunSigterm", Scene::kSaveBegun, SIGTERM},
};

// Whether `bytes` are what saving the player's result into `before` writes:
// the records of `before` with the cleared deck of 1 and 1 at rank 0, in the
// current format byte for byte.
bool IsTheSave(const Bytes& bytes, const HallOfFame& before) {
    HallOfFame saved;
    if (saved.Parse(bytes) != quarvelo::FameFormat::Current) {
        return false;
    }
    HallOfFame expected = before;
    expected.AddScore(1, 1, kName, quarvelo::kClearedVeks, saved.TimeMs(1, 1, 0));
    return saved == expected && saved.Serialize() == bytes;
}

class SignalTest : public GameScenes, public testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, EndsTheProgramAtOnceAndLeavesAWholeHallOfFame) {
    const SignalCase& c = GetParam();
    const HallOfFame before = OneEntry();
    const Bytes found = FoundFile(c.scene);
    ASSERT_NO_FATAL_FAILURE(StartIn(c.scene));

    const auto sent = std::chrono::steady_clock::now();
    m_game.Send(c.signal);
    ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 1000))
        << "still running a second after the signal";
    const auto took = std::chrono::steady_clock::now() - sent;
    RecordProperty(
        "ms_to_end",
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    ASSERT_TRUE(WIFSIGNALED(m_game.Status()))
        << "exited with status " << WEXITSTATUS(m_game.Status()) << " instead of by the signal";
    EXPECT_EQ(WTERMSIG(m_game.Status()), c.signal);

    const Bytes left = ReadBytes(FameFile());
    const bool saving = c.scene == Scene::kSaveAsked || c.scene == Scene::kSaveBegun;
    if (saving && left != found) {
        EXPECT_TRUE(IsTheSave(left, before)) << "the file is neither the old one nor the new one";
        RecordProperty("fame_file", "new");
    } else {
        EXPECT_EQ(left, found) << "the file changed";
        RecordProperty("fame_file", "old");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SignalTest, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

// --- A sound server that never answers ---------------------------------------

// The applause sends the sound thread into SDL's start, which waits for the
// server; neither Exit nor a signal waits for it.
class FrozenSoundTest : public testing::TestWithParam<int> {
  protected:
    // Plays the applause into the frozen server and closes the Credits box:
    // the sound thread is then inside SDL, waiting.
    void StartWithTheSoundStuck() {
        ASSERT_TRUE(m_server.Listening());
        ASSERT_TRUE(m_game.Start());
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kMainTitle); }, 10000))
            << "the main window did not appear";
        m_game.TypeInto(kMainTitle, 'h', wxMOD_ALT);
        m_game.TypeInto(kMainTitle, 'c');
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kCreditsTitle); }))
            << "the credits box did not open";
        ASSERT_TRUE(WaitFor([&] { return m_server.Connected(); }))
            << "the applause never reached the sound server";
        m_game.TypeInto(kCreditsTitle, WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !m_game.Shows(kCreditsTitle); }))
            << "the credits box did not close";
    }

    quarvelo::test::FrozenSoundServer m_server;  // before the game: it sets its environment
    RunningGame m_game;
};

// Exit (0) ends the program with status 0 within two seconds; SIGTERM ends it
// by the signal within one.
TEST_P(FrozenSoundTest, EndsTheProgramAtOnce) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheSoundStuck());
    if (GetParam() == 0) {
        m_game.TypeInto(kMainTitle, 'x', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 2000))
            << "still running two seconds after Exit";
        ASSERT_TRUE(WIFEXITED(m_game.Status())) << "ended by signal " << WTERMSIG(m_game.Status());
        EXPECT_EQ(WEXITSTATUS(m_game.Status()), 0);
    } else {
        m_game.Send(GetParam());
        ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 1000))
            << "still running a second after the signal";
        ASSERT_TRUE(WIFSIGNALED(m_game.Status())) << "exited instead of ending by the signal";
        EXPECT_EQ(WTERMSIG(m_game.Status()), GetParam());
    }
}

INSTANTIATE_TEST_SUITE_P(Closes, FrozenSoundTest, testing::Values(0, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Exit" : "Sigterm");
                         });

}  // namespace
