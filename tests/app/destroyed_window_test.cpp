// The real program's windows destroyed by another X client, as `xdotool
// windowclose` or a task killer does, in each scene a player can leave it in
// (see game_scenes.h). The main window gone ends the program within two
// seconds with status 0, as Exit does, whatever dialog is open; a result
// being entered is lost as a cancel loses it. A dialog, a message box or the
// help window gone ends as if the player had closed it, and the game goes on:
// the menus answer and the window manager's close ends it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>

#include <iostream>
#include <ostream>
#include <string>

#include "game_scenes.h"
#include "support/gui_test.h"

namespace {

using namespace quarvelo::test;

struct DestroyCase {
    const char* name;
    Scene scene;
    const char* destroyed;  // the title of the window another client destroys
    // What the game goes on to, when it goes on: the command that showed the
    // window may show another once it is closed.
    const char* next = kMainTitle;
};

// Failures name the case rather than print its bytes.
void PrintTo(const DestroyCase& c, std::ostream* out) {
    *out << c.name;
}

const DestroyCase kDestroyCases[] = {
    {"MainWindow", Scene::kFreshStart, kMainTitle},
    {"MainWindowUnderNewGame", Scene::kNewGame, kMainTitle},
    {"MainWindowUnderHallOfFame", Scene::kHallOfFame, kMainTitle},
    {"MainWindowUnderNamePrompt", Scene::kNamePrompt, kMainTitle},
    {"MainWindowUnderReport", Scene::kReport, kMainTitle},
    {"MainWindowUnderCredits", Scene::kCredits, kMainTitle},
    {"MainWindowUnderAbout", Scene::kAbout, kMainTitle},
    {"MainWindowBesideHelp", Scene::kHelpWindow, kMainTitle},
    {"OldFileNotice", Scene::kOldFileNotice, kNoticeTitle},
    {"NewGame", Scene::kNewGame, kNewGameTitle},
    {"HallOfFame", Scene::kHallOfFame, kFameTitle},
    {"NamePrompt", Scene::kNamePrompt, kFinishedTitle},
    // The report of the game the new-game command ended, before its dialog.
    {"Report", Scene::kReport, kFinishedTitle, kNewGameTitle},
    {"Credits", Scene::kCredits, kCreditsTitle},
    {"About", Scene::kAbout, kAboutTitle},
    {"HelpWindow", Scene::kHelpWindow, kHelpTitle},
};

// How the process ended, for the test's record and its messages.
std::string Outcome(int status) {
    if (WIFSIGNALED(status)) {
        return "signal " + std::to_string(WTERMSIG(status));
    }
    return "status " + std::to_string(WEXITSTATUS(status));
}

class DestroyedWindowTest : public GameScenes, public testing::WithParamInterface<DestroyCase> {
  protected:
    void TearDown() override {
        RecordProperty("outcome", m_game.Ended() ? Outcome(m_game.Status()) : "running");
        if (HasFailure()) {
            std::cout << "The game's standard error:\n" << m_game.ErrorOutput();
        }
    }

    // The program ends within `ms` with status 0.
    void ExpectEndsCleanly(const char* after, int ms) {
        wxStopWatch watch;
        ASSERT_TRUE(WaitFor([&] { return m_game.Ended(); }, ms))
            << "still running " << ms << " ms after " << after;
        RecordProperty("ms_to_end", static_cast<int>(watch.Time()));
        EXPECT_EQ(Outcome(m_game.Status()), "status 0") << after << "\n" << m_game.ErrorOutput();
    }
};

TEST_P(DestroyedWindowTest, EndsAsItsCloseWould) {
    const DestroyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartIn(c.scene));
    const unsigned long window = m_game.Window(c.destroyed);
    ASSERT_NE(window, 0u) << "\"" << c.destroyed << "\" does not show";
    m_game.Windows().Destroy(window);

    if (c.destroyed == kMainTitle) {
        ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly("the main window was destroyed", 2000));
    } else {
        // The game goes on: its menus answer, and a modal dialog they open
        // closes again, so no invisible one is left holding the program.
        ASSERT_NO_FATAL_FAILURE(Open(c.next));
        if (c.next != kMainTitle) {
            m_game.TypeInto(c.next, WXK_ESCAPE);
            ASSERT_NO_FATAL_FAILURE(Close(c.next));
        }
        m_game.TypeInto(kMainTitle, 'h', wxMOD_CONTROL);
        ASSERT_NO_FATAL_FAILURE(Open(kFameTitle));
        m_game.TypeInto(kFameTitle, WXK_ESCAPE);
        ASSERT_NO_FATAL_FAILURE(Close(kFameTitle));
        m_game.Windows().AskToClose(m_game.Window(kMainTitle));
        ASSERT_NO_FATAL_FAILURE(ExpectEndsCleanly("the window manager's close", 2000));
    }
    // A name being typed is lost, as when the prompt is cancelled.
    EXPECT_EQ(ReadBytes(FameFile()), FoundFile(c.scene)) << "the hall of fame changed";
}

INSTANTIATE_TEST_SUITE_P(Scenes, DestroyedWindowTest, testing::ValuesIn(kDestroyCases),
                         [](const testing::TestParamInfo<DestroyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
