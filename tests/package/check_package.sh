#!/usr/bin/env bash
# Unpacks the Debian package built into OUT_DIR into a scratch root and uses
# what it holds there: the programs start and need only libraries of
# packages in Depends, their manual pages render and document every option
# (each synopsis its command's) and what the window offers, the desktop
# entry, icons at every size and AppStream metadata fit together and speak
# German too, the saved game's MIME type names files by their extension and
# by their first line (read by MIME_TYPE_OF, which asks Qt's MIME database),
# and the desktop's command for such a file opens it.
# Usage: check_package.sh OUT_DIR VERSION MIME_TYPE_OF
set -euo pipefail

out=$1
version=$2
mime_type_of=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "check_package: $*" >&2
  exit 1
}

shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || fail "expected one .deb in $out, found ${#debs[@]}"
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = ardovance ] || fail "wrong package name"
case "$(dpkg-deb -f "$deb" Version)" in
  "$version"-*) ;;
  *) fail "version $(dpkg-deb -f "$deb" Version) is not $version with a Debian revision" ;;
esac
depends=$(dpkg-deb -f "$deb" Depends)
grep -q libqt6widgets6 <<<"$depends" || fail "Depends lacks the Qt widgets: $depends"

root="$scratch/root"
dpkg -x "$deb" "$root"
share="$root/usr/share"
programs=(ardovance ardovance-cli ardovance-server)
for name in "${programs[@]}"; do
  [ -x "$root/usr/games/$name" ] || fail "no usr/games/$name in the package"
done
[ ! -e "$root/usr/bin" ] || fail "the package has usr/bin, which a game leaves to other programs"

# Every library a program names comes from a package it depends on. Whom
# each file belongs to is asked of dpkg once for all of them, under its own
# name, its real path and that path under /usr (merged /usr).
libraries="$scratch/libraries"
for name in "${programs[@]}"; do
  program="$root/usr/games/$name"
  if ldd "$program" | grep -q "not found"; then
    ldd "$program" >&2
    fail "the installed $name misses libraries"
  fi
  needed=$(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }')
  [ -n "$needed" ] || fail "$name names no libraries"
  ldd "$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' |
    while read -r soname path; do
      if grep -qxF "$soname" <<<"$needed"; then echo "$name $soname $path"; fi
    done
done >"$libraries"
candidates() {
  local real
  real=$(readlink -f "$1")
  printf '%s\n' "$1" "$real" "/usr${real#/usr}"
}
declare -A owner
while IFS= read -r line; do
  case "$line" in diversion*) continue ;; esac
  packages=${line%%: /*}
  owner["/${line#*: /}"]=${packages%%[:,]*}
done < <(while read -r _ _ path; do candidates "$path"; done <"$libraries" | sort -u |
  xargs -d '\n' dpkg-query -S 2>/dev/null || true)
# Package names in Depends, one a line, without versions or alternatives.
depended=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF { print $1 }')
while read -r name soname path; do
  found=
  for candidate in $(candidates "$path"); do
    found=${owner[$candidate]:-}
    [ -z "$found" ] || break
  done
  [ -n "$found" ] || fail "no package owns $path ($soname)"
  grep -qxF "$found" <<<"$depended" ||
    fail "$name needs $soname from $found, which is not in Depends: $depends"
done <"$libraries"

for name in "${programs[@]}"; do
  program="$root/usr/games/$name"
  # The unpacked program starts and reports the package's version.
  started=$(timeout 60 "$program" --version) || fail "the installed $name did not start"
  [ "$started" = "$name $version" ] || fail "$name --version printed '$started'"
done

# The manual pages render without a warning (groff -ww), and name every
# option the programs' own --help lists and every command of ardovance-cli.
render() {
  local page=$share/man/man6/$1.6.gz
  [ -s "$page" ] || fail "no manual page man6/$1.6.gz"
  gzip -t "$page" || fail "man6/$1.6.gz is not gzip"
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" >"$scratch/$1.txt" \
    2>"$scratch/man.err"
  if [ -s "$scratch/man.err" ]; then
    cat "$scratch/man.err" >&2
    fail "man warns about $1.6"
  fi
  grep -q "^NAME" "$scratch/$1.txt" || fail "$1.6 renders with no NAME section"
  # One line, with the words hyphenated at line ends joined again.
  tr '\n' ' ' <"$scratch/$1.txt" | LC_ALL=C sed 's/\xe2\x80\x90 *//g' >"$scratch/$1.flat"
}
# Long options in a --help text, one a line.
options_of() {
  grep -oE -- '--[a-z][a-z-]+' | sort -u
}
documents() {
  grep -qE -- "(^|[^a-z-])$2([^a-z-]|\$)" "$scratch/$1.flat" ||
    fail "the manual page of $1 does not mention $2"
}
render ardovance
render ardovance-cli
render ardovance-server
for option in $("$root/usr/games/ardovance-server" --help | options_of); do
  documents ardovance-server "$option"
