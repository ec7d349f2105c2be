// What the open editor costs the host's UI thread per effEditIdle: with nothing to do (input
// silent, mouse still, the repaint throttled) it should be next to nothing; a full repaint
// composes and sends a whole frame. And what a playing session costs, on the UI thread and in
// the X server, per second of a host's idle calls.

#include "audio_feed.h"
#include "demo_signal.h"
#include "hosted_plugin.h"
#include "module/editor_module.h"
#include "x11/virtual_display.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

using vantor::test::EditorModule;

constexpr int kHostWidth = 1200;
constexpr int kHostHeight = 740;

// A host top-level window on the private display, and the module's editor open in it.
struct OpenEditor {
    OpenEditor() : module(VANTOR_PLUGIN_MODULE) {
        connection = xcb_connect(nullptr, nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        parent = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, kHostWidth,
                          kHostHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                          nullptr);
        xcb_map_window(connection, parent);
        xcb_flush(connection);
        opened = module.ok() &&
                 module.dispatch(vst2::effEditOpen, 0, 0,
                                 reinterpret_cast<void*>(static_cast<uintptr_t>(parent))) == 1;
    }
    ~OpenEditor() {
        if (module.ok()) {
            module.dispatch(vst2::effEditClose);
        }
        xcb_destroy_window(connection, parent);
        xcb_disconnect(connection);
    }
    OpenEditor(const OpenEditor&) = delete;
    OpenEditor& operator=(const OpenEditor&) = delete;

    // Idle calls for a while at the host's rate, long enough for the throttle to stop repaints.
    void settle() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
        while (std::chrono::steady_clock::now() < end) {
            module.dispatch(vst2::effEditIdle);
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    }

    EditorModule module;
    xcb_connection_t* connection = nullptr;
    xcb_window_t parent = 0;
    bool opened = false;
};

bool displayReady(benchmark::State& state) {
    if (!vantor::test::virtualDisplay().running()) {
        state.SkipWithError(vantor::test::virtualDisplay().failure().c_str());
        return false;
    }
    return true;
}

void BM_IdleThrottled(benchmark::State& state) {
    if (!displayReady(state)) {
        return;
    }
    OpenEditor editor;
    if (!editor.opened) {
        state.SkipWithError("the editor did not open");
        return;
    }
    editor.settle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor.module.dispatch(vst2::effEditIdle));
    }
}
BENCHMARK(BM_IdleThrottled);

// A program change makes the editor repaint at its next idle call: the whole frame is composed
// from the static layer and sent to the window.
void BM_IdleWithFullRepaint(benchmark::State& state) {
    if (!displayReady(state)) {
        return;
    }
    OpenEditor editor;
    if (!editor.opened) {
        state.SkipWithError("the editor did not open");
        return;
    }
    editor.settle();
    int program = 0;
    for (auto _ : state) {
        program ^= 1;
        editor.module.dispatch(vst2::effSetProgram, 0, program);
        benchmark::DoNotOptimize(editor.module.dispatch(vst2::effEditIdle));
    }
    // The frames went out; let the server take them before the next run.
    std::free(xcb_get_input_focus_reply(editor.connection, xcb_get_input_focus(editor.connection),
                                        nullptr));
}
BENCHMARK(BM_IdleWithFullRepaint)->Unit(benchmark::kMillisecond);

// Milliseconds of CPU time (user and system) the process has used so far, from /proc/<pid>/stat;
// -1 when it cannot be read.
double processCpuMs(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(file, line)) {
        return -1;
    }
    // The command name in parentheses may hold spaces; the fields after it are plain. utime and
    // stime are the 14th and 15th fields, the 12th and 13th after the name.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n >= 14) {
            ticks += std::stod(field);
        }
    }
    return ticks * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// A session with audio playing, as a DAW runs it: the demo material through the plug-in at
// real-time pace on an audio thread, and the editor open with an idle call 30 times a second.
// Each iteration is one second of idle calls; the counters are the UI thread's CPU time spent
// inside them and the X server's CPU time, in milliseconds per second.
void BM_LiveFeedAt30Calls(benchmark::State& state) {
    if (!displayReady(state)) {
        return;
    }
    constexpr int kSampleRate = 44100;
    constexpr int kBlockSize = 256;
    constexpr int kCallsPerSecond = 30;
    const auto period = std::chrono::microseconds(1000000 / kCallsPerSecond);

    vantor::host::HostedPlugin plugin;
    if (const vantor::host::HostStatus loaded = plugin.load(VANTOR_PLUGIN_MODULE); !loaded.ok()) {
        state.SkipWithError(loaded.message().c_str());
        return;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t parent = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, parent, screen->root, 0, 0, kHostWidth,
                      kHostHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0,
                      nullptr);
    xcb_map_window(connection, parent);
    xcb_flush(connection);

    plugin.setSampleRate(static_cast<float>(kSampleRate));
    plugin.setBlockSize(kBlockSize);
    plugin.resume();
    if (!plugin.openEditor(parent)) {
        state.SkipWithError("the editor did not open");
    } else {
        vantor::host::AudioFeed feed;
        feed.start(plugin, vantor::host::generateDemoSignal(kSampleRate),
                   vantor::host::kDemoChannels, kSampleRate, kBlockSize);
        const pid_t server = vantor::test::virtualDisplay().serverPid();
        double uiMs = 0;
        double serverMs = 0;
        int seconds = 0;
        auto due = std::chrono::steady_clock::now();
        // The first second opens the surfaces and fills the caches; it is not counted.
        for (int call = 0; call < kCallsPerSecond; ++call) {
            plugin.idleEditor();
            due += period;
            std::this_thread::sleep_until(due);
        }
        for (auto _ : state) {
            const double serverBefore = processCpuMs(server);
            for (int call = 0; call < kCallsPerSecond; ++call) {
                const double before = threadCpuMs();
                plugin.idleEditor();
                uiMs += threadCpuMs() - before;
                due += period;
                std::this_thread::sleep_until(due);
            }
            serverMs += processCpuMs(server) - serverBefore;
            ++seconds;
        }
        feed.stop();
        plugin.closeEditor();
        state.counters["ui_ms_per_s"] = uiMs / seconds;
        state.counters["x_ms_per_s"] = serverMs / seconds;
    }
    plugin.close();
    xcb_destroy_window(connection, parent);
    xcb_disconnect(connection);
}
BENCHMARK(BM_LiveFeedAt30Calls)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
