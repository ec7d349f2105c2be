#pragma once
// The stress program's checks, one group per file. Each drives the module through the ABI only
// and records what it finds in the report.

#include "plugin_module.h"
#include "stress_report.h"
#include "stress_settings.h"

namespace vantor::stress {

inline constexpr int kParameterCount = 47;
inline constexpr int kProgramCount = 72;
inline constexpr float kOutputLimit = 4.0f;
inline constexpr float kAcceptedSampleRates[] = {8000.0f,  22050.0f,  44100.0f, 48000.0f,
                                                 96000.0f, 192000.0f, 384000.0f};
// Rates the plug-in replaces by 44100.
inline constexpr float kReplacedSampleRates[] = {1000.0f, 768000.0f};
inline constexpr float kFallbackSampleRate = 44100.0f;
inline constexpr int32_t kBlockSizes[] = {0, 1, 17, 64, 137, 512, 2027, 4096, 8192};
inline constexpr int32_t kAnnouncedBlockSize = 512;

void checkLifecycle(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkRendering(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkAutomation(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkDenormals(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkTexts(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkState(PluginModule& module, StressReport& report, const StressSettings& settings);
void checkAudioPathCalls(PluginModule& module, StressReport& report,
                         const StressSettings& settings);

} // namespace vantor::stress
