#pragma once
// A one-line progress bar on standard error, drawn only when standard error is a terminal so
// that logs and pipes stay clean.

#include <string>

namespace vantor::host {

class ProgressBar {
public:
    // enabled: the caller's wish; the bar still stays off when standard error is no terminal.
    ProgressBar(bool enabled, std::string label);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // fraction 0..1; redraws only when the shown percentage changes.
    void update(double fraction);
    // Clears the line.
    void finish();

private:
    bool active;
    bool drawn = false;
    int shownPercent = -1;
    int barWidth;
    std::string title;
};

} // namespace vantor::host
