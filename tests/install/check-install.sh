#!/usr/bin/env bash
# check-install.sh BUILD_DIR PREFIX: installs BUILD_DIR into PREFIX (emptied
# first) and checks what a desktop environment and a software centre read.
# Exits 77 (skipped) when the validators are not installed.
set -euo pipefail
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps.sh installs it)"; exit 77; }
done
# Byte-wise text matching: a Cyrillic letter is \xd0 or \xd1 and one more byte in UTF-8.
export LC_ALL=C
cyrillic=$'[\xd0\xd1][\x80-\xbf]'
build=$1
prefix=$2
id=org.quarmix.Grax
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml

# A game's place on Debian: /usr/games, not /usr/bin.
[ -x "$prefix/games/grax" ] || fail "games/grax is missing or not executable"
# The manual page, section 6 (games), compressed as Debian wants it: gzip
# (magic 1f8b, deflate 08) with no file name or time stamp (flags 00, time
# 0) at the best compression (extra flags 02).
man=$share/man/man6/grax.6.gz
if [ -s "$man" ]; then
  [ "$(od -An -tx1 -N9 "$man" | tr -d ' \n')" = 1f8b08000000000002 ] ||
    fail "man6/grax.6.gz is not gzip -9n"
  gzip -dc "$man" | grep -q '^\.TH GRAX 6 ' || fail "man6/grax.6.gz is not a section 6 page for grax"
else
  fail "missing or empty: share/man/man6/grax.6.gz"
fi
for f in "$desktop" "$metainfo" "$share/icons/hicolor/scalable/apps/$id.svg"; do
  [ -s "$f" ] || fail "missing or empty: ${f#$prefix/}"
done

# Each themed PNG is a real PNG of its folder's size: the size sits in the
# IHDR chunk, big-endian, at bytes 16..23.
for side in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${side}x${side}/apps/$id.png
  if [ ! -s "$png" ]; then
    fail "missing icon ${side}x${side}"
    continue
  fi
  magic=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
  [ "$magic" = 89504e470d0a1a0a ] || fail "${side}x${side} icon is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$w" = "$side" ] && [ "$h" = "$side" ] || fail "${side}x${side} icon is ${w}x${h}"
done

# Nothing else of the build (tests, benchmarks, tools) goes with the game.
extra=$(cd "$prefix" && find . -type f \( -path ./bin/\* -o -path ./games/\* -o -path ./lib\* \) ! -path ./games/grax)
[ -z "$extra" ] || fail "unexpected files installed: $extra"

if [ -s "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
  key() { sed -n "s/^$1=//p" "$desktop" | head -n1; }
  # By name: Debian's PATH holds /usr/games, where the game is checked above.
  [ "$(key Exec | cut -d' ' -f1)" = grax ] || fail "Exec does not start grax"
  [ "$(key Icon)" = "$id" ] || fail "Icon is not $id"
  grep -qx 'Categories=Game;.*' "$desktop" || fail "not in the Game category"
  # The menu shows the game under its Russian name.
  [ "$(key Name)" = "Гракс" ] || fail "Name is not Гракс"
  key Comment | grep -q "$cyrillic" || fail "Comment is not Russian"
fi
if [ -s "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
  grep -q '<screenshot' "$metainfo" || fail "metainfo has no screenshot"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install tree under $prefix is complete and valid"
