// FolderLock: an exclusive lock on the folder a file lies in, held for the
// object's lifetime, so that two games saving one score file take turns: each
// reads the file, adds its result and writes it before the other reads. The
// folder, not the file, is locked because a save renames a new file over the
// old one, and a lock on the old one would not hold the next reader back.
#pragma once

#include <string>

namespace quarvelo {

class FolderLock {
  public:
    // Takes the lock on the folder of `path`, waiting a short while for a
    // game that holds it. Where the folder cannot be opened or the lock is
    // not had in time (a game stopped in the middle of a save), there is no
    // lock, and the caller goes on as it would alone.
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return m_folder >= 0; }

  private:
    int m_folder = -1;
};

}  // namespace quarvelo
