// Reading and writing the hall-of-fame file: the file layer around the
// records' bytes.
#include "files/hall_of_fame_file.h"

#include <utility>

#include "files/file_bytes.h"
#include "files/folder_lock.h"

namespace quarvelo {

// Reads and rewrites the records file, letting the outcome of the last read decide whether a write
// may happen. Load clears m_unreadableReason and sets it again on a failed read; Save refuses
// while it is set. Add calls Load before Save, so its write is judged by a fresh read.
HallOfFameFile::HallOfFameFile(std::string path, Disk& disk)
    : m_path(std::move(path)), m_disk(&disk) {}

FameLoad HallOfFameFile::Load(HallOfFame& records, std::string* error) {
    records = HallOfFame();
    m_unreadableReason.clear();
    const FileRead file = ReadFileBytes(m_path, HallOfFame::kMaxFileBytes);
    switch (file.status) {
        case FileRead::Status::Missing:
            return FameLoad::Missing;
        case FileRead::Status::Failed:
            m_unreadableReason = file.error;
            if (error) {
                *error = file.error;
            }
            return FameLoad::Unreadable;
        case FileRead::Status::Ok:
            break;
    }
    // None of these outcomes sets m_unreadableReason, so a later Save may replace an empty or old
    // file.
    switch (records.Parse(file.bytes)) {
        case FameFormat::Empty:
            return FameLoad::Empty;
        case FameFormat::Old:
            return FameLoad::Old;
        case FameFormat::Current:
            break;
    }
    return FameLoad::Current;
}

bool HallOfFameFile::Save(const HallOfFame& records, std::string* error) {
    if (!m_unreadableReason.empty()) {
        if (error) {
            *error = "\"" + m_path + "\" is kept as it is: it could not be read when the game " +
                     "started (" + m_unreadableReason + "), and saving would lose what it holds";
        }
        return false;
    }
    return ReplaceFileContents(m_path, records.Serialize(), error, *m_disk);
}

bool HallOfFameFile::Add(HallOfFame& records, const std::function<void(HallOfFame&)>& add,
                         std::string* error) {
    const FolderLock lock(m_path);
    // Load empties its argument first, so it gets a separate object: after a failed read `records`
    // still has its earlier entries.
    HallOfFame now;
    if (Load(now) == FameLoad::Unreadable) {
        add(records);
    } else {
        add(now);
        records = std::move(now);
    }
    // Even when this fails, `records` keeps the new result.
    return Save(records, error);
}

}  // namespace quarvelo
