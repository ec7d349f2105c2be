#include "render_command.h"

#include "audio_file_writer.h"
#include "channel_router.h"
#include "host_files.h"
#include "hosted_plugin.h"
#include "interrupt_flag.h"
#include "platform/file_io.h"
#include "plugin_setup.h"
#include "progress_bar.h"
#include "signal_source.h"
#include "signal_stats.h"
#include "state_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vantor::host {

namespace {

constexpr int kMaxFileChannels = kStereoChannels;

struct RenderTotals {
    int64_t sourceFrames = 0;
    int64_t tailFrames = 0;
    SignalStats input;
    SignalStats output;
    double wallSeconds = 0.0;
};

std::string channelText(int channels) {
    return channels == kMonoChannels     ? "mono"
           : channels == kStereoChannels ? "stereo"
                                         : std::to_string(channels) + " ch";
}

std::string formatSummary(const RenderTotals& totals, const SignalSource& source,
                          const std::string& outPath, const OutputFormat& format) {
    const double rate = source.sampleRate();
    const double seconds = static_cast<double>(totals.sourceFrames) / rate;
    const double tail = static_cast<double>(totals.tailFrames) / rate;
    const double rendered = seconds + tail;
    char speed[32];
    if (totals.wallSeconds > 0.0) {
        std::snprintf(speed, sizeof(speed), "%.1fx real time", rendered / totals.wallSeconds);
    } else {
        std::snprintf(speed, sizeof(speed), "instant");
    }
    char text[512];
    std::snprintf(text, sizeof(text),
                  "rendered %s: %.2f s + %.2f s tail, %d Hz %s | in peak %s, RMS %s | out "
                  "peak %s, RMS %s | %s | wrote %s (%s)",
                  source.name().c_str(), seconds, tail, source.sampleRate(),
                  channelText(source.channels()).c_str(),
                  SignalStats::decibelText(totals.input.peak()).c_str(),
                  SignalStats::decibelText(totals.input.rms()).c_str(),
                  SignalStats::decibelText(totals.output.peak()).c_str(),
                  SignalStats::decibelText(totals.output.rms()).c_str(), speed, outPath.c_str(),
                  format.description.c_str());
    return text;
}

// The block loop: source frames, then `tailFrames` of silence, in blocks of `blockSize`.
HostStatus streamThroughPlugin(HostedPlugin& plugin, SignalSource& source, int blockSize,
                               int64_t tailFrames, AudioFileWriter& writer, bool showProgress,
                               RenderTotals& totals) {
    const int channels = source.channels();
    const auto blockSamples =
        static_cast<std::size_t>(blockSize) * static_cast<std::size_t>(channels);
    std::vector<float> fileIn(blockSamples, 0.0f);
    std::vector<float> fileOut(blockSamples, 0.0f);
    ChannelRouter router(channels, plugin.numInputs(), plugin.numOutputs(), blockSize);
    ProgressBar progress(showProgress, "rendering");
    const int64_t expected = source.frames() + tailFrames;

    int64_t tailLeft = tailFrames;
    int64_t done = 0;
    const auto started = std::chrono::steady_clock::now();
    plugin.resume();
    bool sourceEnded = false;
    while (true) {
        const int64_t fromSource = sourceEnded ? 0 : source.read(fileIn.data(), blockSize);
        int64_t frames = fromSource;
        if (frames < blockSize) {
            // A short read is the end: the rest of this block and the next ones are the tail.
            sourceEnded = true;
            const int64_t silence = std::min<int64_t>(blockSize - frames, tailLeft);
            std::fill_n(fileIn.begin() + frames * channels, silence * channels, 0.0f);
            frames += silence;
            tailLeft -= silence;
        }
        if (frames == 0) {
            break;
        }
        if (interruptRequested()) {
            plugin.suspend();
            return HostStatus::failure(ExitCode::kInterrupted,
                                       "interrupted; nothing was written to the output");
        }
        const int count = static_cast<int>(frames);
        const auto samples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
        router.deinterleave(fileIn.data(), count);
        plugin.process(router.inputs(), router.outputs(), count);
        router.interleave(fileOut.data(), count);
        totals.input.add(fileIn.data(), samples);
        totals.output.add(fileOut.data(), samples);
        HostStatus written = writer.write(fileOut.data(), frames);
        if (!written.ok()) {
            plugin.suspend();
            return written;
        }
        totals.sourceFrames += fromSource;
        done += frames;
        if (expected > 0) {
            progress.update(static_cast<double>(done) / static_cast<double>(expected));
        }
    }
    plugin.suspend();
    totals.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    totals.tailFrames = tailFrames - tailLeft;
    progress.finish();
    if (!source.error().empty()) {
        return HostStatus::failure(ExitCode::kFileError, source.error());
    }
    return {};
}

} // namespace

