#pragma once
// Peak and RMS over every sample of every channel, for the render summary.

#include <cstddef>
#include <string>

namespace vantor::host {

class SignalStats {
public:
    void add(const float* samples, std::size_t count);

    float peak() const { return peakLevel; }
    double rms() const;

    // A level in dBFS with one decimal, "-inf" for silence.
    static std::string decibelText(double level);

private:
    float peakLevel = 0.0f;
    double sumOfSquares = 0.0;
    std::size_t sampleCount = 0;
};

} // namespace vantor::host
