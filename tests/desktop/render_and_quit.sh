#!/usr/bin/env bash
# The main road, in a real window with real keys: open a scene, render it, dismiss the picture, quit.
#
#     xvfb-run -a -s "-screen 0 1280x800x24" tests/desktop/render_and_quit.sh build/app
#
# Each step waits until the screen or the disk shows that the one before is done. A failure leaves the last screenshot
# and the rendered picture behind; after a deliberate change, that picture is the new yard.png.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
staged=$1
patience_seconds=90
sky='#96B9E6'   # The scene's background.
strip='#C8C8C8' # The render window's status strip.

work=$(mktemp -d)
program=
trap '[[ -z $program ]] || kill "$program" 2>/dev/null || true' EXIT

# A failure keeps only its pictures, beside the work folder: the last screen, the rendered picture and the difference.
fail() {
    local kept=$work.pictures
    mkdir -p "$kept"
    import -window root "$kept/screen.png" || true
    cp "${picture:-}" "$work/difference.png" "$kept/" 2>/dev/null || true
    rm -rf "$work"
    echo "FAILED: $1; see $kept" >&2
    exit 1
}

running() { kill -0 "$program" 2>/dev/null; }
ended() { ! running; }

await() {
    local what=$1 deadline=$((SECONDS + patience_seconds))
    shift
    until "$@"; do
        running || "$@" || fail "the program ended before $what"
        ((SECONDS < deadline)) || fail "gave up waiting until $what"
        sleep 0.05
    done
}

# Whether the screen has more of a colour than the edges of letters and icons could account for. It is an error, and
# not a "no", when the screen cannot be read.
screen_shows() {
    local pixels
    pixels=$(import -window root ppm:- | convert - -fill black +opaque "$1" -fill white -opaque "$1" \
        -precision 10 -format '%[fx:round(mean * w * h)]' info:) || fail "the screen cannot be read"
    ((pixels > 3000))
}

render_window_is_gone() { ! screen_shows "$strip"; }
picture_is_complete() { convert -regard-warnings "$picture" null: 2>/dev/null; }

# A copy, since the program writes its preferences beside itself; and without those of whoever ran the staged one.
mkdir "$work/app" "$work/scènes à voir"
cp -r "$staged"/{lumivex,resources} "$work/app"
[[ ! -d $staged/shaders ]] || cp -r "$staged/shaders" "$work/app"
rm -f "$work"/app/resources/*.prf
cp "$here"/yard.{db,opt} "$work/scènes à voir"
picture="$work/scènes à voir/yard.tga"

cd "$work"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 app/lumivex "scènes à voir/yard.opt" &
program=$!
await "the preview is shaded" screen_shows "$sky"

# Without a window manager, the keys go to the window under the pointer.
xdotool mousemove 1200 700 key ctrl+r
await "the render window is up" screen_shows "$strip"
await "the picture is written" picture_is_complete

# Compilers round differently, which may move a few samples across an edge.
differing=$(convert "$picture" -auto-orient ppm:- | compare -metric AE -fuzz 1% - "$here/yard.png" difference.png 2>&1) ||
    true
[[ $differing =~ ^[0-9]+$ ]] && ((differing <= 30)) || fail "pixels that differ from the reference: $differing"

xdotool key Escape
await "the render window is gone" render_window_is_gone

xdotool key ctrl+q
await "the program has ended" ended
status=0
wait "$program" || status=$?
program=
((status == 0)) || fail "exit status $status"
rm -rf "$work"
