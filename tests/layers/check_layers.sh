#!/usr/bin/env bash
# The check of the layers fails on an include that reaches up or into Qt, however it is spelt, and passes the rest.
set -euo pipefail

source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work"/{tools,src/scene,src/toolkit}
cp "$source/tools/check_layers.sh" "$work/tools/"
cp "$source/src/CMakeLists.txt" "$work/src/"

# A line of a file, and whether the check is to pass with it.
cases=(
    'src/scene/a.cpp|#include "scene/b.h"|passes'
    'src/scene/a.cpp|#include <vector>|passes'
    'src/toolkit/a.cpp|#include "scene/b.h"|passes'
    'tools/render_still.cpp|#include "render/offline/offline.h"|passes'
    'src/scene/a.cpp|#include "toolkit/b.h"|fails'
    'src/scene/a.cpp|#include <toolkit/b.h>|fails'
    'src/scene/a.cpp|#  include  "shell/b.h"|fails'
    'src/scene/a.cpp|  #include "platform/b.h"|fails'
    'src/scene/a.cpp|#include <QWidget>|fails'
    'src/toolkit/a.cpp|#include "QtCore"|fails'
    'tools/render_still.cpp|#include <platform/b.h>|fails'
)
for entry in "${cases[@]}"; do
    IFS='|' read -r file line expected <<<"$entry"
    echo "$line" >"$work/$file"
    found=passes
    "$work/tools/check_layers.sh" >/dev/null 2>&1 || found=fails
    rm "$work/$file"
    [[ $found == "$expected" ]] || { echo "FAILED: the check $found with '$line' in $file" >&2 && exit 1; }
done