HostStatus runRender(const CommandLine& line) {
    // Two operands are IN and OUT; one is OUT alone, for the demo.
    const bool hasInput = line.operands.size() == 2;
    const std::string& outPath = line.operands.back();

    // Everything that can be checked without the plug-in is checked first.
    OutputFormat format;
    HostStatus status = chooseOutputFormat(outPath, line.encoding, format);
    if (!status.ok()) {
        return status;
    }
    if (checkReadableFile(outPath) == FileCheck::kNotAFile) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "output '" + outPath + "' exists and is not a regular file");
    }
    SignalSource source;
    if (hasInput) {
        status = source.openFile(line.operands.front());
        if (!status.ok()) {
            return status;
        }
        if (source.channels() > kMaxFileChannels) {
            return HostStatus::failure(ExitCode::kFileError,
                                       "'" + source.name() + "' has " +
                                           std::to_string(source.channels()) +
                                           " channels; vantor-host renders mono and stereo files");
        }
        if (source.sampleRate() < kMinSampleRate || source.sampleRate() > kMaxSampleRate) {
            return HostStatus::failure(ExitCode::kFileError,
                                       "'" + source.name() + "' has a sample rate of " +
                                           std::to_string(source.sampleRate()) +
                                           " Hz; vantor-host renders " +
                                           std::to_string(kMinSampleRate) + " to " +
                                           std::to_string(kMaxSampleRate) + " Hz");
        }
    } else {
        source.openDemo(line.demoRate.value_or(kDefaultDemoRate));
    }
    std::vector<char> state;
    status = readRequestedState(line, state);
    if (!status.ok()) {
        return status;
    }

    HostedPlugin plugin;
    status = loadRequestedPlugin(line, plugin);
    if (!status.ok()) {
        return status;
    }
    plugin.setSampleRate(static_cast<float>(source.sampleRate()));
    plugin.setBlockSize(line.blockSize);
    status = applySettings(plugin, line, state);
    if (!status.ok()) {
        return status;
    }

    // From here on a temporary file exists; an interrupt must let the cleanup below run.
    catchInterrupts();
    platform::FileReplacement outFile{platform::FileAccess::Shared};
    if (!outFile.create(outPath)) {
        return HostStatus::failure(ExitCode::kFileError,
                                   "cannot create output '" + outPath + "': " + outFile.error());
    }
    AudioFileWriter writer;
    status = writer.open(outFile.path(), outPath, format, source.sampleRate(), source.channels());
    if (!status.ok()) {
        return status;
    }
    const auto tailFrames =
        static_cast<int64_t>(std::llround(line.tailSeconds * source.sampleRate()));
    RenderTotals totals;
    status = streamThroughPlugin(plugin, source, line.blockSize, tailFrames, writer,
                                 line.showProgress, totals);
    if (!status.ok()) {
        return status;
    }
    status = writer.close();
    if (!status.ok()) {
        return status;
    }

    platform::FileReplacement stateOut{platform::FileAccess::Shared};
    if (!line.saveStateFile.empty()) {
        const std::vector<char> saved = plugin.saveState();
        if (saved.empty()) {
            return HostStatus::failure(ExitCode::kStateRejected,
                                       "the plug-in returned no state to save");
        }
        if (!stateOut.create(line.saveStateFile)) {
            return HostStatus::failure(ExitCode::kFileError, "cannot create state file '" +
                                                                 line.saveStateFile +
                                                                 "': " + stateOut.error());
        }
        status = writeStateFile(stateOut.path(), line.saveStateFile, saved);
        if (!status.ok()) {
            return status;
        }
    }
    plugin.close();

    if (!outFile.commit()) {
        return HostStatus::failure(ExitCode::kFileError, "cannot move the finished render to '" +
                                                             outPath + "': " + outFile.error());
    }
    if (!line.saveStateFile.empty() && !stateOut.commit()) {
        return HostStatus::failure(ExitCode::kFileError, "cannot move the saved state to '" +
                                                             line.saveStateFile +
                                                             "': " + stateOut.error());
    }
    std::printf("%s\n", formatSummary(totals, source, outPath, format).c_str());
    return {};
}

} // namespace vantor::host
