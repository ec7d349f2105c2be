/*
 * Keeps a running peak and sum of squares across blocks, so the levels of a whole render need no
 * stored samples.
 */
#include "signal_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vantor::host {

void SignalStats::add(const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const float magnitude = std::fabs(samples[i]);
        peakLevel = std::max(peakLevel, magnitude);
        // Summed in double, since small squares would be lost against a large float total.
        sumOfSquares += static_cast<double>(samples[i]) * samples[i];
    }
    sampleCount += count;
}

double SignalStats::rms() const {
    return sampleCount == 0 ? 0.0 : std::sqrt(sumOfSquares / static_cast<double>(sampleCount));
}

std::string SignalStats::decibelText(double level) {
    // Written as a negation so that NaN lands here too. A level of 0.5 goes on to give -6.0 dBFS.
    if (!(level > 0.0)) {
        return "-inf dBFS";
    }
    constexpr double kDecibelsPerDecade = 20.0;
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f dBFS", kDecibelsPerDecade * std::log10(level));
    return text;
}

} // namespace vantor::host
