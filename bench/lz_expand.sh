#!/usr/bin/env bash
# Expanding and making a distribution disk, against the tools users compare us with.
#
# A 50 MB corpus of four kinds (text, machine code, random bytes, zero bytes; 12.5 MB each,
# one after the other) is compressed once by `w16 compress` and once by zstd, then:
#   - expanded by `w16 expand` and by `zstd -dc` into a file in the same folder, and copied
#     by `cp` (of the expanded bytes): ratios w16/zstd (target 1.0 or less) and w16/cp
#     (target 2 or less), for the corpus and for each kind alone;
#   - 500 small files (4 to 8 KB) are expanded by one `w16 expand SRC... DIR`, and by one
#     process each;
#   - the display and font libraries that a running `w16 expand` has mapped (target none);
#   - `w16 compress` against `w16 compress --fast` (the parse of earlier versions): the
#     size of the text, code and whole corpus, and the speed (target: at least 3 % smaller
#     on text, at no less than half the speed).
# Every run is a fresh process; the best of RUNS counts.
#
# `w16 expand`, like `zstd -dc >file` and `cp`, leaves writing the file to the disk to the
# system; `w16 expand --sync` waits for the disk, and is set beside `zstd -dc` followed by
# `sync -f`. CPU seconds are printed beside the wall-clock ones, since a shared machine
# stretches the latter.
#
#   bench/lz_expand.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
w16=$(realpath "${1:-build}/bin/w16")
runs=${2:-5}
[[ -x $w16 ]] || { echo "lz_expand: $w16 not built" >&2; exit 1; }
command -v zstd >/dev/null || { echo "lz_expand: needs zstd" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/w16bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
export W16_ROOT=$work/root
unset W16_TRACE W16_SCRIPT
part=$((50 * 1024 * 1024 / 4))

# Text from the system's headers, machine code from its programs and libraries.
find /usr/include -type f -name '*.h' | sort | xargs -d '\n' cat 2>/dev/null | head -c $part >"$work/text" || true
find /usr/bin /usr/lib/x86_64-linux-gnu -maxdepth 1 -type f -size +100k | sort | xargs -d '\n' cat 2>/dev/null |
  head -c $part >"$work/code" || true
head -c $part /dev/urandom >"$work/random"
head -c $part /dev/zero >"$work/zero"
kinds=(text code random zero)
for k in "${kinds[@]}"; do
  (( $(stat -c %s "$work/$k") == part )) || { echo "lz_expand: too little $k on this system" >&2; exit 1; }
done
cat "$work"/{text,code,random,zero} >"$work/corpus"
for k in corpus "${kinds[@]}"; do
  "$w16" compress "$work/$k" "$work/$k.sz"
  zstd -q -c "$work/$k" >"$work/$k.zst"
done

# "WALL CPU PEAK_KB" (seconds, seconds, KB) of the fastest of $runs runs of the command,
# measured by the benchmarks' own tool (millisecond steps).
measure=$(dirname "$w16")/../bench/tools/measure
[[ -x $measure ]] || { echo "lz_expand: $measure not built (configure with -DW16_BENCHMARKS=ON)" >&2; exit 1; }
best() {
  local i line fastest=
  for ((i = 0; i < runs; i++)); do
    line=$("$measure" "$@" 2>/dev/null | tail -1)
    fastest=$(awk -v l="$line" -v f="$fastest" 'BEGIN {
      n = split(l, a, " "); for (i = 1; i <= n; i++) { split(a[i], kv, "="); v[kv[1]] = kv[2] }
      w = v["wall_ms"] / 1000; c = v["cpu_ms"] / 1000
      if (f != "") { split(f, b, " "); if (b[1] <= w) { print f; exit } }
      printf "%.3f %.3f %d\n", w, c, v["maxrss_kb"] }')
  done
  echo "$fastest"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b < 0.001) b = 0.001; printf "%.2f", a / b }'; }

echo "== expanding: w16 expand against zstd -dc and cp of the expanded bytes (wall s, cpu s)"
printf '%-8s %14s %14s %14s %14s %14s   %9s %9s %11s\n' "" "w16 expand" "zstd -dc" "cp" "w16 --sync" "zstd+sync" \
  "w16/zstd" "w16/cp" "sync/z+sync"
