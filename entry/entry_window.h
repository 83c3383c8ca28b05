// How the other windows reach the entry desk.
#pragma once

namespace zm {

// Loads and shows the entry desk ConfigForm (its load handler runs: music, colour, clearing or
// prefilling the roster by YARINAOSI and HITORI).
void openEntryDesk();

}  // namespace zm
