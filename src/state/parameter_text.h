#pragma once
// Parameter values as text and back: the display text and unit label the host and the editor
// show, and the conversion of a number the user typed in display units to a normalized value.
// Pure functions, callable from any thread.

#include <optional>
#include <string>
#include <string_view>

namespace vantor::state {

// Longest display text, not counting a terminating zero.
inline constexpr size_t kDisplayTextMaxChars = 47;
// Longest unit label, not counting a terminating zero.
inline constexpr size_t kLabelMaxChars = 7;

// Display text of `value` for parameter `id`: ASCII, at most 47 characters. An id outside
// 0..46 prints "0.00".
std::string formatParameterValue(int id, float value);

// Unit label ("Hz", "dB", "%" or empty). The crossovers say "Hz" even when the display is in kHz.
std::string parameterLabel(int id);

// Normalized value for a number typed in display units (hertz, decibels, percent), or nothing when
// the parameter takes no typed values (switches, engine selectors, unknown ids) or `typed` is NaN.
// Crossovers 2 and 3 read numbers below 20 as kilohertz.
std::optional<float> normalizedFromTyped(int id, float typed);

// The number a committed entry text stands for: the longest leading decimal number (optional sign,
// digits, optional fraction, optional exponent). Nothing for a lone "-", "+" or ".", for text
// without a number, and for a number that is not a finite float.
std::optional<float> parseTypedNumber(std::string_view text);

} // namespace vantor::state
