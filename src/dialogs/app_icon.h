// The program's icon, drawn into the binary, for the main window and the help
// windows.
#pragma once

#include <wx/icon.h>

// Three fanned cards that form a VEK, 48 by 48 pixels; the same picture as
// data/icon.png.
wxIcon QuarveloIcon();
