// Engine table is header-only; this unit anchors the library.
#include "dsp/engine_list.h"
