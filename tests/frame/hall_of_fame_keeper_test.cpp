// HallOfFameKeeper: the notice for an old file, an empty file that is an
// empty hall of fame, a result saved and read back at the next start, typed
// names going in as UTF-8, and a failed save logged with the file's name and
// folder while the result stays. Every test runs in a fresh temporary
// directory, where the keeper reads and writes quarvelo.fame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/hall_of_fame_keeper.h"
#include "support/byte_files.h"
#include "support/error_log.h"
#include "support/game_directory.h"
#include "support/game_results.h"
#include "support/gui_test.h"
#include "support/test_disk.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::Bytes;
using quarvelo::test::Cleared;
using quarvelo::test::Counted;
using quarvelo::test::ErrorCollector;
using quarvelo::test::PutLittleEndian;

const char* const kNoticeCaption = "Quarvelo version 1.0 - New Version.";
const char* const kNoticeText =
    "Your hall of fame belongs to an older version of Quarvelo\n"
    "If you add any new scores to it from within this version,\n"
    "you can no longer use it with your older version.";

// Answers the old-file notice with OK after checking its caption, text, icon
// and that it has no parent.
class ExpectOldFileNotice : public wxExpectModalBase<wxMessageDialog> {
  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), kNoticeCaption);
        EXPECT_EQ(dialog->GetMessage(), kNoticeText);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_INFORMATION);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxOK);
        EXPECT_EQ(dialog->GetParent(), nullptr);
        return wxID_OK;
    }
};

class HallOfFameKeeperTest : public quarvelo::test::GameDirectoryTest {
  protected:
    void WriteFile(const Bytes& bytes) {
        quarvelo::test::WriteBytes(m_dir / "quarvelo.fame", bytes);
    }
    Bytes ReadFile() const { return quarvelo::test::ReadBytes(m_dir / "quarvelo.fame"); }
    std::vector<std::string> Files() const { return quarvelo::test::FileNamesIn(m_dir); }
};

TEST_F(HallOfFameKeeperTest, AddedScoreIsSavedAndReadBackAtTheNextStart) {
    HallOfFameKeeper keeper;
    keeper.Load();
    EXPECT_TRUE(Files().empty()) << "loading never writes";
    ASSERT_TRUE(keeper.Qualifies(Cleared(4, 3, 95300)));
    keeper.AddScore(Cleared(4, 3, 95300), wxString::FromUTF8("Zoë"));
    keeper.AddScore(Counted(4, 3, 12, 60000), "Al");
    EXPECT_EQ(keeper.Records().Name(4, 3, 0), "Zoë");
    EXPECT_EQ(keeper.Records().Name(4, 3, 1), "Al");
    EXPECT_TRUE(m_log.m_errors.empty());

    const Bytes saved = ReadFile();
    ASSERT_GE(saved.size(), 3508u + 4);
    EXPECT_EQ(std::string(saved.begin() + 3508, saved.begin() + 3512), "Zo\xC3\xAB");
    HallOfFameKeeper again;
    again.Load();
    EXPECT_EQ(again.Records(), keeper.Records());
}

TEST_F(HallOfFameKeeperTest, OldFileBringsTheNoticeAndIsRewrittenOnlyByAScore) {
    // Entry 170: 10:00:00.0, a whole number of hours; entry 171: 2:05.3.
    Bytes old(2100, 0);
    PutLittleEndian(old, 2 * 170, 3, 2);
    PutLittleEndian(old, 700 + 4 * 170, 36000000, 4);
    PutLittleEndian(old, 2 * 171, 4, 2);
    PutLittleEndian(old, 700 + 4 * 171, 125300, 4);
    for (const char c : std::string("OldNewr")) {
        old.push_back(static_cast<std::uint8_t>(c));
    }
    WriteFile(old);

    HallOfFameKeeper keeper;
    wxTEST_DIALOG(keeper.Load(), ExpectOldFileNotice());
    EXPECT_EQ(ReadFile(), old) << "reading never writes";
    EXPECT_EQ(keeper.Records().Name(4, 3, 0), "Old");
    EXPECT_EQ(keeper.Records().Veks(4, 3, 0), 0);
    EXPECT_EQ(keeper.Records().TimeMs(4, 3, 0), 36000000);
    EXPECT_EQ(keeper.Records().Name(4, 3, 1), "Newr");
    EXPECT_EQ(keeper.Records().Veks(4, 3, 1), -1);

    keeper.AddScore(Counted(2, 2, 1, 1), "new");
    const Bytes saved = ReadFile();
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(std::string(saved.begin(), saved.begin() + 8), "quarvelo");
    // The next start brings no notice.
    HallOfFameKeeper again;
    again.Load();
    EXPECT_EQ(again.Records(), keeper.Records());
}

