#pragma once
// The four callbacks installed in every descriptor. Each checks its descriptor, then runs its
// body inside the fault guard, so no fault or exception reaches the host.

#include "plugin/vst2_abi.h"

namespace vantor {

intptr_t dispatcherCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                            void* ptr, float opt);
void processCallback(vst2::AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames);
void setParameterCallback(vst2::AEffect* effect, int32_t index, float value);
float getParameterCallback(vst2::AEffect* effect, int32_t index);

} // namespace vantor
