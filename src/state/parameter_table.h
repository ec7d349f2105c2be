#pragma once
// The 47 host-visible parameters: short names, kinds, reset values and the sanitizing rule that
// every store of a parameter goes through. Pure functions, callable from any thread; nothing here
// allocates except the returned names.

#include "model/parameter_ids.h"
#include "state/factory_preset.h"

#include <string>
#include <vector>

namespace vantor::state {

enum class ParameterKind {
    Continuous,
    Switch, // on at >= 0.5; the editor writes exactly 0 or 1
    Choice, // the band engine selector, 16 steps
};

// "XOver1".."Output" for the globals, "B1Typ".."B4Mute" for the bands, "Param" for any other id.
std::string parameterShortName(int id);

// Ids outside 0..46 count as continuous.
ParameterKind parameterKind(int id);

// The value a reset in the editor returns to: the parameter's value in the first program (Init),
// with id clamped to 0..46; 0.5 when there are no programs.
float defaultValue(const std::vector<FactoryPreset>& programs, int id);

// Non-finite values become 0, the rest is clamped to 0..1. A negative zero stays negative zero so
// that a stored value reads back bit for bit.
float sanitizeParameter(float v);

} // namespace vantor::state
