#pragma once
// GDI+ (its flat API is what the canvas calls) as the system's headers declare it. They rely on
// <windows.h> coming first, which include sorting would undo.

// clang-format off
#include <windows.h>
#include <gdiplus.h>
// clang-format on
