// The hall-of-fame dialog and its file.
#include "dialogs/fame.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "core/format_time.h"
#include "core/utf8.h"

namespace {

enum {
    kAttributesId = 0,
    kVariantsId = 1,
    kOkId = 2,
};

const std::string kFileName(quarvelo::HallOfFame::kFileName);

wxRadioBox* MakeChoiceBox(wxWindow* parent, int id, const wxString& label, int count) {
    wxArrayString choices;
    for (int i = 1; i <= count; ++i) {
        choices.Add(wxString::Format("%d", i));
    }
    // Major dimension 0 with columns: every choice in one row.
    return new wxRadioBox(parent, id, label, wxDefaultPosition, wxDefaultSize, choices, 0,
                          wxRA_SPECIFY_COLS);
}

// Names are bytes; those that are not UTF-8 (from older files in an 8-bit
// code page) show as Latin-1 instead of as nothing. A label would take an
// "&" in a name for a mnemonic, so it is escaped.
wxString NameLabel(const std::string& bytes) {
    return wxControl::EscapeMnemonics(wxString::FromUTF8(quarvelo::DisplayText(bytes)));
}

}  // namespace

Fame::Fame(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Quarvelo version 1.0 - Hall of Fame", wxPoint(120, 120),
               wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX) {
    std::string error;
    switch (m_records.Load(kFileName, &error)) {
        case quarvelo::FameLoad::Missing:
        case quarvelo::FameLoad::Current:
            break;
        case quarvelo::FameLoad::Unreadable:
            wxLogError("The hall of fame could not be read: %s", wxString::FromUTF8(error));
            break;
        case quarvelo::FameLoad::Old:
            wxMessageBox(
                "Your hall of fame belongs to an older version of Quarvelo\nIf you add any new "
                "scores to it from within this version,\nyou can no longer use it with your "
                "older version.",
                "Quarvelo version 1.0 - New Version.", wxOK | wxICON_INFORMATION, nullptr);
            break;
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Gathered here you will find the very best Quarvelo players that "
                              "dwell upon this planet."),
             wxSizerFlags().Border(wxALL, 5));

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    m_attributesBox = MakeChoiceBox(this, kAttributesId, "number of attributes", 7);
    choices->Add(m_attributesBox, wxSizerFlags().Border(wxALL, 5));
    choices->Add(1, 1, wxSizerFlags(1).Expand());
    m_variantsBox = MakeChoiceBox(this, kVariantsId, "number of variants", 5);
    choices->Add(m_variantsBox, wxSizerFlags().Border(wxALL, 5));
    top->Add(choices, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, "Hall of Fame");
    wxWindow* boxWindow = box->GetStaticBox();
    m_grid = new wxFlexGridSizer(11, 3, 0, 5);
    const auto cell = wxSizerFlags().Border(wxALL, 5).Expand();
    const long fixedRight = wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
    m_grid->Add(new wxStaticText(boxWindow, wxID_ANY, "Name"), cell);
    m_grid->Add(
        new wxStaticText(boxWindow, wxID_ANY, "VEKs", wxDefaultPosition, wxDefaultSize, fixedRight),
        cell);
    m_grid->Add(
        new wxStaticText(boxWindow, wxID_ANY, "Time", wxDefaultPosition, wxDefaultSize, fixedRight),
        cell);
    // The first texts come from the table shown at construction and only
    // decide the sizes the dialog is fitted to; every showing refills them.
    const int a = m_shownAttributes + 1;
    const int v = m_shownVariants + 1;
    for (int rank = 0; rank < kRows; ++rank) {
        m_nameLabels[rank] =
            new wxStaticText(boxWindow, wxID_ANY, NameLabel(m_records.Name(a, v, rank)));
        m_vekLabels[rank] = new wxStaticText(boxWindow, wxID_ANY, "clear", wxDefaultPosition,
                                             wxDefaultSize, fixedRight);
        m_timeLabels[rank] =
            new wxStaticText(boxWindow, wxID_ANY,
                             wxString::FromUTF8(quarvelo::FormatTime(m_records.TimeMs(a, v, rank))),
                             wxDefaultPosition, wxDefaultSize, fixedRight);
        m_grid->Add(m_nameLabels[rank], cell);
        m_grid->Add(m_vekLabels[rank], cell);
        m_grid->Add(m_timeLabels[rank], cell);
    }
    box->Add(m_grid, wxSizerFlags().Border(wxALL, 5).Expand());
    top->Add(box, wxSizerFlags().Border(wxALL, 5).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(1, 1, wxSizerFlags(1).Expand());
    auto* ok = new wxButton(this, kOkId, "OK");
    ok->SetDefault();
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 5));
    top->Add(buttons, wxSizerFlags().Expand());

    // Escape and the close box close it like "OK".
    SetEscapeId(kOkId);
    SetSizerAndFit(top);
    SetAutoLayout(true);

    Bind(wxEVT_RADIOBOX, &Fame::OnAttributes, this, kAttributesId);
    Bind(wxEVT_RADIOBOX, &Fame::OnVariants, this, kVariantsId);
    Bind(wxEVT_BUTTON, &Fame::OnOk, this, kOkId);
}

