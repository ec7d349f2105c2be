#pragma once
// Interning several X atoms with one round trip for all of them.

#include <cstddef>
#include <xcb/xcb.h>

namespace vantor::platform {

// Fills atoms[i] for names[i]; an atom the server would not give stays XCB_ATOM_NONE.
void internAtoms(xcb_connection_t* connection, const char* const* names, xcb_atom_t* atoms,
                 std::size_t count);

} // namespace vantor::platform
