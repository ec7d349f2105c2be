#include "usage_text.h"

#include "audio_codec.h"
#include "command_line.h"
#include "plugin_locator.h"

namespace vantor::host {

namespace {

// Where the editor command's window appears.
#ifdef _WIN32
constexpr const char* kWindowPlace = "on the desktop";
#else
constexpr const char* kWindowPlace = "on the X display named by DISPLAY";
#endif

} // namespace

std::string usageText() {
    std::string text =
        R"(vantor-host: renders, inspects and auditions a VST 2.x plug-in from the command line.

Usage:
  vantor-host info     [--plugin PATH] [--state FILE] [--program P] [--param N=V ...]
  vantor-host programs [--plugin PATH]
  vantor-host render   [IN] OUT [options]
  vantor-host editor   [--plugin PATH] [--state FILE] [--program P] [--param N=V ...]
                       [--feed demo|FILE] [--screenshot OUT.png [--after MS]]

Commands:
  info       name, vendor, version, unique id, flags, channels, latency, every parameter
             (id, name, display text, label, value) and every program name; --state,
             --program and --param are applied first, so their effect shows
  programs   the program list (index and name; * marks the current program)
  render     streams IN through the plug-in into OUT. IN may be )" +
        std::string(kReadableFormats) + R"(,
             mono or stereo; a mono file feeds both plug-in inputs and receives the mean of
             its two outputs. OUT is )" +
        (kWritesFlac ? "WAV or FLAC" : "WAV") + R"(, chosen by its extension, at IN's sample
             rate and channel layout. Without IN, a built-in demo (drums, bass line and
             chords, about 4.5 s of stereo) is rendered.
             OUT appears only when the render succeeds; an existing OUT is replaced at the
             end.
  editor     opens the plug-in's editor in a window of its own, embedded as a DAW embeds
             it, )" +
        kWindowPlace + R"( (idle calls every 25 ms, the
             window follows the editor's size requests). Closing the window or Ctrl-C ends it.
             --feed plays the demo or a file through the plug-in in a loop at real-time
             pace (nothing is heard), so meters and displays move; --screenshot writes
             what the window shows after --after milliseconds (default 500) and exits.

Options:
  --plugin PATH       the plug-in module to host (default: see below)
  --block N           block size in samples, 1 to 65536 (default 512)
  --program P         program index, or its exact name
  --param N=V         parameter id or name N to normalized value V (0..1); repeatable
  --state FILE        apply a state saved with --save-state (before --program and --param)
  --save-state FILE   write the plug-in's state after the render
  --tail SECONDS      silence rendered after the input, to hear tails out (default 0)
  --rate HZ           sample rate of the demo signal (default 44100)
  --encoding E        float, pcm24 or pcm16 (default: float for WAV, pcm24 for FLAC)
  --no-progress       no progress bar (it is drawn only when stderr is a terminal)
  --feed SOURCE       editor: 'demo' or an audio file to play through the plug-in
  --screenshot FILE   editor: write the window's pixels as PNG, then exit
  --after MS          editor: milliseconds before the screenshot (default 500)
  -h, --help          this text
  --version           the tool's version

Settings are applied in the order --state, --program, --param: each may override the one
before. Options may be written --name VALUE or --name=VALUE.

Without --plugin, the first of these that exists is hosted:
)";
    for (const std::string& candidate : pluginCandidates()) {
        text += "  " + candidate + "\n";
    }
    text += R"(($VANTOR_PLUGIN is consulted first when it is set.)

Exit codes:
    0  success
    1  the render failed while running (processing or writing), or the editor
       could not be shown (no display, no editor, the plug-in declined to open it)
    2  the command line is wrong
    3  a file is missing, unreadable, unwritable or of an unusable format
    4  the plug-in is missing, cannot be loaded or is not a VST 2.x plug-in
    5  unknown program or parameter, or a value outside 0..1
    6  the plug-in rejected the state, or keeps none
  130  interrupted (Ctrl-C); OUT is left as it was
)";
    return text;
}

} // namespace vantor::host
