#pragma once
// Calls the plug-in's state extension directly, as a host's session code does, to read the
// state chunk text an instance saves and to hand it one to restore.

#include "urid_map.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <optional>
#include <string>

namespace vantor::lv2::test {

// The chunk text the instance stores, or nothing when it stores none.
std::optional<std::string> savedStateChunk(const LV2_State_Interface& state, LV2_Handle instance,
                                           UridMap& uridMap);

// Offers `chunk` as the stored chunk; the extension's answer.
LV2_State_Status restoreStateChunk(const LV2_State_Interface& state, LV2_Handle instance,
                                   UridMap& uridMap, const std::string& chunk);

} // namespace vantor::lv2::test
