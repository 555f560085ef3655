#!/usr/bin/env bash
# The check of the layers fails on an include that reaches up or into Qt, however it is spelt, and passes the rest:
# as text in any file, and as the compiler read it in a build. Takes the C++ compiler.
set -euo pipefail

compiler=$1
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{tools,src/scene/stage,src/toolkit,src/shell,src/platform,src/render/offline,build}
cp "$source/tools/check_layers.py" "$work/tools/"
cp "$source/src/CMakeLists.txt" "$work/src/"
touch "$work"/src/{scene,toolkit,shell,platform}/b.h "$work/src/render/offline/offline.h"
check() { python3 "$work/tools/check_layers.py" "$@"; }

# A line of a file, and whether the check is to pass with it.
cases=(
    'src/scene/a.cpp|#include "scene/b.h"|passes'
    'src/scene/a.cpp|#include <vector>|passes'
    'src/scene/stage/a.cpp|#include "../b.h"|passes'
    'src/toolkit/a.cpp|#include "scene/b.h"|passes'
    'tools/render_still.cpp|#include "render/offline/offline.h"|passes'
    'src/scene/a.cpp|#include "toolkit/b.h"|fails'
    'src/scene/a.cpp|#include <toolkit/b.h>|fails'
    'src/scene/a.cpp|#include "toolkit/missing.h"|fails'
    'src/scene/a.cpp|#  include  "shell/b.h"|fails'
    'src/scene/a.cpp|  #include "platform/b.h"|fails'
    'src/scene/stage/a.cpp|#include "../../toolkit/b.h"|fails'
    'src/scene/stage/a.cpp|#include "scene/../toolkit/b.h"|fails'
    'src/scene/a.cpp|#include <QWidget>|fails'
    'src/toolkit/a.cpp|#include "QtCore"|fails'
    'tools/render_still.cpp|#include <platform/b.h>|fails'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    echo "$line" >"$work/$file"
    found=passes
    check >/dev/null 2>&1 || found=fails
    rm "$work/$file"
    [[ $found == "$expected" ]] || { echo "FAILED: the check $found with '$line' in $file" >&2 && exit 1; }
done

# A spelling that no reading of the text follows: the compiler's own list of headers still shows it, and the check
# names the header that includes it.
printf '#define LIFT "toolkit/b.h"\n#include LIFT\n' >"$work/src/scene/stage/lift.h"
echo '#include "scene/stage/lift.h"' >"$work/src/scene/a.cpp"
cat >"$work/build/build.ninja" <<EOF
rule cxx
  command = $compiler -I$work/src -MD -MF \$out.d -c \$in -o \$out
  depfile = \$out.d
  deps = gcc
build a.o: cxx $work/src/scene/a.cpp
EOF
printf '[{"directory": "%s", "command": "%s -I%s -MD -MF a.o.d -c %s -o a.o", "file": "%s"}]\n' "$work/build" \
    "$compiler" "$work/src" "$work/src/scene/a.cpp" "$work/src/scene/a.cpp" >"$work/build/compile_commands.json"
ninja -C "$work/build" >/dev/null
check >/dev/null || { echo "FAILED: the text of the macro's include was taken for a fault" >&2 && exit 1; }
if report=$(check "$work/build" 2>&1); then
    echo "FAILED: the check of the build passes an include of the toolkit in scene" >&2 && exit 1
fi
[[ $report == *"src/scene/stage/lift.h: includes src/toolkit/b.h"* ]] ||
    { echo "FAILED: the check does not name the header that includes the toolkit: $report" >&2 && exit 1; }
