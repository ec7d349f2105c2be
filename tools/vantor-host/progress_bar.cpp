/*
 * Draws a bar of fixed width by rewriting one terminal line with a carriage return, and blanks it
 * when done. The constructor settles whether to draw at all and how wide; update and finish rely
 * on that, and the destructor calls finish, so early returns also leave a blank line.
 */
#include "progress_bar.h"

#include "host_files.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace vantor::host {

namespace {

constexpr int kDefaultColumns = 80;
constexpr int kMinBarWidth = 10;
constexpr int kMaxBarWidth = 50;
// Room for the label, brackets and " 100%".
constexpr int kDecorationColumns = 10;
constexpr int kFullPercent = 100;

} // namespace

ProgressBar::ProgressBar(bool enabled, std::string label)
    : active(enabled && standardErrorIsTerminal()), title(std::move(label)) {
    const int columns = active ? standardErrorColumns() : 0;
    // The label "rendering" on 80 columns leaves 80 - 10 - 9 = 61, which is capped at 50.
    const int available = (columns > 0 ? columns : kDefaultColumns) - kDecorationColumns -
                          static_cast<int>(title.size());
    barWidth = std::clamp(available, kMinBarWidth, kMaxBarWidth);
}

ProgressBar::~ProgressBar() {
    finish();
}

void ProgressBar::update(double fraction) {
    if (!active) {
        return;
    }
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const int percent = static_cast<int>(clamped * kFullPercent);
    // shownPercent starts at -1, so the first call draws even at 0%.
    if (percent == shownPercent) {
        return;
    }
    shownPercent = percent;
    const int filled = static_cast<int>(clamped * barWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.append(static_cast<std::size_t>(barWidth - filled), '.');
    std::fprintf(stderr, "\r%s [%s] %3d%%", title.c_str(), bar.c_str(), percent);
    std::fflush(stderr);
    drawn = true;
}

void ProgressBar::finish() {
    // drawn makes a second call, such as the destructor's, do nothing.
    if (drawn) {
        // Blank the line so the summary that follows starts clean.
        std::fprintf(stderr, "\r%*s\r",
                     barWidth + kDecorationColumns + static_cast<int>(title.size()), "");
        std::fflush(stderr);
        drawn = false;
    }
}

} // namespace vantor::host
