// HallOfFameKeeper: the hall of fame the game keeps between runs, the records
// and the file they come from. The main window owns one: it reads the file
// when the game starts, telling the player about an old or unreadable one,
// and writes the file after every entry, logging a save that failed.
#pragma once

#include <wx/string.h>

#include <string>

#include "core/hall_of_fame.h"
#include "files/hall_of_fame_file.h"

class HallOfFameKeeper {
  public:
    // Keeps the records in `file`; nothing is read until Load.
    explicit HallOfFameKeeper(quarvelo::HallOfFameFile file = quarvelo::HallOfFameFile());

    // Reads the file. An old-format one brings the notice that saving will
    // change its format (a message box without parent); one that cannot be
    // read is reported through the error log. A missing or empty file starts
    // an empty hall of fame without a word.
    void Load();

    const quarvelo::HallOfFame& Records() const { return m_records; }
    // Whether a result would enter the table of its setting.
    bool Qualifies(const quarvelo::GameResult& result) const;
    // Enters a result under `name` into the file's records as they are now
    // (another game may share the file) and rewrites it; the records become
    // what was saved. A failed save is reported through the error log; the
    // result stays in the records all the same.
    void AddScore(const quarvelo::GameResult& result, const wxString& name);

  private:
    quarvelo::HallOfFame m_records;
    quarvelo::HallOfFameFile m_file;
};