done
for option in $("$root/usr/games/ardovance" --help | options_of); do
  documents ardovance "$option"
done
cli="$root/usr/games/ardovance-cli"
commands=$("$cli" --help | awk '/^Subcommands:/ { on = 1; next } on && !NF { exit } on { print $1 }')
[ -n "$commands" ] || fail "ardovance-cli --help lists no commands"
for option in $("$cli" --help | options_of); do
  documents ardovance-cli "$option"
done
for command in $commands; do
  # A command heads its own paragraph.
  grep -qE "^ +$command( |\$)" "$scratch/ardovance-cli.txt" ||
    fail "the manual page of ardovance-cli has no paragraph on $command"
  for option in $("$cli" "$command" --help | options_of); do
    documents ardovance-cli "$option"
  done
done

# The text of one section of a rendered page, up to the next heading.
section() {
  awk -v name="$2" '/^[^ ]/ { on = ($0 == name); next } on' "$scratch/$1.txt" |
    LC_ALL=C sed 's/\xe2\x80\x90 *//g'
}
# Whether TEXT names OPTION as a whole word.
names() {
  grep -qE -- "(^|[^a-z-])$2([^a-z-]|\$)" <<<"$1"
}
# Each synopsis shows every option its --help lists, the game options of the
# GAME OPTIONS section standing together as "game options" in it.
synopsis=$(section ardovance SYNOPSIS | tr '\n' ' ')
for option in $("$root/usr/games/ardovance" --help | options_of); do
  names "$synopsis" "$option" || fail "the synopsis of ardovance lacks $option"
done
game_options=$(section ardovance-cli "GAME OPTIONS" | grep -oE -- '^ {7}--[a-z][a-z-]+' | tr -d ' ')
[ -n "$game_options" ] || fail "the manual page of ardovance-cli lists no game options"
for command in $commands; do
  # The synopsis lines of the command, each with the lines it runs on to.
  shown=$(section ardovance-cli SYNOPSIS |
    awk -v command="$command" '$1 == "ardovance-cli" { on = ($2 == command) } on { printf "%s ", $0 }')
  [ -n "$shown" ] || fail "the synopsis of ardovance-cli has no line for $command"
  for option in $("$cli" "$command" --help | options_of); do
    [ "$option" != --help ] || continue
    if grep -qxF -- "$option" <<<"$game_options"; then
      grep -qF "game options" <<<"$shown" ||
        fail "the synopsis of ardovance-cli $command lacks its game options ($option)"
    else
      names "$shown" "$option" || fail "the synopsis of ardovance-cli $command lacks $option"
    fi
  done
done

# The window's page tells what the game offers beyond the board, and where
# it keeps what it remembers.
while read -r heading word; do
  grep -qwF -- "$word" <<<"$(section ardovance "$heading" | tr '\n' ' ')" ||
    fail "the section $heading of ardovance.6 does not mention $word"
