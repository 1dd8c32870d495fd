// The hall-of-fame dialog.
#include "dialogs/hall_of_fame_dialog.h"

#include <wx/button.h>
#include <wx/radiobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <string>

#include "accessibility/accessible.h"
#include "accessibility/readable_table.h"
#include "core/format_time.h"
#include "core/utf8.h"
#include "dialogs/dialog_layout.h"

namespace {

enum {
    kAttributesId = 0,
    kVariantsId = 1,
    kOkId = 2,
};

// The narrowest a name label may be made, in average characters, should the
// room the dialog leaves beside the other columns be smaller.
constexpr int kMinNameChars = 12;

// The text of a stored name. Names are bytes: UTF-8 as typed here, or from an
// older file in the old platform's code page. A GTK label ends at a NUL and
// starts a new line at a line break, so the row shows those as nothing and as
// spaces; the stored bytes stay as they are.
wxString DisplayName(const std::string& bytes) {
    std::string text = quarvelo::DisplayText(bytes);
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, ' ');
    return wxString::FromUTF8(text);
}

// The name as it fits into `width` pixels of the label: whole, or cut at its
// end and marked with an ellipsis. Measured with the label's own font, so
// the label is never wider than `width`.
wxString FitName(const wxString& name, const wxWindow* label, int width) {
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    // No character is narrower than a pixel but for the rare zero-width
    // ones, so a longer name cannot fit whole; cutting it first keeps the
    // measuring short for names of thousands of characters.
    const bool tooLong = name.length() > static_cast<std::size_t>(width);
    if (!tooLong && label->GetTextExtent(name).x <= width) {
        return name;
    }
    const wxString text = tooLong ? name.Left(width) : name;
    // The longest start of the name that fits with the ellipsis behind it.
    std::size_t fits = 0;
    std::size_t over = text.length() + 1;
    while (over - fits > 1) {
        const std::size_t middle = (fits + over) / 2;
        if (label->GetTextExtent(text.Left(middle) + ellipsis).x <= width) {
            fits = middle;
        } else {
            over = middle;
        }
    }
    return text.Left(fits) + ellipsis;
}

// A VEK count as a screen reader says it in a row: "1 VEK", "3 VEKs",
// "clear".
wxString SpokenVeks(std::int32_t veks) {
    if (veks < 0) {
        return wxString::FromUTF8(quarvelo::FormatVeks(veks));
    }
    return wxString::Format(veks == 1 ? "%d VEK" : "%d VEKs", veks);
}

}  // namespace

HallOfFameDialog::HallOfFameDialog(wxWindow* parent, const quarvelo::HallOfFame& records,
                                   int attributes, int variants, const wxPoint& position)
    : wxDialog(parent, wxID_ANY, "Quarvelo version 1.0 - Hall of Fame", position, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX),
      m_records(records) {
    // Escape and the close box close it like "OK".
    SetEscapeId(kOkId);
    Bind(wxEVT_RADIOBOX, &HallOfFameDialog::OnAttributes, this, kAttributesId);
    Bind(wxEVT_RADIOBOX, &HallOfFameDialog::OnVariants, this, kVariantsId);
    Bind(wxEVT_BUTTON, &HallOfFameDialog::OnOk, this, kOkId);
    // Fitted to the same table whichever is asked for, so the dialog has
    // the same size at every showing; ShowTable then grows it if need be.
    BuildWidgets(position);
    ShowTable(attributes, variants);
}

