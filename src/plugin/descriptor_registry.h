#pragma once
// Descriptors live apart from their instances and are never freed while the module is loaded:
// a host that calls through a descriptor after closing it must find a null `object`, not freed
// memory. A retired descriptor costs a few hundred bytes and is not reused.

#include "plugin/vst2_abi.h"

namespace vantor {

// A zeroed descriptor that stays valid until the process ends.
vst2::AEffect* allocateDescriptor();

} // namespace vantor