done <<'EOF_SECTIONS'
DESCRIPTION Expert
DESCRIPTION Hint
DESCRIPTION Undo
DESCRIPTION Standings
DESCRIPTION Statistics
DESCRIPTION German
FILES record.sqlite
FILES record.json
ENVIRONMENT LANGUAGE
ENVIRONMENT LANG
EOF_SECTIONS

# The desktop entry opens a saved game and shows the icon; the icons of the
# program and of its saved games are in the theme.
desktop="$share/applications/ardovance.desktop"
[ -f "$desktop" ] || fail "no desktop entry in the package"
field() { awk -F= -v key="$1" '$1 == key { print substr($0, length(key) + 2) }' "$desktop"; }
[ "$(field Exec)" = "ardovance %f" ] || fail "the desktop entry's Exec is '$(field Exec)'"
type=application/x-ardovance-game
[ "$(field MimeType)" = "$type;" ] || fail "the desktop entry's MimeType is '$(field MimeType)'"
[ "$(field StartupNotify)" = true ] || fail "the desktop entry's StartupNotify is '$(field StartupNotify)'"
# A German desktop shows its own name, summary and search words.
for key in Name GenericName Comment Keywords; do
  [ -n "$(field "$key")" ] || fail "the desktop entry has no $key"
  [ -n "$(field "${key}[de]")" ] || fail "the desktop entry has no ${key}[de]"
done
for key in GenericName Comment Keywords; do
  [ "$(field "${key}[de]")" != "$(field "$key")" ] || fail "the desktop entry's ${key}[de] is the English one"
