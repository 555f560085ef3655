#!/usr/bin/env bash
# Staging again brings the new data and keeps whatever the user has made of the old.
set -euo pipefail

script=$(cd "$(dirname "$0")/../.." && pwd)/cmake/Stage.cmake
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

shipped=(resources/{Lumivex0.mes,Lumivex.pal,cfg.zkt} shaders/{-shaders.lst,oak.ash,"chêne clair.ash",slate.ash})

ship() {
    for name in "${shipped[@]}"; do echo "$1" >"source/$name"; done
    cmake -DSOURCE="$work/source" -DAPP="$work/app" -P "$script"
}

expect() {
    local found=nothing
    [[ ! -e app/$1 ]] || found=$(<"app/$1")
    [[ $found == "$2" ]] || { echo "FAILED: $1 holds $found, not $2" >&2 && exit 1; }
}

mkdir -p source/{resources,shaders}
ship first

own=(resources/{Lumivex.prf,Lumivex.pal} shaders/{-shaders.lst,oak.ash,new.ash})
for name in "${own[@]}"; do echo own >"app/$name"; done
rm app/shaders/slate.ash app/resources/cfg.zkt

for version in first second third; do
    ship $version
    for name in "${own[@]}"; do expect "$name" own; done
    expect shaders/slate.ash nothing
    for name in resources/{Lumivex0.mes,cfg.zkt} "shaders/chêne clair.ash"; do expect "$name" $version; done
done
