// The real program as a system treats it: started as a process of its own
// (see running_game.h), driven with real keys (Alt-H C for Credits, which
// plays the applause; Ctrl-H for the hall of fame), then sent SIGTERM or
// SIGINT. It must end on
// its own within a few seconds with status 0, as Exit ends it, whether or
// not a sound has played and whatever dialog is open. Sound goes to SDL's
// disk driver, where the test sees it arrive; or to a sound server that takes
// the connection and never answers, and then Exit still ends the program at
// once, and a signal during its shutdown ends it too. The windows are watched
// and focused through Xlib; the keys are wxUIActionSimulator's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <wx/uiaction.h>

#include <ostream>
#include <string>

#include "frozen_sound_server.h"
#include "running_game.h"
#include "support/disk_audio.h"
#include "support/gui_test.h"
#include "support/thread_signals.h"

namespace {

using quarvelo::test::RunningGame;
using quarvelo::test::WaitFor;

const char* const kMainTitle = "Quarvelo version 1.0";
const char* const kCreditsTitle = "Quarvelo version 1.0 - Credits";
const char* const kFameTitle = "Quarvelo version 1.0 - Hall of Fame";
const char* const kHelpTitle = "Quarvelo version 1.0 - Help";

// What is going on when the signal comes.
enum class Scene {
    kFreshStart,         // no sound yet, no dialog
    kCreditsOpen,        // the applause played; its message box is open
    kAfterASound,        // the applause played; the box is closed again
    kHallOfFameNoSound,  // the hall of fame open, nothing played
    kHallOfFameAfterASound,
    kHelpWindowOpen,  // a window that is not modal, after a sound
};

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
    {"CreditsOpenSigterm", Scene::kCreditsOpen, SIGTERM},
    {"CreditsOpenSigint", Scene::kCreditsOpen, SIGINT},
    {"AfterASoundSigterm", Scene::kAfterASound, SIGTERM},
    {"AfterASoundSigint", Scene::kAfterASound, SIGINT},
    {"HallOfFameNoSoundSigterm", Scene::kHallOfFameNoSound, SIGTERM},
    {"HallOfFameAfterASoundSigterm", Scene::kHallOfFameAfterASound, SIGTERM},
    {"HallOfFameAfterASoundSigint", Scene::kHallOfFameAfterASound, SIGINT},
    {"HelpWindowOpenSigterm", Scene::kHelpWindowOpen, SIGTERM},
};

class SignalTest : public testing::TestWithParam<SignalCase> {
  protected:
    void PlayTheApplause() {
        m_game.TypeInto(kMainTitle, 'h', wxMOD_ALT);
        m_game.TypeInto(kMainTitle, 'c');
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kCreditsTitle); }))
            << "the credits box did not open";
        ASSERT_TRUE(WaitFor([&] { return m_audio.Read().loud > 1000; }))
            << "the applause did not reach the output";
    }

    void CloseTheCredits() {
        m_game.TypeInto(kCreditsTitle, WXK_RETURN);
        ASSERT_TRUE(WaitFor([&] { return !m_game.Shows(kCreditsTitle); }))
            << "the credits box did not close";
    }

    void OpenTheHallOfFame() {
        m_game.TypeInto(kMainTitle, 'h', wxMOD_CONTROL);
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kFameTitle); }))
            << "the hall of fame did not open";
    }

    quarvelo::test::DiskAudio m_audio;  // before the game: it sets its environment
    RunningGame m_game;
};

