#pragma once
// The host's control requests: one opcode table, translated into calls on the instance.

#include "plugin/vst2_abi.h"

#include <cstdint>

namespace vantor {

class Vst2Instance;

// Answers one dispatcher request. effClose frees the instance: do not touch it afterwards.
intptr_t dispatchRequest(Vst2Instance& instance, int32_t opcode, int32_t index, intptr_t value,
                         void* ptr, float opt);

// The three feature strings answered with yes.
bool canDo(const char* feature);

} // namespace vantor
