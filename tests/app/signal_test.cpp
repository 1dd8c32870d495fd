// The real program as a system treats it: started as a process of its own
// (see running_game.h), driven with real keys into each of its modal dialogs,
// a help window or a save of the hall of fame, then sent SIGTERM or SIGINT.
// The signals keep their default actions, so the program ends by the signal
// within a second whatever is open; the hall-of-fame file is then the one it
// found or, once a save has begun, the one that save writes, never a mix. A
// sound server that never answers holds up neither a signal nor Exit. The
// windows are watched and focused through Xlib; the keys are
// wxUIActionSimulator's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include <chrono>
#include <ostream>
#include <string>

#include "core/hall_of_fame.h"
#include "files/hall_of_fame_file.h"
#include "frozen_sound_server.h"
#include "running_game.h"
#include "support/byte_files.h"
#include "support/disk_audio.h"
#include "support/gui_test.h"

namespace {

using quarvelo::HallOfFame;
using quarvelo::test::Bytes;
using quarvelo::test::RunningGame;
using quarvelo::test::WaitFor;

const char* const kMainTitle = "Quarvelo version 1.0";
const char* const kNoticeTitle = "Quarvelo version 1.0 - New Version.";
const char* const kNewGameTitle = "Quarvelo version 1.0 - New Game";
const char* const kFameTitle = "Quarvelo version 1.0 - Hall of Fame";
const char* const kFinishedTitle = "Quarvelo version 1.0 - Game finished";
const char* const kCreditsTitle = "Quarvelo version 1.0 - Credits";
const char* const kAboutTitle = "Quarvelo version 1.0 - About";
const char* const kHelpTitle = "Quarvelo version 1.0 - Help";
const std::string kFameFile(quarvelo::HallOfFameFile::kFileName);
// The name the player enters; the result is a cleared deck of 1 attribute
// with 1 variant.
const char* const kName = "sig";

// What is going on when the signal comes.
enum class Scene {
    kFreshStart,     // no dialog, no sound
    kOldFileNotice,  // the notice about an older hall of fame, before the main window
    kNewGame,
    kHallOfFame,
    kNamePrompt,  // a result for the hall of fame, its name being typed
    kReport,      // a result that does not enter it
    kCredits,     // the applause plays under the box
    kAbout,
    kHelpWindow,  // a window that is not modal, after a sound
    kSaveAsked,   // the name entered a moment ago
    kSaveBegun,   // the save's temporary file made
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

// A hall of fame with one entry, for 4 attributes and 3 variants.
HallOfFame OneEntry() {
    HallOfFame records;
    records.AddScore(4, 3, "before", 5, 61000);
    return records;
}

// The older format: 350 name lengths, 350 times, the names; no magic. Rank 0
// of 4 attributes and 3 variants holds "Old".
Bytes OldFormat() {
    Bytes old(2100, 0);
    const int entry = HallOfFame::EntryNumber(4, 3, 0);
    quarvelo::test::PutLittleEndian(old, 2 * entry, 3, 2);
    quarvelo::test::PutLittleEndian(old, 700 + 4 * entry, 36000000, 4);
    old.insert(old.end(), {'O', 'l', 'd'});
    return old;
}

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

// Notes the names of the files made in a folder from now on.
class FilesMade {
  public:
    explicit FilesMade(const std::string& folder) : m_fd(inotify_init1(IN_NONBLOCK)) {
        if (m_fd >= 0) {
            inotify_add_watch(m_fd, folder.c_str(), IN_CREATE);
        }
    }
    ~FilesMade() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    FilesMade(const FilesMade&) = delete;
    FilesMade& operator=(const FilesMade&) = delete;

