// A working directory of a test's own: GameDirectory makes a fresh folder,
// copies the game's sounds and help texts into it when asked, enters it and,
// when it goes, leaves and removes it, so that the hall-of-fame files one test
// writes never reach another. GameDirectoryTest is the fixture around it for
// the window tests: the folder, wx's log collected instead of shown, and
// every modal dialog no wxTEST_DIALOG expected answered and counted.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/string.h>

#include "support/error_log.h"

namespace quarvelo::test {

class GameDirectory {
  public:
    enum class Files {
        kNone,      // an empty folder; the test writes what it needs
        kGameFiles  // the sounds and help texts the game opens by name
    };
    explicit GameDirectory(Files files = Files::kNone);
    ~GameDirectory();
    GameDirectory(const GameDirectory&) = delete;
    GameDirectory& operator=(const GameDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Whether the folder was made and entered; a test asserts it.
    bool Entered() const { return m_entered; }

    // Copies every file the game opens by name into `to`: copies, not links,
    // since tests rewrite and remove them.
    static void CopyGameFiles(const std::filesystem::path& to);
    // The folder the game's data files come from.
    static std::filesystem::path DataFolder();

  private:
    std::filesystem::path m_path;
    std::filesystem::path m_before;
    bool m_entered = false;
};

// Answers with OK, and records the title of, every modal dialog that no
// wxTEST_DIALOG expected (their hook is asked first), so a stray dialog fails
// a test instead of hanging it. Dialogs `passes` picks are shown as usual.
class StrayDialogs : public wxModalDialogHook {
  public:
    std::vector<wxString> m_titles;
    std::function<bool(wxDialog*)> m_passes;

  protected:
    int Enter(wxDialog* dialog) override {
        if (m_passes && m_passes(dialog)) {
            return wxID_NONE;
        }
        m_titles.push_back(dialog->GetTitle());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

class GameDirectoryTest : public testing::Test {
  protected:
    explicit GameDirectoryTest(GameDirectory::Files files = GameDirectory::Files::kNone)
        : m_files(files) {}

    void SetUp() override {
        m_directory.emplace(m_files);
        ASSERT_TRUE(m_directory->Entered()) << "no working directory of the test's own";
        m_dir = m_directory->Path();
        m_logTo = std::make_unique<LogTo>(&m_log);
        m_stray.Register();
    }
    void TearDown() override {
        m_stray.Unregister();
        EXPECT_TRUE(m_stray.m_titles.empty())
            << "a dialog nobody expected: " << m_stray.m_titles.front();
        m_logTo.reset();
        m_directory.reset();
    }

    std::filesystem::path m_dir;
    ErrorCollector m_log;
    StrayDialogs m_stray;

  private:
    const GameDirectory::Files m_files;
    std::optional<GameDirectory> m_directory;
    std::unique_ptr<LogTo> m_logTo;
};

}  // namespace quarvelo::test
