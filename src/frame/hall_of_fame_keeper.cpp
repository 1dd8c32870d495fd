// The hall of fame between runs: reading it at start-up, saving each entry.
#include "frame/hall_of_fame_keeper.h"

#include <wx/log.h>
#include <wx/msgdlg.h>

#include <string_view>
#include <utility>

HallOfFameKeeper::HallOfFameKeeper(quarvelo::HallOfFameFile file) : m_file(std::move(file)) {}

// The outcome that m_file.Load returns decides only what the player is told; the records
// themselves are filled in through the reference passed to it.
void HallOfFameKeeper::Load() {
    std::string error;
    switch (m_file.Load(m_records, &error)) {
        case quarvelo::FameLoad::Missing:
        case quarvelo::FameLoad::Empty:
        case quarvelo::FameLoad::Current:
            break;
        case quarvelo::FameLoad::Unreadable:
            wxLogError("The hall of fame could not be read: %s", wxString::FromUTF8(error));
            break;
        case quarvelo::FameLoad::Old:
            // The box is modal, so Load returns only once the player has dismissed it.
            // QuarveloFrame calls Load from its constructor, which therefore waits here too.
            wxMessageBox(
                "Your hall of fame belongs to an older version of Quarvelo\nIf you add any new "
                "scores to it from within this version,\nyou can no longer use it with your "
                "older version.",
                "Quarvelo version 1.0 - New Version.", wxOK | wxICON_INFORMATION, nullptr);
            break;
    }
}

bool HallOfFameKeeper::Qualifies(const quarvelo::GameResult& result) const {
    // The VEK count goes through StoredVeks here and in AddScore alike, so the check and the later
    // entry judge the same number.
    return m_records.Qualifies(result.attributes, result.variants, quarvelo::StoredVeks(result),
                               result.elapsedMs);
}

void HallOfFameKeeper::AddScore(const quarvelo::GameResult& result, const wxString& name) {
    // The string_view below points into this buffer, so it must outlive the call to m_file.Add.
    // Its length counts bytes, not characters: "Zoë" gives 4.
    const wxScopedCharBuffer utf8 = name.utf8_str();
    // Another game may have saved since this one read the file: the entry
    // goes into the file's records as they are now.
    const auto add = [&](quarvelo::HallOfFame& records) {
        // Works on the records handed in, not on m_records, which may be out of date.
        records.AddScore(result.attributes, result.variants,
                         std::string_view(utf8.data(), utf8.length()), quarvelo::StoredVeks(result),
                         result.elapsedMs);
    };
    std::string error;
    if (!m_file.Add(m_records, add, &error)) {
        wxLogError("The hall of fame could not be saved: %s", wxString::FromUTF8(error));
    }
}
