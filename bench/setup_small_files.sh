#!/usr/bin/env bash
# Many small files: an unattended setup (setup /S) installing 300 files of 10 KB from a
# distribution disk, against `cp -r` of the same files followed by `sync -f` of the
# destination, which is what setup promises: every file durable, none torn. Alternating
# runs in fresh processes, median of each; prints both and their ratio (the target is 2 or
# less).
set -euo pipefail
source "$(dirname "$0")/timing.bash"
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
runs=${RUNS:-7}
files=${FILES:-300}
work=$(mktemp -d "${TMPDIR:-/var/tmp}/setup-small.XXXXXX")
trap 'rm -rf "$work"' EXIT

root=$work/root
disc=$root/disc
mkdir -p "$root/c/WINDOWS/SYSTEM" "$disc"
printf '[Drives]\nC=%s/c\nD=%s\nZ=/\n[Drive D]\nType=cdrom\n' "$root" "$disc" > "$root/w16.ini"
{
  printf '[Setup]\r\nName=Small\r\nDefDir=C:\\DEST\r\n[Files]\r\n'
  for i in $(seq -w 1 "$files"); do
    head -c 10240 /dev/urandom > "$disc/F$i.DAT"
    printf 'F%s.DAT=$D\\F%s.DAT\r\n' "$i" "$i"
  done
} > "$disc/Setup.inf"
cp "$bin/setup" "$disc/SETUP"

setup_once() {
  rm -rf "$root/c/DEST" "$root/installed"
  local t0; t0=$(date +%s%N)
  W16_ROOT=$root XDG_RUNTIME_DIR=$root "$disc/SETUP" /S >/dev/null
  ms_since "$t0"
}

cp_once() {
  rm -rf "$work/copy"
  local t0; t0=$(date +%s%N)
  cp -r "$disc" "$work/copy"
  sync -f "$work/copy"
  ms_since "$t0"
}

alternate "$runs" setup_once cp_once
[[ $(ls "$root/c/DEST" | wc -l) == "$files" ]] || { echo "setup did not install every file" >&2; exit 1; }
setup_ms=$first_ms
cp_ms=$second_ms
echo "installing $files files of 10 KB: setup /S ${setup_ms} ms, cp -r + sync -f ${cp_ms} ms (median of $runs)"
awk -v a="$setup_ms" -v b="$cp_ms" 'BEGIN { printf "ratio setup / (cp -r + sync -f): %.2f (target: at most 2)\n", a / b }'