    // Whether a file whose name starts with `prefix` has been made.
    bool Made(const std::string& prefix) {
        alignas(inotify_event) char buffer[4096];
        ssize_t length;
        while (m_fd >= 0 && (length = read(m_fd, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0) {
                    m_made = true;
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_made;
    }

  private:
    int m_fd;
    bool m_made = false;
};

class SignalTest : public testing::TestWithParam<SignalCase> {
  protected:
    void Open(const char* title) {
        ASSERT_TRUE(WaitFor([&] { return m_game.Shows(title); }, 10000))
            << "\"" << title << "\" did not open";
    }
    void Close(const char* title) {
        ASSERT_TRUE(WaitFor([&] { return !m_game.Shows(title); }))
            << "\"" << title << "\" did not close";
    }

    // Alt-H, then the item's key, and waits for the window it opens.
    void ChooseFromTheHelpMenu(int key, const char* opens) {
        m_game.TypeInto(kMainTitle, 'h', wxMOD_ALT);
        m_game.TypeInto(kMainTitle, key);
        ASSERT_NO_FATAL_FAILURE(Open(opens));
    }

    void PlayTheApplause() {
        ASSERT_NO_FATAL_FAILURE(ChooseFromTheHelpMenu('c', kCreditsTitle));
        ASSERT_TRUE(WaitFor([&] { return m_audio.Read().loud > 1000; }))
            << "the applause did not reach the output";
    }

    // A game of 4 attributes and 3 variants, ended at once: no VEK, so its
    // result does not enter the hall of fame.
    void EndAGameWithNoVek() {
        m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
        ASSERT_NO_FATAL_FAILURE(Open(kNewGameTitle));
        m_game.TypeInto(kNewGameTitle, WXK_RETURN);
        ASSERT_NO_FATAL_FAILURE(Close(kNewGameTitle));
        m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
        ASSERT_NO_FATAL_FAILURE(Open(kFinishedTitle));
    }

    // A game of 1 attribute with 1 variant, chosen in the new-game dialog
    // with the arrows and Space: its one card is a VEK, and taking it clears
    // the deck, a result for the hall of fame. Space takes the card once it
    // shows.
    void ClearTheSmallestDeck() {
        m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
        ASSERT_NO_FATAL_FAILURE(Open(kNewGameTitle));
        const int keys[] = {WXK_LEFT, WXK_LEFT, WXK_LEFT,  WXK_SPACE, WXK_TAB,
                            WXK_LEFT, WXK_LEFT, WXK_SPACE, WXK_RETURN};
        for (const int key : keys) {
            m_game.TypeInto(kNewGameTitle, key);
        }
        ASSERT_NO_FATAL_FAILURE(Close(kNewGameTitle));
        ASSERT_TRUE(WaitFor(
            [&] {
                if (!m_game.Shows(kFinishedTitle)) {
                    m_game.TypeInto(kMainTitle, ' ');
                }
                return WaitFor([&] { return m_game.Shows(kFinishedTitle); }, 1500);
            },
            20000))
            << "the game did not end with the name prompt";
    }

    void EnterTheName() {
        for (const char* c = kName; *c != '\0'; ++c) {
            m_game.TypeInto(kFinishedTitle, *c);
        }
        m_game.TypeInto(kFinishedTitle, WXK_RETURN);
    }

    void SetTheScene(Scene scene) {
        switch (scene) {
            case Scene::kFreshStart:
            case Scene::kOldFileNotice:
                break;
            case Scene::kNewGame:
                m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
                ASSERT_NO_FATAL_FAILURE(Open(kNewGameTitle));
                break;
            case Scene::kHallOfFame:
                m_game.TypeInto(kMainTitle, 'h', wxMOD_CONTROL);
                ASSERT_NO_FATAL_FAILURE(Open(kFameTitle));
                break;
            case Scene::kNamePrompt:
                ASSERT_NO_FATAL_FAILURE(ClearTheSmallestDeck());
                m_game.TypeInto(kFinishedTitle, 'x');
                break;
            case Scene::kReport:
                ASSERT_NO_FATAL_FAILURE(EndAGameWithNoVek());
                break;
            case Scene::kCredits:
                ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
                break;
            case Scene::kAbout:
                ASSERT_NO_FATAL_FAILURE(ChooseFromTheHelpMenu('a', kAboutTitle));
                break;
            case Scene::kHelpWindow:
                ASSERT_NO_FATAL_FAILURE(PlayTheApplause());
                m_game.TypeInto(kCreditsTitle, WXK_RETURN);
                ASSERT_NO_FATAL_FAILURE(Close(kCreditsTitle));
                ASSERT_NO_FATAL_FAILURE(ChooseFromTheHelpMenu('h', kHelpTitle));
                break;
            case Scene::kSaveAsked:
                ASSERT_NO_FATAL_FAILURE(ClearTheSmallestDeck());
                EnterTheName();
                break;
            case Scene::kSaveBegun: {
                ASSERT_NO_FATAL_FAILURE(ClearTheSmallestDeck());
                FilesMade made(m_game.Folder().string());
                EnterTheName();
                // The signal follows the temporary file as closely as the
                // test can send it: during the write or the rename, or just
                // after. Any of these must leave a whole file.
                ASSERT_TRUE(WaitFor([&] { return made.Made(kFameFile + ".tmp"); }, 5000))
                    << "no save began";
                break;
            }
        }
    }

    quarvelo::test::DiskAudio m_audio;  // before the game: it sets its environment
    RunningGame m_game;
};

TEST_P(SignalTest, EndsTheProgramAtOnceAndLeavesAWholeHallOfFame) {
    const SignalCase& c = GetParam();
    const HallOfFame before = OneEntry();
    const Bytes found = c.scene == Scene::kOldFileNotice ? OldFormat() : before.Serialize();
    const auto file = m_game.Folder() / kFameFile;
    quarvelo::test::WriteBytes(file, found);
    ASSERT_TRUE(m_game.Start());
    ASSERT_NO_FATAL_FAILURE(Open(c.scene == Scene::kOldFileNotice ? kNoticeTitle : kMainTitle));
    ASSERT_NO_FATAL_FAILURE(SetTheScene(c.scene));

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

    const Bytes left = quarvelo::test::ReadBytes(file);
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
