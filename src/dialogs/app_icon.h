// The program's icon, compiled into the binary, for the main window and the
// help windows.
#pragma once

#include <wx/icon.h>
#include <wx/iconbndl.h>

// Three fanned cards that form a VEK, at every size of the desktop's hicolor
// theme (16, 22, 24, 32, 48, 64, 128 and 256 pixels), each the same picture
// as data/icons/hicolor/<size>x<size>/apps/quarvelo.png. Windows take the
// whole bundle (SetIcons) so the window manager finds the size it asks for.
wxIconBundle QuarveloIcons();

// The 48-pixel icon of the bundle, for a caller that takes one icon.
wxIcon QuarveloIcon();
