// The prompt for the player's name at the end of a game that enters the hall
// of fame.
#pragma once

#include <wx/string.h>

// Asks for a name in a modal wxTextEntryDialog centred on the screen, with an
// empty field, "OK" and "Cancel". Returns the name typed, or the empty text
// when the player cancels.
wxString AskPlayerName(const wxString& prompt, const wxString& caption);
