#pragma once
// Parameter values in display units, as numbers: hertz for the crossovers, decibels for the
// gains and levels, percent for drives, mixes, signed amounts and widths, 0 or 1 for switches and
// the engine number 0..15 for the engine selectors. The units are those of parameterLabel.
// A format whose host controls are in display units (LV2 control ports) converts with these, and
// so does the display text, so the number a host shows and the text the editor prints agree.
// Pure functions without allocation: the audio thread may call normalizedFromDisplay.

namespace vantor::state {

inline constexpr float kPercentScale = 100.0f;       // x shown as x * 100 %
inline constexpr float kSignedPercentScale = 200.0f; // (x - 0.5) * 200 spans -100..+100 %
inline constexpr float kSignedCentre = 0.5f;
inline constexpr float kWidthPercentScale = 200.0f; // width factor 2x shown as 200 %

struct DisplayRange {
    float minimum;
    float maximum;
};

// The span of display values of parameter id; ids outside 0..46 span 0..1.
DisplayRange displayRange(int id);

// Whether equal steps of the normalized value are equal ratios of the display value (the
// crossover frequencies), so that a host should draw the control on a logarithmic scale.
bool isLogarithmicDisplay(int id);

// The display value of normalized x by the parameter's mapping (x sanitized first).
float displayValue(int id, float x);

// The normalized value a display value stands for: clamped to the display range, switches on at
// 0.5 and above, engine numbers rounded to the nearest engine, NaN as 0 (as any non-finite
// parameter value is stored). Ids outside 0..46 give 0.
float normalizedFromDisplay(int id, float v);

// displayValue moved by the fewest float steps (at most a few) after which normalizedFromDisplay
// gives x back bit for bit; displayValue itself where no nearby display value does, which happens
// where display floats are coarser than normalized ones, and for switch and engine values
// between the steps.
float exactDisplayValue(int id, float x);

} // namespace vantor::state
