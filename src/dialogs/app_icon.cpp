// The program's icons, decoded from the PNG files compiled into the program,
// so it needs no file beside the program and no resource section.
#include "dialogs/app_icon.h"

#include <cstddef>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/mstream.h>

namespace {

struct EmbeddedIcon {
    int size;
    const unsigned char* png;
    std::size_t length;
};

#include "dialogs/app_icons.inc"

wxIcon DecodeIcon(const EmbeddedIcon& embedded) {
    // The PNG handler is not registered by default; the program registers no
    // other image handlers, so this is the one place that needs it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryInputStream stream(embedded.png, embedded.length);
    const wxImage image(stream, wxBITMAP_TYPE_PNG);
    wxASSERT_MSG(image.IsOk() && image.GetWidth() == embedded.size,
                 "a compiled-in icon does not decode to its size");
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

}  // namespace

wxIconBundle QuarveloIcons() {
    wxIconBundle bundle;
    for (const EmbeddedIcon& embedded : kEmbeddedIcons) {
        bundle.AddIcon(DecodeIcon(embedded));
    }
    return bundle;
}

wxIcon QuarveloIcon() {
    for (const EmbeddedIcon& embedded : kEmbeddedIcons) {
        if (embedded.size == 48) {
            return DecodeIcon(embedded);
        }
    }
    wxFAIL_MSG("no 48-pixel icon compiled in");
    return wxIcon();
}