// An administrator's `touch quarvelo.fame` for shared scores: no notice and
// no error at start, and the first score writes the current format into it.
TEST_F(HallOfFameKeeperTest, EmptyFileIsAnEmptyHallOfFameWithoutANotice) {
    WriteFile({});
    HallOfFameKeeper keeper;
    keeper.Load();
    EXPECT_EQ(keeper.Records(), quarvelo::HallOfFame());
    EXPECT_TRUE(m_log.m_errors.empty());
    EXPECT_TRUE(ReadFile().empty()) << "reading never writes";

    keeper.AddScore(Cleared(4, 3, 1000), "first");
    EXPECT_EQ(ReadFile(), keeper.Records().Serialize());
    HallOfFameKeeper again;
    again.Load();
    EXPECT_EQ(again.Records(), keeper.Records());
}

TEST_F(HallOfFameKeeperTest, TypedNameGoesInAsUtf8AndAnOldNameKeepsItsBytes) {
    // Quotes, a euro sign and a byte the code page leaves undefined.
    const std::string old = "\x93J\xF6rg\x94 \x80\x81";
    Bytes bytes(3508, 0);
    std::copy_n("quarvelo", 8, bytes.begin());
    PutLittleEndian(bytes, 688, -1, 4);
    PutLittleEndian(bytes, 1748, old.size(), 2);
    PutLittleEndian(bytes, 2788, 5000, 4);
    bytes.insert(bytes.end(), old.begin(), old.end());
    WriteFile(bytes);

    HallOfFameKeeper keeper;
    keeper.Load();
    keeper.AddScore(Cleared(4, 3, 4000), wxString::FromUTF8("\xC3\x85sa \xE2\x82\xAC"));
    const Bytes saved = ReadFile();
    EXPECT_EQ(std::string(saved.begin() + 3508, saved.end()), "\xC3\x85sa \xE2\x82\xAC" + old);
}

TEST_F(HallOfFameKeeperTest, FailedSaveIsLoggedAndKeepsTheResult) {
    // A directory in the file's place can be neither read nor replaced.
    fs::create_directory(m_dir / "quarvelo.fame");
    HallOfFameKeeper keeper;
    keeper.Load();
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_TRUE(m_log.m_errors[0].Contains("quarvelo.fame")) << m_log.m_errors[0];

    m_log.m_errors.clear();
    keeper.AddScore(Cleared(4, 3, 1000), "kept");
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    EXPECT_TRUE(m_log.m_errors[0].Contains("could not be saved")) << m_log.m_errors[0];
    EXPECT_TRUE(fs::is_directory(m_dir / "quarvelo.fame"));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1) << "no temporary file left";
    EXPECT_EQ(keeper.Records().Name(4, 3, 0), "kept");
}

// The player reads which file could not be saved and in which folder, never
// the name of the temporary file the save makes beside it.
TEST_F(HallOfFameKeeperTest, FailedSaveInAClosedFolderNamesTheFileAndTheFolder) {
    quarvelo::test::TestDisk closedFolder;
    closedFolder.RefuseNewFiles(EACCES);
    HallOfFameKeeper keeper(quarvelo::HallOfFameFile("quarvelo.fame", closedFolder));
    keeper.Load();
    keeper.AddScore(Cleared(4, 3, 1000), "kept");
    ASSERT_EQ(m_log.m_errors.size(), 1u);
    const wxString& error = m_log.m_errors[0];
    EXPECT_TRUE(error.Contains("The hall of fame could not be saved: ")) << error;
    EXPECT_TRUE(error.Contains("\"quarvelo.fame\" in the folder \"" + m_dir.string() + "\""))
        << error;
    EXPECT_TRUE(error.Contains(std::strerror(EACCES))) << error;
    EXPECT_FALSE(error.Contains(".tmp")) << error;
    EXPECT_EQ(keeper.Records().Name(4, 3, 0), "kept");
    EXPECT_TRUE(Files().empty());
}

}  // namespace
