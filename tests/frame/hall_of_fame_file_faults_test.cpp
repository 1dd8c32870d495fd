// HallOfFameKeeper with a "quarvelo.fame" that is not a plain file or is far
// too large: the records load without waiting or reading, the keeper says at
// start-up that the file could not be read, and every later save says it was
// not made, while the result stays in the table and the thing in the file's
// place stays as it was. A load that blocked would end the test by the alarm.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "frame/hall_of_fame_keeper.h"
#include "support/error_log.h"
#include "support/game_directory.h"
#include "support/game_results.h"
#include "support/gui_test.h"
#include "support/odd_files.h"

namespace {

namespace fs = std::filesystem;
using quarvelo::test::Cleared;
using quarvelo::test::ErrorCollector;

using FameFileFaultTest = quarvelo::test::GameDirectoryTest;

TEST_F(FameFileFaultTest, FileThatIsNotAPlainFileIsReportedAndNeverReplaced) {
    const fs::path file = m_dir / "quarvelo.fame";
    int writer = -1;
    const std::vector<quarvelo::test::OddFile> cases = quarvelo::test::NotPlainFiles(file, writer);
    ::alarm(30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(file);
        c.make();
        const fs::file_type type = fs::symlink_status(file).type();
        m_log.m_errors.clear();

        auto fame = std::make_unique<HallOfFameKeeper>();
        fame->Load();
        ASSERT_EQ(m_log.m_errors.size(), 1u);
        EXPECT_TRUE(m_log.m_errors[0].Contains("could not be read")) << m_log.m_errors[0];
        EXPECT_TRUE(m_log.m_errors[0].Contains(c.reason)) << m_log.m_errors[0];

        fame->AddScore(Cleared(4, 3, 1000), "kept");
        ASSERT_EQ(m_log.m_errors.size(), 2u);
        EXPECT_TRUE(m_log.m_errors[1].Contains("could not be saved")) << m_log.m_errors[1];
        EXPECT_TRUE(m_log.m_errors[1].Contains(c.reason)) << m_log.m_errors[1];
        EXPECT_EQ(fame->Records().Name(4, 3, 0), "kept");
        EXPECT_EQ(fame->Records().Veks(4, 3, 0), -1);

        EXPECT_EQ(fs::symlink_status(file).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(fs::file_size(file), std::uintmax_t{1} << 30);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), {}), 1) << "no temporary file";
        fame.reset();
        if (writer >= 0) {
            ::close(writer);
            writer = -1;
        }
    }
    ::alarm(0);
}

}  // namespace
