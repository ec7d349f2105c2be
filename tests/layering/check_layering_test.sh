#!/usr/bin/env bash
# Runs the layering check on small trees of its own: a clean one must pass, and each tree with
# one bad include must fail with a line naming that file and include.
set -uo pipefail
checker=${1:?usage: check_layering_test.sh <check-layering.sh>}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree with one file per part, each including only what it may.
make_tree() {
    local tree=$1
    mkdir -p "$tree/src"/{model,dsp,state,platform/linux,platform/windows,shield,update,editor}
    mkdir -p "$tree/src"/{diagnostics,plugin}
    echo '#include <cmath>' >"$tree/src/model/ids.h"
    printf '#include "model/ids.h"\n#include "dsp/unit.h"\n' >"$tree/src/dsp/unit.h"
    echo '#include "model/ids.h"' >"$tree/src/state/table.h"
    echo '#include "platform/linux/impl.h"' >"$tree/src/platform/linux/file_io.cpp"
    echo '' >"$tree/src/platform/linux/impl.h"
    echo '#include "platform/file_io.h"' >"$tree/src/shield/guard.cpp"
    echo '#include "dsp/unit.h"' >"$tree/src/editor/panel.cpp"
    echo '#include "editor/theme.h"' >"$tree/src/diagnostics/box.cpp"
    echo '#include "diagnostics/box.h"' >"$tree/src/plugin/instance.cpp"
}

expect() {
    local name=$1 status=$2 pattern=$3 tree=$4
    local output
    output=$("$checker" "$tree" 2>&1)
    local actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -qF -- "$pattern" <<<"$output"; then
        echo "FAIL $name: exit $actual (wanted $status), output lacks '$pattern':"
        sed 's/^/    /' <<<"$output"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

make_tree "$scratch/clean"
expect "a clean tree passes" 0 "no violations" "$scratch/clean"

# name | file under src/ | line appended | expected fragment of the report
cases=(
    'model includes dsp|model/ids.h|#include "dsp/unit.h"|src/model/ids.h:2: #include "dsp/unit.h": model may include only model'
    'dsp includes state|dsp/unit.h|#include "state/table.h"|src/dsp/unit.h:3: #include "state/table.h": dsp may include only dsp and model'
    'state includes dsp|state/table.h|#include <dsp/unit.h>|src/state/table.h:2: #include <dsp/unit.h>: state may include only model and state'
    'shield includes plugin|shield/guard.cpp|#include "plugin/instance.h"|shield is below plugin'
    'editor library source includes plugin|editor/panel.cpp|#include "plugin/instance.h"|src/editor/panel.cpp:2'
    'platform includes editor|platform/linux/file_io.cpp|#include "editor/panel.h"|platform is below editor'
    'update includes a linux header|update/check.cpp|#include "platform/linux/impl.h"|only platform includes its implementation headers'
    'plugin includes a windows header|plugin/instance.cpp|#include "platform/windows/impl.h"|src/plugin/instance.cpp:2'
    'editor includes a shared platform header|editor/panel.cpp|#include "platform/shared/steps.h"|only platform includes its implementation headers'
    'update calls the system itself|update/download.cpp|#include <unistd.h>|src/update/download.cpp:1: #include <unistd.h>: only platform includes operating-system headers'
    'the editor draws with cairo itself|editor/panel.cpp|#include <cairo/cairo.h>|only platform includes operating-system headers'
    'a bare include of a neighbour|dsp/stage.cpp|#include "unit.h"|name the folder (dsp/unit.h)'
    'a folder outside the layers|vendor/lib.h|#include "model/ids.h"|part '"'"'vendor'"'"' is not in the layer order'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name file line pattern <<<"$entry"
    tree="$scratch/${name// /_}"
    make_tree "$tree"
    mkdir -p "$(dirname "$tree/src/$file")"
    echo "$line" >>"$tree/src/$file"
    expect "$name" 1 "$pattern" "$tree"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