for k in corpus "${kinds[@]}"; do
  read -r ow oc _ <<<"$(best "$w16" expand "$work/$k.sz" "$work/$k.out")"
  cmp -s "$work/$k" "$work/$k.out" || { echo "lz_expand: w16 expand gave wrong bytes for $k" >&2; exit 1; }
  read -r zw zc _ <<<"$(best sh -c 'zstd -q -dc "$1" >"$2"' sh "$work/$k.zst" "$work/$k.zst.out")"
  read -r cw cc _ <<<"$(best cp "$work/$k" "$work/$k.cp")"
  read -r yw yc _ <<<"$(best "$w16" expand --sync "$work/$k.sz" "$work/$k.out")"
  read -r sw sc _ <<<"$(best sh -c 'zstd -q -dc "$1" >"$2" && sync -f "$2"' sh "$work/$k.zst" "$work/$k.zst.out")"
  printf '%-8s %7s %6s %7s %6s %7s %6s %7s %6s %7s %6s   %9s %9s %11s\n' "$k" "$ow" "$oc" "$zw" "$zc" "$cw" "$cc" \
    "$yw" "$yc" "$sw" "$sc" "$(ratio "$ow" "$zw")" "$(ratio "$ow" "$cw")" "$(ratio "$yw" "$sw")"
  [[ $k == corpus ]] && echo "corpus: w16 expand / zstd -dc $(ratio "$ow" "$zw") (target 1.0 or less)," \
    "w16 expand / cp $(ratio "$ow" "$cw") (target 2 or less)"
done

# Many small files in one process.
mkdir -p "$work/small" "$work/small.sz" "$work/small.out"
for i in $(seq 1 500); do head -c 10240 "$work/text" | tail -c $((4096 + i % 4096)) >"$work/small/F$i.TXT"; done
"$w16" compress "$work"/small/* "$work/small.sz"
read -r mw mc _ <<<"$(best sh -c '"$1" expand "$2"/* "$3"' sh "$w16" "$work/small.sz" "$work/small.out")"
diff -r "$work/small" "$work/small.out" >/dev/null || { echo "lz_expand: w16 expand of many files differs" >&2; exit 1; }
read -r pw pc _ <<<"$(runs=1 best sh -c 'for f in "$2"/*; do "$1" expand "$f" "$3/x"; done' sh "$w16" "$work/small.sz" "$work")"
echo "500 files of 4-8 KB: one w16 expand $mw s (cpu $mc s), one process each $pw s (cpu $pc s): $(ratio "$pw" "$mw")x"

# The libraries a running w16 expand has mapped: looked at while it expands the corpus.
"$w16" expand "$work/corpus.sz" "$work/maps.out" &
pid=$!
seen=
while kill -0 "$pid" 2>/dev/null; do
  seen+=$(grep -oE 'lib(freetype|fontconfig|png16|SDL2|X11|harfbuzz)[^ ]*' "/proc/$pid/maps" 2>/dev/null | sort -u || true)
done
wait "$pid"
echo "display and font libraries mapped by a running w16 expand: ${seen:-none} (target none)"

echo "== compressing: w16 compress against w16 compress --fast (the parse of earlier versions)"
printf '%-8s %12s %12s %8s   %10s %10s %8s\n' "" "bytes" "--fast bytes" "smaller" "cpu s" "--fast s" "speed"
for k in text code corpus; do
  read -r _ c1 _ <<<"$(best "$w16" compress "$work/$k" "$work/$k.best")"
  read -r _ c2 _ <<<"$(best "$w16" compress --fast "$work/$k" "$work/$k.fast")"
  b1=$(stat -c %s "$work/$k.best") b2=$(stat -c %s "$work/$k.fast")
  "$w16" expand "$work/$k.best" "$work/$k.check" && cmp -s "$work/$k" "$work/$k.check" ||
    { echo "lz_expand: w16 compress of $k does not expand back" >&2; exit 1; }
  printf '%-8s %12d %12d %7.2f%%   %10s %10s %8s\n' "$k" "$b1" "$b2" \
    "$(awk -v a="$b1" -v b="$b2" 'BEGIN { print (1 - a / b) * 100 }')" "$c1" "$c2" "$(ratio "$c2" "$c1")"
done
echo "(smaller: target 3 % or more on text; speed: --fast time / default time, target 0.5 or more)"