done
icon=$(field Icon)
[ -n "$icon" ] || fail "the desktop entry names no icon"
type_icon=${type/\//-}
# A PNG's width and height are big-endian words at bytes 16 and 20.
png_size() {
  local words
  words=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${words:0:8}))x$((16#${words:8:8}))"
}
for file in apps/$icon mimetypes/$type_icon; do
  [ -s "$share/icons/hicolor/scalable/$file.svg" ] || fail "no icon scalable/$file.svg in the package"
  for side in 16 22 32 48 64 128 256; do
    picture="$share/icons/hicolor/${side}x$side/$file.png"
    [ -s "$picture" ] || fail "no icon ${side}x$side/$file.png in the package"
    [ "$(head -c 4 "$picture" | od -An -c | tr -d ' ')" = "211PNG" ] ||
      fail "the icon ${side}x$side/$file.png is not a PNG"
    [ "$(png_size "$picture")" = "${side}x$side" ] ||
      fail "the icon ${side}x$side/$file.png is $(png_size "$picture")"
  done
done

# The MIME type: its file compiles into a database that names *.ard and the
# type's icon, and Qt's MIME database, as file managers use it, finds the
# type by the extension and by the first line alone.
xml="$share/mime/packages/ardovance.xml"
[ -f "$xml" ] || fail "no shared-mime-info file in the package"
mime="$scratch/mime-root/mime"
mkdir -p "$mime/packages"
cp "$xml" "$mime/packages/"
update-mime-database "$mime" >"$scratch/mime.log" 2>&1 || {
  cat "$scratch/mime.log" >&2
  fail "update-mime-database rejects ardovance.xml"
}
grep -qxF "50:$type:*.ard" "$mime/globs2" || fail "the MIME database has no *.ard for $type"
grep -qxF "$type:$type_icon" "$mime/icons" ||
  fail "the MIME type does not name the icon $type_icon"

files="$scratch/files"
mkdir -p "$files"
"$cli" new --seed 3 --save "$files/game.ard" >/dev/null || fail "ardovance-cli new failed"
cp "$files/game.ard" "$files/saved-game"
tr -d '\r' <"$files/game.ard" >"$files/unix-lines"
printf '221550\nnot a saved game\n' >"$files/notes"
printf '22155 is a number\n' >"$files/number"
mapfile -t found < <(XDG_DATA_HOME="$scratch/no-home" XDG_DATA_DIRS="$scratch/mime-root:/usr/share" \
  "$mime_type_of" "$files/game.ard" "$files/saved-game" "$files/unix-lines" "$files/notes" \
  "$files/number")
expected=("$type" "$type" "$type" text/plain text/plain)
names=(game.ard "a saved game without .ard" "one with bare line feeds" "a text starting 221550"
  "a text starting 22155 and a space")
for i in "${!expected[@]}"; do
  [ "${found[i]:-}" = "${expected[i]}" ] ||
    fail "${names[i]} is ${found[i]:-nothing}, not ${expected[i]}"
done

# What the desktop runs for a saved game, `ardovance %f`, opens it: drawn
# offscreen by the installed window, loaded without a message.
exec_line=$(field Exec)
"$root/usr/games/${exec_line%% *}" "$files/saved-game" --screenshot "$scratch/opened.png" \
  >"$scratch/opened.log" 2>&1 || {
  cat "$scratch/opened.log" >&2
  fail "the installed window did not open a saved game"
}
[ "$(head -c 4 "$scratch/opened.png" | od -An -c | tr -d ' ')" = "211PNG" ] ||
  fail "the installed window wrote no picture of the saved game"

# The AppStream metadata launches this desktop entry, provides both programs
# and the type, and every screenshot it shows is in the package at the size
# it gives.
metainfo="$share/metainfo/io.github.ardovance.Ardovance.metainfo.xml"
[ -f "$metainfo" ] || fail "no AppStream metadata in the package"
grep -qF '<launchable type="desktop-id">ardovance.desktop</launchable>' "$metainfo" ||
  fail "the metadata does not launch ardovance.desktop"
# appstreamcli finds no fault in metadata without a content rating; a
# software centre then shows the game as unrated.
for element in "<summary>" "<description>" '<content_rating type="oars-1.1"' "<releases>"; do
  grep -qF "$element" "$metainfo" || fail "the metadata has no $element"
done
# A German software centre shows the name, the summary and every paragraph
# and point of the description in German.
for element in name summary; do
  grep -qE "<$element xml:lang=\"de\">[^<]+</$element>" "$metainfo" ||
    fail "the metadata has no German $element"
done
description=$(awk '/<description>/ { on = 1 } on { print } /<\/description>/ { exit }' "$metainfo")
for element in p li; do
  english=$(grep -cE "<$element>" <<<"$description" || true)
  german=$(grep -cE "<$element xml:lang=\"de\">" <<<"$description" || true)
  [ "$english" -eq "$german" ] ||
    fail "the description has $english <$element> in English and $german in German"
done
grep -qF "Expert" <<<"$description" || fail "the metadata's description does not mention the Expert"
for provided in "<binary>ardovance</binary>" "<binary>ardovance-cli</binary>" \
  "<mediatype>$type</mediatype>"; do
  grep -qF "$provided" "$metainfo" || fail "the metadata does not provide $provided"
done
shots=0
while read -r width height url; do
  picture="$share/ardovance/screenshots/${url##*/}"
  [ -s "$picture" ] || fail "the screenshot ${url##*/} is not in the package"
  [ "$(png_size "$picture")" = "${width}x$height" ] ||
    fail "${url##*/} is $(png_size "$picture"), the metadata says ${width}x$height"
  shots=$((shots + 1))
done < <(sed -nE 's|.*<image type="source" width="([0-9]+)" height="([0-9]+)">([^<]+)</image>.*|\1 \2 \3|p' \
  "$metainfo")
[ "$shots" -gt 0 ] || fail "the metadata shows no screenshot"

echo "check_package: $(basename "$deb") unpacks; both programs start, their manual pages" \
  "render, the desktop entry, icons, MIME type and metadata fit together"
