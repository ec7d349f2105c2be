#pragma once
// The static curve of an engine for the editor's transfer plot: memoryless, no antiderivative,
// no filters, with display gains of its own. Pure; callable from any thread.

namespace vantor::dsp {

// engine: index (below 0 drawn as 0, above 15 as 15); drive: the band's decoded drive 0..1;
// bias: the band's raw "Bias" parameter 0..1. Drive at or below 0.001 gives the identity.
float transferCurve(int engine, float x, float drive, float bias);

} // namespace vantor::dsp
