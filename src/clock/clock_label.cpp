// The game clock's label.
#include "clock/clock_label.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <gtk/gtk.h>

#include <cmath>

#include "accessibility/accessible.h"
#include "core/format_time.h"

namespace {

// The text as a GTK label lays out a centred text of several lines.
PangoLayout* LayOut(wxWindow* window, const wxString& text) {
    PangoLayout* layout = gtk_widget_create_pango_layout(window->GetHandle(), text.utf8_str());
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    return layout;
}

// "time: 1:08" of "time\n1:08.3": the tenths, which change ten times a
// second, are left to the eyes.
wxString NameOfLabel(const wxString& label) {
    wxString name = label;
    name.Replace("\n", ": ");
    const int point = name.Find('.', true);
    return point == wxNOT_FOUND ? name : name.Left(point);
}

}  // namespace

ClockLabel::ClockLabel(wxWindow* parent, const quarvelo::GameClock& clock)
    : wxControl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE),
      m_clock(clock),
      m_timer(this) {
    // A label, which the focus passes by, GTK's included.
    SetCanFocus(false);
    accessibility::SetRole(this, accessibility::Role::Label);
    SetLabel("time\n0");
    SetInitialSize();
    Bind(wxEVT_PAINT, &ClockLabel::OnPaint, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Notify(); });
}

void ClockLabel::StartTicking() {
    m_timer.Start(100, wxTIMER_CONTINUOUS);
}

void ClockLabel::Notify() {
    if (m_clock.IsRunning()) {
        SetLabel("time\n" + quarvelo::FormatTime(m_clock.ElapsedMs()));
    } else {
        SetLabel("time\n0");
    }
}

void ClockLabel::SetLabel(const wxString& label) {
    if (label == GetLabel()) {
        return;
    }
    wxControl::SetLabel(label);
    Refresh();
    const wxString name = NameOfLabel(label);
    if (name != m_spokenName) {
        m_spokenName = name;
        accessibility::SetName(this, name);
    }
}

wxSize ClockLabel::DoGetBestSize() const {
    // As a wxStaticText's: the text's extent and a pixel more across, which wx
    // adds so that GTK does not wrap the text.
    PangoLayout* layout = LayOut(const_cast<ClockLabel*>(this), GetLabel());
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return wxSize(logical.width + 1, logical.height);
}

void ClockLabel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    wxGraphicsContext* context = dc.GetGraphicsContext();
    wxCHECK_RET(context != nullptr, "the clock paints through a graphics context");
    auto* cr = static_cast<cairo_t*>(context->GetNativeContext());
    PangoLayout* layout = LayOut(this, GetLabel());
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // Centred across, at the top, on whole pixels, as GTK places a label's
    // text.
    const int x =
        static_cast<int>(std::floor((GetClientSize().x - logical.width) * 0.5)) - logical.x;
    gtk_render_layout(gtk_widget_get_style_context(GetHandle()), cr, x, -logical.y, layout);
    g_object_unref(layout);
}
