// The program's icon, built from the XPM compiled into the program, so it
// needs no file beside the program and no resource section.
#include "dialogs/app_icon.h"

#include "app/quarvelo_icon.xpm"

wxIcon QuarveloIcon() {
    return wxIcon(quarvelo_icon_xpm);
}
