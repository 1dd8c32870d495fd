// Leading the real program into each scene, with real keys.
#include "game_scenes.h"

#include <sys/inotify.h>
#include <unistd.h>
#include <wx/uiaction.h>

#include "support/gui_test.h"

namespace quarvelo::test {

namespace {

// Notes the names of the files made in a folder from now on.
class FilesMade {
  public:
    // inotify reports only what happens after the watch is added, so this must be constructed
    // before the action that makes the file. The non-blocking descriptor lets Made() return at
    // once when nothing is queued, which suits polling with WaitFor.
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
                // The kernel pads the name with zero bytes, and building the string from the
                // pointer stops at the first of them. rfind from position 0 matches at the start
                // of the name only.
                if (event->len > 0 && std::string(event->name).rfind(prefix, 0) == 0) {
                    // Reading consumes the events, so the finding is kept for later calls. It also
                    // holds after the file has been renamed away.
                    m_made = true;
                }
                // Records vary in length: a fixed header, then `len` bytes of padded name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_made;
    }

  private:
    int m_fd;
    bool m_made = false;
};

}  // namespace

HallOfFame OneEntry() {
    HallOfFame records;
    records.AddScore(4, 3, "before", 5, 61000);
    return records;
}

// The sizes add up as 350 * 2 + 350 * 4 = 2100 bytes before the names, so the times begin at 700.
// The length 3 written for this entry matches the three bytes of "Old" appended at the end; the
// other lengths stay zero, so no other names follow.
Bytes OldFormat() {
    Bytes old(2100, 0);
    const int entry = HallOfFame::EntryNumber(4, 3, 0);
    PutLittleEndian(old, 2 * entry, 3, 2);
    PutLittleEndian(old, 700 + 4 * entry, 36000000, 4);
    old.insert(old.end(), {'O', 'l', 'd'});
    return old;
}

Bytes FoundFile(Scene scene) {
    return scene == Scene::kOldFileNotice ? OldFormat() : OneEntry().Serialize();
}

// The file has to be in place before the game starts and reads it. In the old-file scene the
// notice comes before the main window, so that title is awaited instead. An ASSERT leaves only the
// function it stands in, hence the ASSERT_NO_FATAL_FAILURE around each step here and below.
void GameScenes::StartIn(Scene scene) {
    WriteBytes(FameFile(), FoundFile(scene));
    ASSERT_TRUE(m_game.Start());
    ASSERT_NO_FATAL_FAILURE(Open(scene == Scene::kOldFileNotice ? kNoticeTitle : kMainTitle));
    ASSERT_NO_FATAL_FAILURE(SetTheScene(scene));
}

void GameScenes::Open(const char* title) {
    ASSERT_TRUE(WaitFor([&] { return m_game.Shows(title); }, 10000))
        << "\"" << title << "\" did not open";
}

void GameScenes::Close(const char* title) {
    ASSERT_TRUE(WaitFor([&] { return !m_game.Shows(title); }))
        << "\"" << title << "\" did not close";
}

void GameScenes::ChooseFromTheHelpMenu(int key, const char* opens) {
    m_game.TypeInto(kMainTitle, 'h', wxMOD_ALT);
    m_game.TypeInto(kMainTitle, key);
    ASSERT_NO_FATAL_FAILURE(Open(opens));
}

// Returns with the credits box still open, once the recorded output shows that sound is really
// being played.
void GameScenes::PlayTheApplause() {
    ASSERT_NO_FATAL_FAILURE(ChooseFromTheHelpMenu('c', kCreditsTitle));
    ASSERT_TRUE(WaitFor([&] { return m_audio.Read().loud > 1000; }))
        << "the applause did not reach the output";
}

void GameScenes::EndAGameWithNoVek() {
    m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(Open(kNewGameTitle));
    m_game.TypeInto(kNewGameTitle, WXK_RETURN);
    ASSERT_NO_FATAL_FAILURE(Close(kNewGameTitle));
    // The second new-game command ends the running game, and its report shows before the new-game
    // dialog does.
    m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(Open(kFinishedTitle));
}

// The setting is chosen in the new-game dialog with the arrows and Space;
// Space takes the card once it shows.
void GameScenes::ClearTheSmallestDeck() {
    m_game.TypeInto(kMainTitle, 'n', wxMOD_CONTROL);
    ASSERT_NO_FATAL_FAILURE(Open(kNewGameTitle));
    // The dialog opens on 4 attributes and 3 variants: three Lefts go from 4 to 1, and after Tab
    // two Lefts go from 3 to 1. Space chooses each, and Return starts the game.
    const int keys[] = {WXK_LEFT, WXK_LEFT, WXK_LEFT,  WXK_SPACE, WXK_TAB,
                        WXK_LEFT, WXK_LEFT, WXK_SPACE, WXK_RETURN};
    for (const int key : keys) {
        m_game.TypeInto(kNewGameTitle, key);
    }
    ASSERT_NO_FATAL_FAILURE(Close(kNewGameTitle));
    // A Space pressed before the card shows is lost, so each round presses it again and gives the
    // prompt 1.5 seconds to appear, for about 20 seconds in all. Looking for the prompt first
    // avoids a needless key once the game has ended.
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

// Returns without waiting for the prompt to close, so that the save scenes can act while the save
// is still to come or under way.
void GameScenes::EnterTheName() {
    for (const char* c = kName; *c != '\0'; ++c) {
        m_game.TypeInto(kFinishedTitle, *c);
    }
    m_game.TypeInto(kFinishedTitle, WXK_RETURN);
}

void GameScenes::SetTheScene(Scene scene) {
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
            // One letter and no Return: the name is begun but not entered, so the file should stay
            // as FoundFile() gave it.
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
            // The credits box is modal, so it has to be closed before the main window's Help menu
            // can answer.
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
            // Set up after the deck is cleared and before the name is entered, so the file that
            // this save makes cannot be missed.
            FilesMade made(m_game.Folder().string());
            EnterTheName();
            // The end follows the temporary file as closely as the test can
            // send it: during the write or the rename, or just after. Any of
            // these must leave a whole file.
            ASSERT_TRUE(WaitFor([&] { return made.Made(kFameFile + ".tmp"); }, 5000))
                << "no save began";
            break;
        }
    }
}

}  // namespace quarvelo::test
