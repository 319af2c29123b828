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
# The manual page, section 6 (games), in English and in Russian, each
# compressed as Debian wants it: gzip (magic 1f8b, deflate 08) with no file
# name or time stamp (flags 00, time 0) at the best compression (extra
# flags 02). The English has no Cyrillic; the Russian is Russian, in UTF-8.
for page in man6 ru/man6; do
  man=$share/man/$page/grax.6.gz
  if [ ! -s "$man" ]; then
    fail "missing or empty: share/man/$page/grax.6.gz"
    continue
  fi
  [ "$(od -An -tx1 -N9 "$man" | tr -d ' \n')" = 1f8b08000000000002 ] ||
    fail "$page/grax.6.gz is not gzip -9n"
  gzip -dc "$man" | grep -q '^\.TH GRAX 6 ' || fail "$page/grax.6.gz is not a section 6 page for grax"
  if [ "$page" = man6 ]; then
    ! gzip -dc "$man" | grep -q "$cyrillic" || fail "man6/grax.6.gz has Cyrillic in it"
  else
    gzip -dc "$man" | grep -q '^\.SH ОПИСАНИЕ$' || fail "$page/grax.6.gz has no Russian description"
    gzip -dc "$man" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1 || fail "$page/grax.6.gz is not UTF-8"
  fi
done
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
  # English is the default; a Russian desktop shows the Russian under [ru].
  [ "$(key Name)" = Grax ] || fail "Name is not Grax"
  [ "$(key 'Name\[ru\]')" = "Гракс" ] || fail "Name[ru] is not Гракс"
  for k in Name GenericName Comment Keywords; do
    [ -n "$(key "$k")" ] || fail "$k is missing"
    ! key "$k" | grep -q "$cyrillic" || fail "$k is not English"
    key "$k\[ru\]" | grep -q "$cyrillic" || fail "$k[ru] is not Russian"
  done
fi
if [ -s "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $id.metainfo.xml"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
  grep -q '<screenshot' "$metainfo" || fail "metainfo has no screenshot"
  # Every text in English, the default, and once more under xml:lang="ru".
  for tag in name summary p caption; do
    english=$(grep -c "<$tag>" "$metainfo" || true)
    russian=$(grep -c "<$tag xml:lang=\"ru\">" "$metainfo" || true)
    [ "$english" -gt 0 ] && [ "$english" = "$russian" ] ||
      fail "metainfo has $english English and $russian Russian <$tag>"
  done
  ! awk '/xml:lang="ru"/ { ru = 1 } !ru { print } ru && /<\// { ru = 0 }' "$metainfo" | grep -q "$cyrillic" || fail "metainfo has Russian outside xml:lang=\"ru\""
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install tree under $prefix is complete and valid"
