// HallOfFameFile: the file that keeps the hall of fame between runs. It reads
// the records from it and writes them back through the file layer, and never
// overwrites a file it found but could not read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/hall_of_fame.h"
#include "files/disk.h"

namespace quarvelo {

// What Load found.
enum class FameLoad {
    Missing,     // no file: every entry empty
    Empty,       // a file of no bytes (made with `touch` for shared scores): every entry empty
    Unreadable,  // a file that could not be read: every entry empty
    Current,
    Old,  // the caller tells the player that saving will change the format
};

class HallOfFameFile {
  public:
    // The file the game keeps, in its working directory.
    static constexpr std::string_view kFileName = "quarvelo.fame";

    // Saves make, write and give room to new files through `disk`, which
    // must outlive this object.
    explicit HallOfFameFile(std::string path = std::string(kFileName), Disk& disk = SystemDisk());

    const std::string& Path() const { return m_path; }

    // Replaces every entry of `records` with what the file holds. A missing,
    // empty or unreadable file leaves every entry empty; for an unreadable one
    // the reason goes to `error`. Only a plain file of at most
    // HallOfFame::kMaxFileBytes is read: a FIFO, a device, a directory or a
    // larger file is unreadable.
    FameLoad Load(HallOfFame& records, std::string* error = nullptr);
    // Replaces the file with the records in the current format through a
    // temporary file and a rename (in place where the folder is closed and
    // the file open), so a failed save leaves the old file as it was. On
    // failure returns false with the reason in `error`. A file that the last
    // Load found but could not read is never replaced: the records it may
    // hold were not read, so a save would lose them.
    bool Save(const HallOfFame& records, std::string* error);
    // Enters a result as a game does when other games may share the file:
    // under a lock on the file's folder (where one can be had), reads the
    // file as it is now, lets `add` put the result into those records,
    // saves them and leaves them in `records`, so that no other game's
    // entry is lost to ours. A file that cannot be read now is kept as it
    // is: `add` then goes into `records` alone, and the save fails as Save
    // does.
    bool Add(HallOfFame& records, const std::function<void(HallOfFame&)>& add, std::string* error);

  private:
    std::string m_path;
    Disk* m_disk;
    // Why the last Load could not read the file; empty when it read one or
    // found none.
    std::string m_unreadableReason;
};

}  // namespace quarvelo
