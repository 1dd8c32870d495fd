// The real program led into each state a player can leave it in: started as
// a process of its own (see running_game.h) and driven with real keys into
// each of its modal dialogs, a help window or a save of the hall of fame. The
// tests of what ends it from outside (a signal, another X client) share it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/hall_of_fame.h"
#include "files/hall_of_fame_file.h"
#include "running_game.h"
#include "support/byte_files.h"
#include "support/disk_audio.h"

namespace quarvelo::test {

inline constexpr const char* kMainTitle = "Quarvelo version 1.0";
inline constexpr const char* kNoticeTitle = "Quarvelo version 1.0 - New Version.";
inline constexpr const char* kNewGameTitle = "Quarvelo version 1.0 - New Game";
inline constexpr const char* kFameTitle = "Quarvelo version 1.0 - Hall of Fame";
inline constexpr const char* kFinishedTitle = "Quarvelo version 1.0 - Game finished";
inline constexpr const char* kCreditsTitle = "Quarvelo version 1.0 - Credits";
inline constexpr const char* kAboutTitle = "Quarvelo version 1.0 - About";
inline constexpr const char* kHelpTitle = "Quarvelo version 1.0 - Help";
inline const std::string kFameFile(HallOfFameFile::kFileName);
// The name the player enters; the result is a cleared deck of 1 attribute
// with 1 variant.
inline constexpr const char* kName = "sig";

// What is going on when the program is ended or its window destroyed.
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

// A hall of fame with one entry, for 4 attributes and 3 variants.
HallOfFame OneEntry();

// The older format: 350 name lengths, 350 times, the names; no magic. Rank 0
// of 4 attributes and 3 variants holds "Old".
Bytes OldFormat();

// What the game finds in its folder in `scene`: the older format for the
// notice, OneEntry() otherwise.
Bytes FoundFile(Scene scene);

// Starts the game on the hall of fame FoundFile(scene) and leads it into
// `scene`, with a test's assertions; the keys are wxUIActionSimulator's, the
// windows are watched and focused through Xlib.
class GameScenes : public testing::Test {
  protected:
    void StartIn(Scene scene);

    void Open(const char* title);
    void Close(const char* title);
    // Alt-H, then the item's key, and waits for the window it opens.
    void ChooseFromTheHelpMenu(int key, const char* opens);
    void PlayTheApplause();
    // A game of 4 attributes and 3 variants, ended at once: no VEK, so its
    // result does not enter the hall of fame.
    void EndAGameWithNoVek();
    // A game of 1 attribute with 1 variant: its one card is a VEK, and taking
    // it clears the deck, a result for the hall of fame. Ends with the name
    // prompt open.
    void ClearTheSmallestDeck();
    void EnterTheName();
    void SetTheScene(Scene scene);

    // The hall of fame's file in the game's folder.
    std::filesystem::path FameFile() const { return m_game.Folder() / kFameFile; }

    DiskAudio m_audio;  // before the game: it sets its environment
    RunningGame m_game;
};

}  // namespace quarvelo::test
