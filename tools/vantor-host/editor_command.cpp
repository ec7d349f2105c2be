/*
 * Runs a plug-in's editor in a host window until the user closes it, an interrupt arrives or a
 * screenshot falls due. Everything that can fail without the plug-in, the feed and the state file,
 * is read first; then the plug-in is loaded and configured, and the window and editor are opened.
 * A single loop then alternates between idling the editor and waiting for window events, and picks
 * up size requests through the counters that hostCallback updates. All exits from the loop share
 * one teardown.
 */
#include "editor_command.h"

#include "audio_feed.h"
#include "channel_router.h"
#include "demo_signal.h"
#include "host_callback.h"
#include "host_window.h"
#include "hosted_plugin.h"
#include "interrupt_flag.h"
#include "plugin_setup.h"
#include "signal_source.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vantor::host {

namespace {

// The idle rate DAWs use for VST 2.x editors.
constexpr auto kIdlePeriod = std::chrono::milliseconds(25);
constexpr const char* kWindowTitle = "vantor-host editor";
// Serves as the file read size, the plug-in's block size and the block size of the audio feed.
constexpr int kFeedBlockSize = 512;
// A fed file is held in memory whole; longer ones are cut.
constexpr int64_t kMaxFeedSeconds = 600;

// Interleaved audio for the feed. Empty frames mean that no audio is played, yet the default rate
// still configures the plug-in.
struct FeedMaterial {
    std::vector<float> frames;
    int channels = kDemoChannels;
    int sampleRate = kDefaultDemoRate;
};

HostStatus readFeed(const std::string& feed, FeedMaterial& material) {
    if (feed == "demo") {
        material.frames = generateDemoSignal(kDefaultDemoRate);
        return {};
    }
    SignalSource source;
    HostStatus status = source.openFile(feed);
    if (!status.ok()) {
        return status;
    }
    if (source.channels() > kStereoChannels) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "'" + source.name() + "' has more than two channels");
    }
    material.channels = source.channels();
    material.sampleRate = source.sampleRate();
    // Counted in frames and tested before each read, so the last block may overshoot. With full
    // blocks at 44100 Hz, the limit of 26460000 is passed at 26460160.
    const int64_t limit = kMaxFeedSeconds * source.sampleRate();
    std::vector<float> block(static_cast<std::size_t>(kFeedBlockSize) * material.channels);
    int64_t total = 0;
    while (total < limit) {
        const int64_t got = source.read(block.data(), kFeedBlockSize);
        if (got <= 0) {
            break;
        }
        material.frames.insert(material.frames.end(), block.begin(),
                               block.begin() +
                                   static_cast<std::ptrdiff_t>(got) * material.channels);
        total += got;
    }
    // The loop ends alike on end of file and on failure, so the error is checked here, and before
    // the empty test, which would otherwise hide the real cause.
    if (!source.error().empty()) {
        return HostStatus::failure(ExitCode::kFileError, source.error());
    }
    if (material.frames.empty()) {
        return HostStatus::failure(ExitCode::kFileError, "'" + source.name() + "' holds no audio");
    }
    return {};
}

HostStatus editorFailure(const std::string& message) {
    return HostStatus::failure(ExitCode::kRenderFailed, message);
}

} // namespace

HostStatus runEditor(const CommandLine& line) {
    FeedMaterial feed;
    if (!line.feed.empty()) {
        HostStatus status = readFeed(line.feed, feed);
        if (!status.ok()) {
            return status;
        }
    }
    std::vector<char> state;
    HostStatus status = readRequestedState(line, state);
    if (!status.ok()) {
        return status;
    }
    HostedPlugin plugin;
    status = loadRequestedPlugin(line, plugin);
    if (!status.ok()) {
        return status;
    }
    if (!plugin.hasFlag(vst2::effFlagsHasEditor)) {
        return editorFailure("'" + plugin.path() + "' has no editor");
    }
    plugin.setSampleRate(static_cast<float>(feed.sampleRate));
    plugin.setBlockSize(kFeedBlockSize);
    status = applySettings(plugin, line, state);
    if (!status.ok()) {
        return status;
    }

    // Asked for before the window exists, because it decides the window's size.
    const vst2::ERect rect = plugin.editorRect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return editorFailure("the plug-in reports no editor size");
    }
    HostWindow window;
    std::string error;
    if (!window.open(width, height, kWindowTitle, error)) {
        return editorFailure(error);
    }
    // Needs the open window, whose handle becomes the editor's parent.
    if (!plugin.openEditor(window.handle())) {
        return editorFailure("the plug-in did not open its editor");
    }

    AudioFeed audio;
    plugin.resume();
    if (!feed.frames.empty()) {
        audio.start(plugin, std::move(feed.frames), feed.channels, feed.sampleRate, kFeedBlockSize);
    }

    catchInterrupts();
    HostEvents& events = hostEvents();
    int sizeRequestsSeen = events.sizeWindowCount.load();
    const auto started = std::chrono::steady_clock::now();
    const auto screenshotAt = started + std::chrono::milliseconds(line.screenshotAfterMs);
    // Makes the first idle call due at once.
    auto nextIdle = started;
    while (!window.closeRequested() && !interruptRequested()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= nextIdle) {
            plugin.idleEditor();
            // Steps from the planned time, not from now, so small delays do not add up. With a
            // call due at 100 ms, running at 110 plans 125; running at 180 would also give 125,
            // already past, so 205 is used.
            nextIdle += kIdlePeriod;
            if (nextIdle < now) {
                nextIdle = now + kIdlePeriod; // after a stall, no burst of catch-up calls
            }
            // The size dot: the plug-in has resized its window and asks for ours to follow.
            if (events.sizeWindowCount.load() != sizeRequestsSeen) {
                // The count is taken before the sizes, and hostCallback stores the sizes before it
                // counts. A request arriving in between is thus caught on the next tick, and
                // several requests within one tick lead to a single resize.
                sizeRequestsSeen = events.sizeWindowCount.load();
                window.resize(events.requestedWidth.load(), events.requestedHeight.load());
            }
        }
        if (!line.screenshotFile.empty() && now >= screenshotAt) {
            break;
        }
        // Only the idle time bounds the wait, so a screenshot may come up to about one period
        // late. An overdue time is negative and becomes 0.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(
            nextIdle - std::chrono::steady_clock::now());
        window.waitForEvents(static_cast<int>(std::max<int64_t>(0, wait.count())));
    }

    // Comes before the teardown because the editor must still be showing. A failure is kept in
    // status rather than returned, so the teardown still runs.
    if (!line.screenshotFile.empty() && !window.closeRequested() && !interruptRequested()) {
        if (!window.writePng(line.screenshotFile, error)) {
            status = HostStatus::failure(ExitCode::kFileError, error);
        }
    }
    // Audio stops while the plug-in is still resumed, and the editor closes before the window that
    // contains it.
    audio.stop();
    plugin.closeEditor();
    window.close();
    plugin.suspend();
    // An earlier screenshot failure takes precedence over the interrupt's exit code.
    if (status.ok() && interruptRequested()) {
        return HostStatus::failure(ExitCode::kInterrupted, "interrupted");
    }
    return status;
}

} // namespace vantor::host
