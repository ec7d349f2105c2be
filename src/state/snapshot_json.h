#pragma once
// The JSON state snapshot embedded in the diagnostic report: one line, no whitespace,
// {"plugin":"VantorDrive","version":"1.2.0","sampleRate":..,"preset":"..","p0":..,...,"p46":..}
// with numbers as "%g" writes them. Pure; UI thread.

#include "model/parameter_ids.h"

#include <array>
#include <string>
#include <string_view>

namespace vantor::state {

// The contents of a JSON string (without the quotes): quotation mark, reverse solidus and every
// character below 0x20 are escaped; everything else, including bytes above 0x7f, is copied.
std::string jsonEscape(std::string_view text);

// `presetName` is the current program's name; the caller passes "Init" when there is none.
std::string buildSnapshotJson(float sampleRate, std::string_view presetName,
                              const std::array<float, model::kParameterCount>& values);

} // namespace vantor::state