TEST_P(SignalTest, EndsTheProgramAsExitDoes) {
    const SignalCase& c = GetParam();
    ASSERT_TRUE(m_game.Start());
    ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kMainTitle); }))
        << "the main window did not appear";
    // Sound costs nothing until it is used: SDL is not in the process yet.
    EXPECT_FALSE(m_game.HasLoaded("libSDL2"));

    switch (c.scene) {
        case Scene::kFreshStart:
            break;
        case Scene::kCreditsOpen:
            ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
            break;
        case Scene::kAfterASound:
            ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
            ASSERT_NO_FATAL_FAILURE(CloseTheCredits());
            break;
        case Scene::kHallOfFameNoSound:
            ASSERT_NO_FATAL_FAILURE(OpenTheHallOfFame());
            break;
        case Scene::kHallOfFameAfterASound:
            ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
            ASSERT_NO_FATAL_FAILURE(CloseTheCredits());
            ASSERT_NO_FATAL_FAILURE(OpenTheHallOfFame());
            break;
        case Scene::kHelpWindowOpen:
            ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
            ASSERT_NO_FATAL_FAILURE(CloseTheCredits());
            m_game.TypeInto(kMainTitle, 'h', wxMOD_ALT);
            m_game.TypeInto(kMainTitle, 'h');
            ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kHelpTitle); }))
                << "the help window did not open";
            break;
    }
    if (c.scene != Scene::kFreshStart && c.scene != Scene::kHallOfFameNoSound) {
        EXPECT_TRUE(m_game.HasLoaded("libSDL2"));
    }

    m_game.Send(c.signal);
    ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 5000))
        << "still running five seconds after the signal";
    ASSERT_TRUE(WIFEXITED(m_game.Status()))
        << "ended by signal " << WTERMSIG(m_game.Status()) << " instead of closing";
    EXPECT_EQ(WEXITSTATUS(m_game.Status()), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SignalTest, testing::ValuesIn(kSignalCases),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                             return std::string(info.param.name);
                         });

// --- A sound server that never answers ---------------------------------------

// The applause sends the sound thread into SDL's start, which waits for the
// server; closing the program must not wait for it.
class FrozenSoundTest : public testing::Test {
  protected:
    // Plays the applause into the frozen server and closes the Credits box:
    // the sound thread is then inside SDL, waiting.
    void StartWithTheSoundStuck() {
        ASSERT_TRUE(m_server.Listening());
        ASSERT_TRUE(m_game.Start());
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(kMainTitle); }))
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

    void Exit() { m_game.TypeInto(kMainTitle, 'x', wxMOD_CONTROL); }

    quarvelo::test::FrozenSoundServer m_server;  // before the game: it sets its environment
    RunningGame m_game;
};

// Exit, or a signal that closes the windows as Exit does.
class FrozenSoundCloseTest : public FrozenSoundTest, public testing::WithParamInterface<int> {};

TEST_P(FrozenSoundCloseTest, EndsTheProgramWithinTwoSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartWithTheSoundStuck());
    if (GetParam() == 0) {
        Exit();
    } else {
        m_game.Send(GetParam());
    }
    ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 2000))
        << "still running two seconds after the close";
    ASSERT_TRUE(WIFEXITED(m_game.Status())) << "ended by signal " << WTERMSIG(m_game.Status());
    EXPECT_EQ(WEXITSTATUS(m_game.Status()), 0);
}

INSTANTIATE_TEST_SUITE_P(Closes, FrozenSoundCloseTest, testing::Values(0, SIGTERM),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Exit" : "Sigterm");
                         });

// Once the main window has closed, nothing of the player's is left to save:
// the signals' default actions are back, and SIGTERM ends the program at
// once, whatever its shutdown is waiting for. The program is stopped inside
// its shutdown so that the signal comes while it waits.
TEST_F(FrozenSoundTest, SigtermEndsAShutdownThatWaits) {
    using quarvelo::test::Catches;
    ASSERT_NO_FATAL_FAILURE(StartWithTheSoundStuck());
    ASSERT_TRUE(Catches(m_game.Pid(), SIGTERM)) << "the signal closes the windows before Exit";
    Exit();
    ASSERT_TRUE(WaitFor(
        [&] {
            return m_game.Ended() ||
                   (!Catches(m_game.Pid(), SIGTERM) && !Catches(m_game.Pid(), SIGINT));
        },
        2000))
        << "SIGTERM or SIGINT still caught two seconds after Exit";
    if (!m_game.StopUnlessEnded()) {
        GTEST_SKIP() << "the program ended before it could be stopped in its shutdown";
    }
    m_game.Send(SIGTERM);
    m_game.Send(SIGCONT);
    ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, 2000))
        << "still running two seconds after SIGTERM";
    ASSERT_TRUE(WIFSIGNALED(m_game.Status())) << "exited instead of ending by the signal";
    EXPECT_EQ(WTERMSIG(m_game.Status()), SIGTERM);
}

}  // namespace
