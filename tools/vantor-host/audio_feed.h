#pragma once
// `--feed`: audio through the plug-in at real-time pace on a thread of its own, the way a DAW's
// audio thread calls processReplacing, so that an open editor's meters and displays move. The
// output is discarded; the material loops until the feed stops.

#include "hosted_plugin.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vantor::host {

class AudioFeed {
public:
    AudioFeed() = default;
    ~AudioFeed() { stop(); }
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    // `frames` holds interleaved frames of `channels` channels at `sampleRate`. The plug-in must
    // be resumed; while the feed runs the thread calls only its audio callback.
    void start(HostedPlugin& plugin, std::vector<float> frames, int channels, int sampleRate,
               int blockSize);
    void stop();

private:
    void run(HostedPlugin& plugin, int channels, int sampleRate, int blockSize);

    std::vector<float> material;
    std::atomic<bool> running{false};
    std::thread worker;
};

} // namespace vantor::host
