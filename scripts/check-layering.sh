#!/usr/bin/env bash
# Checks that the parts under src/ include only what their layer allows:
#   - the parts are layered model, dsp, state, platform, dialogs, shield, update, editor,
#     diagnostics, instance, plugin, lv2 (as built by src/CMakeLists.txt); a part includes only itself and parts before it;
#   - model includes nothing of ours; dsp and state include only model and themselves; lv2 (the
#     LV2 adapter) builds on the format-neutral core: model, dsp, state and, of plugin, the
#     floating-point mode header its include root offers; instance (the format-neutral
#     instance the format adapters hold) includes no adapter's headers, plugin/ being above it;
#   - only platform itself includes platform/linux/..., platform/windows/... or
#     platform/shared/... headers (its private ones), the rest use the platform's interface
#     headers;
#   - only platform includes the operating system's and the system libraries' headers (POSIX,
#     Windows, X, cairo and pango, libcurl, OpenSSL): every system call lives behind its
#     interfaces, so that each system's form is one folder;
#   - every include of ours names its folder ("dsp/drive_processor.h"): a bare name would be
#     found next to the including file and bypass the include roots the build sets up.
#
# Usage: scripts/check-layering.sh [tree]   (default: this repository). Exit status 1 on a
# violation, with one line per offending include.
set -euo pipefail
root=${1:-"$(dirname "$0")/.."}
exec python3 - "$root" <<'PY'
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1]).resolve()
src = root / "src"
order = ["model", "dsp", "state", "platform", "dialogs", "shield", "update", "editor",
         "diagnostics", "instance", "plugin", "lv2"]
rank = {part: i for i, part in enumerate(order)}
# Parts with a narrower allowance than "everything before me".
allowed = {
    "model": {"model"},
    "dsp": {"model", "dsp"},
    "state": {"model", "state"},
    "lv2": {"model", "dsp", "state", "plugin", "lv2"},
}
platform_internals = ("platform/linux/", "platform/windows/", "platform/shared/")
system_headers = ("unistd.h", "fcntl.h", "dlfcn.h", "pthread.h", "signal.h", "spawn.h", "poll.h",
                  "dirent.h", "termios.h", "sys/", "windows.h", "winsock2.h", "shlobj.h",
                  "shellapi.h", "io.h", "X11/", "xcb/", "cairo", "pango", "glib", "curl/",
                  "openssl/")
include_line = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


if not src.is_dir():
    print(f"check-layering: no src/ folder under {root}", file=sys.stderr)
    sys.exit(2)

violations = []
files = 0
includes = 0
for path in sorted(src.rglob("*")):
    if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
        continue
    rel = path.relative_to(src).as_posix()
    part = rel.split("/", 1)[0]
    if part not in rank:
        violations.append(f"src/{rel}: part '{part}' is not in the layer order {order}")
        continue
    files += 1
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        match = include_line.match(line)
        if match is None:
            continue
        quote, header = match.groups()
        target = header.split("/", 1)[0]
        where = f"src/{rel}:{number}: #include {quote}{header}{'>' if quote == '<' else quote}"
        if quote == "<" and header.startswith(system_headers) and part != "platform":
            violations.append(f"{where}: only platform includes operating-system headers; "
                              "use the platform's interfaces")
            continue
        if "/" not in header:
            if quote == '"' and (path.parent / header).exists():
                includes += 1
                violations.append(f"{where}: name the folder ({part}/{header})")
            continue
        if target not in rank:
            continue  # a standard or third-party header
        includes += 1
        if part in allowed and target not in allowed[part]:
            permitted = " and ".join(sorted(allowed[part]))
            violations.append(f"{where}: {part} may include only {permitted}")
        elif rank[target] > rank[part]:
            violations.append(f"{where}: {part} is below {target} and must not include it")
        elif header.startswith(platform_internals) and part != "platform":
            violations.append(f"{where}: only platform includes its implementation headers; "
                              "use the platform's interface headers")

print(f"check-layering: {files} files and {includes} includes of ours under {src} checked")
print("  order (lowest first): " + " < ".join(order))
print("  model includes nothing of ours; dsp and state include only model and themselves;")
print("  only platform includes platform/linux/, platform/windows/ and platform/shared/,")
print("  and the operating system's and system libraries' headers;")
if violations:
    print(f"check-layering: {len(violations)} violation(s):", file=sys.stderr)
    for violation in violations:
        print(f"  {violation}", file=sys.stderr)
    sys.exit(1)
print("check-layering: no violations")
PY
