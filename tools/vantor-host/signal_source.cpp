/*
 * Gives the render one reader for two kinds of input: an open audio file, or demo samples held in
 * memory. An open call must come before read; it sets fromFile, which read uses to pick its
 * branch, along with the format and length.
 */
#include "signal_source.h"

#include "demo_signal.h"

#include <algorithm>

namespace vantor::host {

HostStatus SignalSource::openFile(const std::string& path) {
    HostStatus status = file.open(path);
    if (!status.ok()) {
        return status;
    }
    fromFile = true;
    channelCount = file.channels();
    rate = file.sampleRate();
    // A negative length becomes 0, the value that stands for unknown.
    frameCount = std::max<int64_t>(file.frames(), 0);
    sourceName = path;
    return {};
}

void SignalSource::openDemo(int sampleRate) {
    fromFile = false;
    demo = generateDemoSignal(sampleRate);
    demoFrame = 0;
    channelCount = kDemoChannels;
    rate = sampleRate;
    frameCount = static_cast<int64_t>(demo.size() / kDemoChannels);
    sourceName = "demo signal";
}

int64_t SignalSource::read(float* interleaved, int64_t frames) {
    if (fromFile) {
        return file.read(interleaved, frames);
    }
    const auto available = static_cast<int64_t>(demo.size() / kDemoChannels - demoFrame);
    // Once the demo is used up, available is 0, so read copies nothing and returns 0.
    const int64_t count = std::clamp<int64_t>(frames, 0, available);
    std::copy_n(demo.begin() + static_cast<std::ptrdiff_t>(demoFrame * kDemoChannels),
                count * kDemoChannels, interleaved);
    demoFrame += static_cast<std::size_t>(count);
    return count;
}

} // namespace vantor::host
