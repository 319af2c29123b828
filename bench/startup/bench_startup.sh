#!/usr/bin/env bash
# Start-up benchmark: bench_startup.sh BUILD_DIR [ROUNDS]
#
# Starts the built game and a bare Qt floor program (grax-floor) in turn in
# a private Xvfb, ROUNDS times each (default 20), interleaved so that drift in
# the machine's speed hits both alike, and prints medians and their ratios:
#   - start to the menu window mapped, and to its first frame;
#   - a click on «новая игра» (the floor: anywhere) to the game window mapped,
#     and to its first frame;
#   - peak resident memory (VmHWM) once the game window is up.
# Beside them, for reference only, the same figures for the floor with one
# line of text in its menu window (grax-floor CHILDREN --text): the bare floor
# never initialises fonts at all, which any program that shows text pays for.
# The floor shows a frameless window of the menu's size and, on a click, one
# of the game screen's size with as many plain child widgets as the game
# window has (counted by grax-count-widgets).
#
# How a first frame is seen without hooks in the program: grax-startup-watch
# watches the root window for the MapNotify of a window of the expected size,
# asks the server (DAMAGE) to report drawing into it, and on each report copies
# the window's pixels; Xvfb runs with a black root (-br) and a Qt window has
# no background of its own, so the first report after which the window shows
# a pixel that is not black is the program's first frame. The click is a real
# pointer event through XTEST. Set GRAX_WATCH_DEBUG=1 to see each check.
# Prints figures only; asserts nothing about time.
set -euo pipefail
build=${1:-build}
rounds=${2:-20}
dir=$build/bench/startup
watch=$dir/grax-startup-watch
menu=324x275
game=772x456
click=284,40 # the middle of «новая игра»

if [ ! -x "$watch" ]; then
  echo "start-up: not run (grax-startup-watch was not built: it needs libx11-dev, libxext-dev, libxtst-dev, libxdamage-dev)"
  exit 0
fi
if ! command -v Xvfb >/dev/null; then
  echo "start-up: not run (Xvfb is not installed)"
  exit 0
fi

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

children=$(QT_QPA_PLATFORM=offscreen "$dir/grax-count-widgets" 2>/dev/null)

# A free display number, chosen by the server.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -br -nolisten tcp 3>"$tmp/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "start-up: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$tmp/display")
export QT_QPA_PLATFORM=xcb
# The game must not touch the player's save; both get the same scratch folders.
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

measure() { # name program [args...]
  local name=$1
  shift
  local line
  if line=$("$watch" "$menu" "$click" "$game" -- "$@" 2>"$tmp/$name.err"); then
    echo "$line" >>"$tmp/$name"
  else
    echo "start-up: a run of the $name failed: $(tail -n1 "$tmp/$name.err")" >&2
  fi
}

# One unmeasured start of each fills the disk and font caches.
"$watch" "$menu" "$click" "$game" -- "$dir/grax-floor" "$children" --text >/dev/null 2>&1 || true
"$watch" "$menu" "$click" "$game" -- "$build/grax" >/dev/null 2>&1 || true
"$watch" "$menu" "$click" "$game" -- "$dir/grax-floor" "$children" >/dev/null 2>&1 || true
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    measure game "$build/grax"
    measure floor "$dir/grax-floor" "$children"
    measure text "$dir/grax-floor" "$children" --text
  else
    measure text "$dir/grax-floor" "$children" --text
    measure floor "$dir/grax-floor" "$children"
    measure game "$build/grax"
  fi
done
[ -s "$tmp/game" ] && [ -s "$tmp/floor" ] || { echo "start-up: no successful runs" >&2; exit 1; }

median() { # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "start-up under Xvfb: $(wc -l <"$tmp/game") game and $(wc -l <"$tmp/floor") floor runs, interleaved; medians"
echo "(floor: bare Qt frameless windows, the second with $children plain children as the game window has)"
echo "(for reference, not the floor: the same with one line of text in the menu window, which loads fonts)"
printf '  %-34s %9s %9s %7s  %-8s %9s %7s\n' "" game floor ratio target "+text" ratio
row() { # label column target [scale]
  local g f x
  g=$(median "$tmp/game" "$2")
  f=$(median "$tmp/floor" "$2")
  x=$( [ -s "$tmp/text" ] && median "$tmp/text" "$2" || echo 0)
  awk -v label="$1" -v g="$g" -v f="$f" -v x="$x" -v t="$3" -v s="${4:-1}" 'BEGIN {
    printf "  %-34s %9.1f %9.1f %7.2f  %-8s %9.1f %7.2f\n", label, g / s, f / s, (f > 0 ? g / f : 0), t,
      x / s, (x > 0 ? g / x : 0) }'
}
row "start to menu mapped (ms)" 1 ""
row "start to menu first frame (ms)" 2 "<= 1.15"
row "click to game window mapped (ms)" 3 ""
row "click to game first frame (ms)" 4 "<= 1.30"
row "peak resident memory (MiB)" 5 "<= 1.15" 1024
