#!/usr/bin/env bash
# Fails when a folder of src/ includes one that comes after it, or when Qt is included outside the platform layer.
set -euo pipefail
cd "$(dirname "$0")/../src"

read -ra layers < <(sed -n 's/^set(LUMIVEX_LAYERS \(platform.*\))$/\1/p' CMakeLists.txt)
status=0
for index in "${!layers[@]}"; do
    for later in "${layers[@]:index+1}"; do
        grep -rn "#include \"$later/" "${layers[index]}" && status=1
    done
done
grep -rn '#include <Q' "${layers[@]:1}" && status=1

[ $status -eq 0 ] || echo "These includes break the order of the layers." >&2
exit $status