void Fame::ShowTable(int attributes, int variants) {
    m_attributesBox->SetSelection(attributes - 1);
    m_variantsBox->SetSelection(variants - 1);
    m_shownAttributes = attributes - 1;
    m_shownVariants = variants - 1;
    UpdateRows();
    // A game can end while the dialog is open (Ctrl-H during the pause
    // before the last VEK leaves): the open dialog then shows the table, as
    // a dialog cannot be shown modally twice.
    if (m_showing) {
        return;
    }
    m_showing = true;
    ShowModal();
    m_showing = false;
}

bool Fame::Qualifies(int attributes, int variants, int veks, int timeMs) const {
    return m_records.Qualifies(attributes, variants, veks, timeMs);
}

void Fame::AddScore(int attributes, int variants, const wxString& name, int veks, int timeMs) {
    const wxScopedCharBuffer utf8 = name.utf8_str();
    m_records.AddScore(attributes, variants, std::string_view(utf8.data(), utf8.length()), veks,
                       timeMs);
    std::string error;
    if (!m_records.Save(kFileName, &error)) {
        wxLogError("The hall of fame could not be saved: %s", wxString::FromUTF8(error));
    }
    if (m_showing) {
        UpdateRows();
    }
}

void Fame::UpdateRows() {
    const int a = m_shownAttributes + 1;
    const int v = m_shownVariants + 1;
    for (int rank = 0; rank < kRows; ++rank) {
        m_nameLabels[rank]->SetLabel(NameLabel(m_records.Name(a, v, rank)));
        m_vekLabels[rank]->SetLabel(
            wxString::FromUTF8(quarvelo::FormatVeks(m_records.Veks(a, v, rank))));
        m_timeLabels[rank]->SetLabel(
            wxString::FromUTF8(quarvelo::FormatTime(m_records.TimeMs(a, v, rank))));
    }
    GrowToFit();
}

void Fame::GrowToFit() {
    // The fixed-size labels keep their old best size unless told otherwise.
    for (int rank = 0; rank < kRows; ++rank) {
        m_vekLabels[rank]->InvalidateBestSize();
        m_timeLabels[rank]->InvalidateBestSize();
    }
    // The dialog was fitted to the first rows; a longer name or time must not
    // be cut off. GTK happens to grow a fixed-size window to its contents by
    // itself, but the sizer's minimum has to follow as well. It only grows,
    // so browsing does not make it jump about.
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    const wxSize current = GetSize();
    const wxSize size(std::max(needed.x, current.x), std::max(needed.y, current.y));
    if (size != current) {
        SetMinSize(size);
        SetSize(size);
    }
    Layout();
}

void Fame::OnAttributes(wxCommandEvent& event) {
    m_shownAttributes = event.GetInt();
    UpdateRows();
}

void Fame::OnVariants(wxCommandEvent& event) {
    m_shownVariants = event.GetInt();
    UpdateRows();
}

void Fame::OnOk(wxCommandEvent&) {
    EndModal(0);
}
