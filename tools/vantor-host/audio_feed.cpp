/*
 * Loops interleaved samples through a plug-in on a worker thread, paced by the steady clock.
 * start() stores the samples before the thread exists and stop() joins it, so they need no lock;
 * the atomic flag tells the loop to end after its current block.
 */
#include "audio_feed.h"

#include "channel_router.h"

#include <algorithm>
#include <chrono>

namespace vantor::host {

void AudioFeed::start(HostedPlugin& plugin, std::vector<float> frames, int channels, int sampleRate,
                      int blockSize) {
    // Assigning to a joinable std::thread terminates the process, and the old loop still reads the
    // material.
    stop();
    if (frames.empty() || channels <= 0 || sampleRate <= 0 || blockSize <= 0) {
        return;
    }
    material = std::move(frames);
    running.store(true);
    worker = std::thread([this, &plugin, channels, sampleRate, blockSize] {
        run(plugin, channels, sampleRate, blockSize);
    });
}

void AudioFeed::stop() {
    running.store(false);
    if (worker.joinable()) {
        worker.join();
    }
}

void AudioFeed::run(HostedPlugin& plugin, int channels, int sampleRate, int blockSize) {
    ChannelRouter router(channels, plugin.numInputs(), plugin.numOutputs(), blockSize);
    std::vector<float> block(static_cast<std::size_t>(blockSize) * channels);
    const std::size_t totalFrames = material.size() / static_cast<std::size_t>(channels);
    const auto blockTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(blockSize) / sampleRate));
    std::size_t position = 0;
    auto due = std::chrono::steady_clock::now();
    while (running.load()) {
        for (int frame = 0; frame < blockSize; ++frame) {
            std::copy_n(material.begin() + static_cast<std::ptrdiff_t>(position * channels),
                        channels, block.begin() + static_cast<std::ptrdiff_t>(frame) * channels);
            // Wrapping per frame lets a block span the loop point: with 1000 frames and blocks of
            // 512, the second takes 512 to 999, then 0 to 23.
            position = (position + 1) % totalFrames;
        }
        router.deinterleave(block.data(), blockSize);
        plugin.process(router.inputs(), router.outputs(), blockSize);
        // Fixed deadlines keep processing time from adding up as drift.
        due += blockTime;
        std::this_thread::sleep_until(due);
    }
}

} // namespace vantor::host
