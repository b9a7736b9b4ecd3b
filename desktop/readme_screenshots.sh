#!/usr/bin/env bash
# The README's pictures of tuvo and setup: each program run on the virtual screen against
# the sample disc, its first dialog snapshotted, then closed.
# usage: readme_screenshots.sh BIN_DIR SOURCE_DIR OUT_DIR
set -euo pipefail
bin=$1 source=$2 out=$3
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/c" "$work/disc" "$work/run"
chmod 700 "$work/run"
cp "$bin/setup" "$work/disc/SETUP.EXE"
cp "$source/demo/disc/Setup.inf" "$work/disc/"
cat >"$work/root/w16.ini" <<INI
[Drives]
C=$work/root/c
D=$work/disc
Z=/
[Drive D]
Type=cdrom
Label=PHOTOS
INI
snap() {
  local name=$1 window=$2
  shift 2
  printf '%s\n' "window $window" "snapshot \"$out/$name.png\"" "sysmenu 61536" >"$work/$name.txt"
  env -u DISPLAY -u WAYLAND_DISPLAY W16_ROOT="$work/root" W16_UI=headless W16_SCRIPT="$work/$name.txt" \
    XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" "$@"
  test -s "$out/$name.png"
}
snap tuvo 102 "$bin/tuvo"
snap setup '"Photo Viewer Setup"' "$work/disc/SETUP.EXE"
