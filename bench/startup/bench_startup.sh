#!/usr/bin/env bash
# Start-up benchmark: bench_startup.sh BUILD_DIR [ROUNDS]
# (built and run by `make bench-startup`)
#
# Starts the built game and its floor program (grax-floor) in turn in a
# private Xvfb, ROUNDS times each (default 20), interleaved so that drift in
# the machine's speed hits both alike, and prints medians and their ratios:
#   - start to the menu window mapped, and to its first frame;
#   - a click on «новая игра» (the floor: its first button) to the game window
#     mapped, and to its first frame;
#   - peak resident memory (VmHWM) once the game window is up.
# The floor is plain Qt showing the same kinds of widgets as the menu and the
# game window (see floor.cpp), so each ratio is what the game costs over what
# Qt itself costs for the same kind of screen.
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

if [ ! -x "$watch" ] || [ ! -x "$dir/grax-floor" ]; then
  echo "start-up: not built; configure with -DGRAX_BENCH_STARTUP=ON, or run make bench-startup" >&2
  exit 1
fi
command -v Xvfb >/dev/null || { echo "start-up: Xvfb is not installed" >&2; exit 1; }

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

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
# The game in Russian, as the floor program draws it, whatever the machine's
# locale.
export XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime LANGUAGE=ru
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
"$watch" "$menu" "$click" "$game" -- "$dir/grax-floor" >/dev/null 2>&1 || true
"$watch" "$menu" "$click" "$game" -- "$build/grax" >/dev/null 2>&1 || true
for round in $(seq "$rounds"); do
  if [ $((round % 2)) -eq 1 ]; then
    measure game "$build/grax"
    measure floor "$dir/grax-floor"
  else
    measure floor "$dir/grax-floor"
    measure game "$build/grax"
  fi
done
[ -s "$tmp/game" ] && [ -s "$tmp/floor" ] || { echo "start-up: no successful runs" >&2; exit 1; }

median() { # file column
  cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "start-up under Xvfb: $(wc -l <"$tmp/game") game and $(wc -l <"$tmp/floor") floor runs, interleaved; medians"
echo "(floor: plain Qt windows with the same kinds of widgets as the menu and the game window)"
printf '  %-34s %9s %9s %7s  %s\n' "" game floor ratio goal
row() { # label column goal [scale]
  local g f
  g=$(median "$tmp/game" "$2")
  f=$(median "$tmp/floor" "$2")
  awk -v label="$1" -v g="$g" -v f="$f" -v t="$3" -v s="${4:-1}" 'BEGIN {
    printf "  %-34s %9.1f %9.1f %7.2f  %s\n", label, g / s, f / s, (f > 0 ? g / f : 0), t }'
}
row "start to menu mapped (ms)" 1 ""
row "start to menu first frame (ms)" 2 "<= 1.10"
row "click to game window mapped (ms)" 3 ""
row "click to game first frame (ms)" 4 "<= 1.10"
row "peak resident memory (MiB)" 5 "<= 1.15" 1024
