// Making, filling and removing a test's working directory.
#include "support/game_directory.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>

namespace quarvelo::test {

namespace fs = std::filesystem;

GameDirectory::GameDirectory(Files files) {
    std::error_code error;
    m_before = fs::current_path(error);
    std::string pattern = (fs::temp_directory_path(error) / "quarvelo-test-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, which then holds the real name. If it
    // fails, m_path stays empty and m_entered false, so the destructor neither changes directory
    // nor removes anything.
    if (!::mkdtemp(pattern.data())) {
        return;
    }
    m_path = pattern;
    if (files == Files::kGameFiles) {
        CopyGameFiles(m_path);
    }
    fs::current_path(m_path, error);
    // A successful current_path clears `error`, so this reflects the last step alone, not the
    // earlier calls that shared the variable.
    m_entered = !error;
}

GameDirectory::~GameDirectory() {
    std::error_code error;
    // Leaving comes before removing, so the process does not end up in a deleted directory.
    if (m_entered) {
        fs::current_path(m_before, error);
    }
    if (!m_path.empty()) {
        fs::remove_all(m_path, error);
    }
}

fs::path GameDirectory::DataFolder() {
    return QUARVELO_DATA_DIR;
}

void GameDirectory::CopyGameFiles(const fs::path& to) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(DataFolder(), error)) {
        const fs::path name = entry.path().filename();
        if (entry.is_regular_file() &&
            (name.extension() == ".wav" || name.extension() == ".help")) {
            fs::copy_file(entry.path(), to / name, fs::copy_options::overwrite_existing, error);
        }
    }
}

}  // namespace quarvelo::test
