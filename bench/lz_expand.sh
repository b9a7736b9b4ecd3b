#!/usr/bin/env bash
# Expanding a distribution disk: a 50 MB corpus of four kinds (text, machine code, random
# bytes, zero bytes; 12.5 MB each, one after the other) is compressed once by
# `w16 compress` and once by gzip, then expanded by `w16 expand` and by `gzip -dc` into a
# file in the same folder, every run a fresh process; the best of RUNS counts. Prints the
# times for the whole corpus and the ratio (target: 0.5 or less), the same for each kind
# alone (12.5 MB, where starting the process weighs more), and the peak memory of
# `w16 expand` over files of 1, 10 and 50 MB (target: flat in the file size).
#
# `w16 expand` flushes the new file to disk before renaming it into place (a crash never
# leaves a half-written file), which `gzip -dc >file` does not; that is counted against it.
# CPU seconds are printed beside the wall-clock ones, since a shared machine stretches the
# latter.
#
#   bench/lz_expand.sh [BUILD_DIR] [RUNS]      (defaults: build, 5)
set -euo pipefail
cd "$(dirname "$0")/.."
w16=$(realpath "${1:-build}/bin/w16")
runs=${2:-5}
[[ -x $w16 ]] || { echo "lz_expand: $w16 not built" >&2; exit 1; }
[[ -x /usr/bin/time ]] && command -v gzip >/dev/null || { echo "lz_expand: needs gzip and /usr/bin/time" >&2; exit 1; }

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
  gzip -c "$work/$k" >"$work/$k.gz"
done

# "WALL CPU PEAK_KB" of the fastest of $runs runs of the command.
best() {
  local i line fastest=
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -o "$work/time" -f '%e %U %S %M' "$@" >/dev/null
    line=$(tail -1 "$work/time")
    fastest=$(awk -v l="$line" -v f="$fastest" 'BEGIN {
      split(l, a, " "); w = a[1]; c = a[2] + a[3]
      if (f != "") { split(f, b, " "); if (b[1] <= w) { print f; exit } }
      printf "%.2f %.2f %d\n", w, c, a[4] }')
  done
  echo "$fastest"
}

printf '%-8s %12s %12s   %12s %12s   %s\n' "" "w16 wall s" "w16 cpu s" "gzip wall s" "gzip cpu s" "ratio (wall)"
for k in corpus "${kinds[@]}"; do
  read -r ow oc _ <<<"$(best "$w16" expand "$work/$k.sz" "$work/$k.out")"
  cmp -s "$work/$k" "$work/$k.out" || { echo "lz_expand: w16 expand gave wrong bytes for $k" >&2; exit 1; }
  read -r gw gc _ <<<"$(best sh -c 'gzip -dc "$1" >"$2"' sh "$work/$k.gz" "$work/$k.gz.out")"
  printf '%-8s %12s %12s   %12s %12s   %s\n' "$k" "$ow" "$oc" "$gw" "$gc" "$(awk -v a="$ow" -v b="$gw" 'BEGIN { printf "%.2f", a / b }')"
  [[ $k == corpus ]] && awk -v ow="$ow" -v gw="$gw" 'BEGIN {
    printf "w16 expand / gzip -dc over the 50 MB corpus: %.2f (target 0.5 or less)\n", ow / gw }'
done

# Peak memory over growing parts of the corpus.
printf 'peak memory of w16 expand:'
for mb in 1 10 50; do
  head -c $((mb * 1024 * 1024)) "$work/corpus" >"$work/m$mb"
  "$w16" compress "$work/m$mb" "$work/m$mb.sz"
  read -r _ _ kb <<<"$(best "$w16" expand "$work/m$mb.sz" "$work/m$mb.out")"
  printf '  %d MB: %d KB' "$mb" "$kb"
done
printf '\n'
