#!/usr/bin/env bash
# render_still's status tells a script whether the picture was written, and whether the scene reported a fault.
#
#     tests/tools/render_still_status.sh build/tools/render_still build/app
set -euo pipefail

render_still=$1
staged=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app"
cp -r "$staged/resources" "$staged/shaders" "$work/app/"
cd "$work"

fail() {
    echo "FAILED: $1" >&2
    exit 1
}

# One wall of the pavilion's brick.
cat >wall.db <<'END'
1
#"Brick walls"
##-S "redbrick.ash"
m  "redbrick0.tga" K  -2000 0 -2000  0 0 -1  1 0 0  0 -1 0  0 135 135 0  0 0  X 0 Y 0  C 196 190 178 Y 0 0 0 N N  N N P N  136 146 150  0 0 0  0 0 0  0 0 0  12
  e  172 146 126  0 0 0  0 0 0  0 0 0  12 1  0 0 0  0
3
0 0 0
100 0 0
0 100 0
0
1
p 0 3 0 1 2
0
END
printf -- '-dbfile "wall.db"\n-resolution 32 24\n' >wall.opt

render() {
    rm -f wall.tga
    status=0
    "$render_still" app wall.opt wall.tga 2>errors.txt || status=$?
}

render
[[ $status == 0 && -s wall.tga && ! -s errors.txt ]] || fail "a sound scene gave status $status: $(<errors.txt)"

# The list of the second node's inputs.
line=$(grep -n -m 1 '^   1 1$' app/shaders/redbrick.ash | cut -d: -f1)
sed -i "${line}s/.*/   1 x/" app/shaders/redbrick.ash
render
[[ $status == 2 && -s wall.tga ]] || fail "a damaged shader gave status $status"
grep -q "'redbrick.ash' of the library is damaged at line $line" errors.txt || fail "the shader's fault: $(<errors.txt)"

printf '1\n#"Brick walls"\nq\n' >wall.db
render
[[ $status == 1 && ! -e wall.tga ]] || fail "a damaged scene gave status $status"
grep -q "'wall.db'" errors.txt || fail "the scene's fault: $(<errors.txt)"
# A drawing takes the program's importer: nothing is rendered in its place.
printf -- '-dbfile "plan.dxf"\n-resolution 32 24\n' >wall.opt
printf '0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n' >plan.dxf
render
[[ $status == 1 && ! -e wall.tga ]] || fail "a scene that names a drawing gave status $status"
grep -q "'plan.dxf'" errors.txt || fail "the drawing's name: $(<errors.txt)"
echo passed
