#!/usr/bin/env bash
# Fails when a folder of src/ includes one that comes after it, when Qt is included outside the platform layer, or when
# the renderer's own program includes anything above the engine.
set -euo pipefail
cd "$(dirname "$0")/../src"

read -ra layers < <(sed -n 's/^set(LUMIVEX_LAYERS \(system.*\))$/\1/p' CMakeLists.txt)
[ ${#layers[@]} -gt 0 ] || { echo "No LUMIVEX_LAYERS in src/CMakeLists.txt." >&2; exit 1; }
# An include in any spelling the compiler takes: quotes or angle brackets, and spaces around the '#'.
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]'
status=0
for index in "${!layers[@]}"; do
    for later in "${layers[@]:index+1}"; do
        grep -rnE "$include$later/" "${layers[index]}" && status=1
    done
done
for layer in "${layers[@]}"; do
    [ "$layer" = platform ] || ! grep -rnE "${include}Q" "$layer" || status=1
done
# The engine is everything below the desktop; render_still is built of it alone.
for layer in "${layers[@]:$(printf '%s\n' "${layers[@]}" | grep -nx platform | cut -d: -f1)-1}"; do
    grep -nE "$include($layer/|Q)" ../tools/render_still.cpp && status=1
done

[ $status -eq 0 ] || echo "These includes break the order of the layers." >&2
exit $status