void HallOfFameDialog::BuildWidgets(const wxPoint& position) {
    // Everything but the button scrolls, should a small screen with large
    // text have too little room for it.
    m_area = MakeScrolledArea(this);
    auto* contents = new wxBoxSizer(wxVERTICAL);
    auto* introduction = new wxStaticText(
        m_area, wxID_ANY,
        "Gathered here you will find the very best Quarvelo players that dwell upon this planet.");
    contents->Add(introduction, wxSizerFlags().Border(wxALL, 5));

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    m_attributesBox =
        MakeChoiceBox(m_area, kAttributesId, "number of attributes", 7, m_shownAttributes);
    choices->Add(m_attributesBox, wxSizerFlags().Border(wxALL, 5));
    choices->Add(1, 1, wxSizerFlags(1).Expand());
    m_variantsBox = MakeChoiceBox(m_area, kVariantsId, "number of variants", 5, m_shownVariants);
    choices->Add(m_variantsBox, wxSizerFlags().Border(wxALL, 5));
    accessibility::SetRole(this, accessibility::Role::Dialog);
    accessibility::NameChoices(m_attributesBox, "attribute", "attributes");
    accessibility::NameChoices(m_variantsBox, "variant", "variants");
    contents->Add(choices, wxSizerFlags().Expand());

    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, m_area, "Hall of Fame");
    wxWindow* boxWindow = box->GetStaticBox();
    m_grid = new wxFlexGridSizer(11, 3, 0, 5);
    const auto cell = wxSizerFlags().Border(wxALL, 5).Expand();
    const long fixedRight = wxALIGN_RIGHT | wxST_NO_AUTORESIZE;
    auto* nameHeader = new wxStaticText(boxWindow, wxID_ANY, "Name");
    m_grid->Add(nameHeader, cell);
    m_grid->Add(
        new wxStaticText(boxWindow, wxID_ANY, "VEKs", wxDefaultPosition, wxDefaultSize, fixedRight),
        cell);
    auto* timeHeader =
        new wxStaticText(boxWindow, wxID_ANY, "Time", wxDefaultPosition, wxDefaultSize, fixedRight);
    m_grid->Add(timeHeader, cell);
    // The first VEK and time texts only decide the sizes the dialog is fitted
    // to; every showing refills the rows. The names start empty: their
    // column gets the room the rest of the dialog leaves.
    const int a = m_shownAttributes + 1;
    const int v = m_shownVariants + 1;
    for (int rank = 0; rank < kRows; ++rank) {
        m_nameLabels[rank] = new wxStaticText(boxWindow, wxID_ANY, "");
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
    // A screen reader reads the rows from a table of its own, which the
    // keys reach between the radio boxes and "OK" and which shows nothing:
    // the labels show the rows to the eye. It lies over the header row,
    // where no label has a tooltip it could hide, so that what follows the
    // focus on the screen (a magnifier, a scrolled area) finds the table.
    m_readableRows = new accessibility::ReadableTable(boxWindow, "Hall of Fame", kRows);
    const auto coverHeader = [this, nameHeader, timeHeader] {
        m_readableRows->SetSize(nameHeader->GetRect().Union(timeHeader->GetRect()));
    };
    boxWindow->Bind(wxEVT_SIZE, [this, coverHeader](wxSizeEvent& event) {
        event.Skip();
        CallAfter(coverHeader);  // once the box has laid its labels out
    });
    box->Add(m_grid, wxSizerFlags().Border(wxALL, 5).Expand());
    contents->Add(box, wxSizerFlags().Border(wxALL, 5).Expand());

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(1, 1, wxSizerFlags(1).Expand());
    auto* ok = new wxButton(this, kOkId, "OK");
    ok->SetDefault();
    buttons->Add(ok, wxSizerFlags().Border(wxALL, 5));

    LayOutScrolled(this, m_area, contents, buttons, {introduction}, position);
    coverHeader();

    // A name may take the width the box of the table has beyond what its
    // columns need (the introduction and the radio boxes make the dialog
    // wider than the table), so no name, however long, widens the dialog. It
    // is shown shortened to that width, and whole as its row's tooltip.
    const int room = box->GetSize().x - box->CalcMin().x;
    m_nameWidth =
        std::max(nameHeader->GetBestSize().x + std::max(room, 0), kMinNameChars * GetCharWidth());
}

void HallOfFameDialog::ShowTable(int attributes, int variants) {
    m_shownAttributes = attributes - 1;
    m_shownVariants = variants - 1;
    m_attributesBox->SetSelection(m_shownAttributes);
    m_variantsBox->SetSelection(m_shownVariants);
    UpdateRows();
}

wxString HallOfFameDialog::ShownName(int rank) const {
    return m_shownNames[rank];
}

wxString HallOfFameDialog::ShownVeks(int rank) const {
    return m_vekLabels[rank]->GetLabel();
}

wxString HallOfFameDialog::ShownTime(int rank) const {
    return m_timeLabels[rank]->GetLabel();
}

void HallOfFameDialog::UpdateRows() {
    const int a = m_shownAttributes + 1;
    const int v = m_shownVariants + 1;
    for (int rank = 0; rank < kRows; ++rank) {
        m_shownNames[rank] = DisplayName(m_records.Name(a, v, rank));
        wxStaticText* name = m_nameLabels[rank];
        name->SetLabelText(FitName(m_shownNames[rank], name, m_nameWidth));
        if (m_shownNames[rank].empty()) {
            name->UnsetToolTip();
        } else {
            name->SetToolTip(m_shownNames[rank]);
        }
        m_vekLabels[rank]->SetLabel(
            wxString::FromUTF8(quarvelo::FormatVeks(m_records.Veks(a, v, rank))));
        m_timeLabels[rank]->SetLabel(
            wxString::FromUTF8(quarvelo::FormatTime(m_records.TimeMs(a, v, rank))));
        // A screen reader reads the row as one: "1, Ana, 1 VEK, 1:15.1", and
        // an empty place as such.
        const std::int32_t veks = m_records.Veks(a, v, rank);
        wxString row = wxString::Format("%d, ", rank + 1);
        if (m_shownNames[rank].empty() && veks == 0 && m_records.TimeMs(a, v, rank) == 0) {
            row += "empty";
        } else {
            row += m_shownNames[rank] + ", " + SpokenVeks(veks) + ", " +
                   m_timeLabels[rank]->GetLabel();
        }
        m_readableRows->SetRow(rank, row);
        // Fixed-size labels keep their old best size unless told otherwise.
        m_vekLabels[rank]->InvalidateBestSize();
        m_timeLabels[rank]->InvalidateBestSize();
    }
    // A time or count wider than its column must not be cut off.
    GrowToFit(this, m_area);
}

void HallOfFameDialog::OnAttributes(wxCommandEvent& event) {
    m_shownAttributes = event.GetInt();
    UpdateRows();
}

void HallOfFameDialog::OnVariants(wxCommandEvent& event) {
    m_shownVariants = event.GetInt();
    UpdateRows();
}

void HallOfFameDialog::OnOk(wxCommandEvent&) {
    EndIfModal(this, 0);
}
