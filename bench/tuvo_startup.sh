#!/usr/bin/env bash
# tuvo's start-up with the largest settings file: 10,000 discs of nine entries each against
# a file of one disc, measured side by side (alternating runs, median of each). A run
# starts tuvo on a registered disc, waits for the launching dialog and closes it at once
# with Esc, so it measures start-up to the shown dialog. Prints the two medians and their
# ratio (the target is 1.5 or less).
set -euo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_root() {  # make_root DIR DISCS
  local root=$1 discs=$2
  mkdir -p "$root/c/WINDOWS" "$root/disc"
  printf '[Drives]\nC=%s/c\nD=%s/disc\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n' "$root" "$root" > "$root/w16.ini"
  awk -v discs="$discs" 'BEGIN {
    printf "[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\n"
    for (d = 1; d < discs; d++) for (n = 1; n <= 9; n++)
      printf "DISC%d;%d=D:\\PROGRAMS\\VIEW%d.EXE,Program %d of disc %d\r\n", d, n, n, n, d
    printf "PHOTOS;1=D:\\VIEWER.EXE,Photo viewer\r\n"
  }' > "$root/c/WINDOWS/TUVO.INI"
  printf 'window 103\nkey Esc\n' > "$root/script.txt"
}

run_once() {  # run_once ROOT -> milliseconds
  local root=$1 t0 t1
  rm -f "$root/trace.txt" "$root"/w16-script-*
  t0=$(date +%s%N)
  W16_ROOT=$root W16_UI=headless W16_SCRIPT=$root/script.txt W16_TRACE=$root/trace.txt XDG_RUNTIME_DIR=$root \
    "$bin/tuvo"
  t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

make_root "$work/one" 1
make_root "$work/large" 10000
: > "$work/one.ms"; : > "$work/large.ms"
for _ in $(seq "$runs"); do
  run_once "$work/one" >> "$work/one.ms"
  run_once "$work/large" >> "$work/large.ms"
done
one=$(median < "$work/one.ms")
large=$(median < "$work/large.ms")
echo "tuvo start-up to the launching dialog: one disc ${one} ms, 10,000 discs ${large} ms (median of $runs)"
awk -v a="$large" -v b="$one" 'BEGIN { printf "ratio 10,000 discs / one disc: %.2f (target: at most 1.5)\n", a / b }'
