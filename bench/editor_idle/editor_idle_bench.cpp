// What the open editor costs the host's UI thread per effEditIdle: with nothing to do (input
// silent, mouse still, the repaint throttled) it should be next to nothing; a full repaint
// composes and sends a whole frame.

#include "module/editor_module.h"
#include "x11/virtual_display.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <thread>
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

} // namespace

BENCHMARK_MAIN();
