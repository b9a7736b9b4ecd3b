#!/usr/bin/env bash
# A whole scripted setup run against w16 expand over the same files: a 50 MB corpus (text,
# executable code, random bytes and zero bytes, five files of each) stored compressed on a
# distribution disk. One run of setup answers its dialogs from a script and installs every
# file into a fresh directory; the other expands the same files, one fresh w16 process per
# file, each made durable as setup makes what it installs (--sync). Alternating runs,
# median of each; prints both and their ratio (the target is 1.2 or less).
set -euo pipefail
source "$(dirname "$0")/timing.bash"
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
runs=${RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
part=$((50 * 1024 * 1024 / 20))

root=$work/root
disc=$root/disc
mkdir -p "$root/c/WINDOWS/SYSTEM" "$disc" "$work/plain"
printf '[Drives]\nC=%s/c\nD=%s\nZ=/\n' "$root" "$disc" > "$root/w16.ini"

# The corpus, made once: programs of this machine for code, a word list for text.
code_source=$(find /usr/bin -maxdepth 1 -type f -size +1M | sort | head -20)
for i in 1 2 3 4 5; do
  awk -v n="$i" 'BEGIN { srand(n); for (;;) { for (w = 0; w < 12; w++) printf "%s ", substr("the photo viewer shows slides of every disc in the drive", 1 + int(rand() * 40), 3 + int(rand() * 8)); print "" } }' \
    2>/dev/null | head -c "$part" > "$work/plain/TEXT$i.TXT" || true
  { cat $code_source | head -c "$((part * i))" | tail -c "$part" > "$work/plain/CODE$i.EXE"; } || true
  head -c "$part" /dev/urandom > "$work/plain/RANDOM$i.DAT"
  head -c "$part" /dev/zero > "$work/plain/ZERO$i.DAT"
done
{
  printf '[Setup]\r\nName=Corpus\r\nDefDir=C:\\DEST\r\n[Files]\r\n'
  for f in "$work"/plain/*; do
    name=$(basename "$f")
    packed=${name%?}_
    "$bin/w16" compress "$f" "$disc/$packed"
    printf '%s=$D\\%s\r\n' "$packed" "$name"
  done
} > "$disc/Setup.inf"
cp "$bin/setup" "$disc/SETUP"
printf 'window 100\nclick 101\nanswer No\nanswer No\nanswer OK\n' > "$root/script.txt"

setup_once() {
  rm -rf "$root/c/DEST" "$root"/w16-script-*
  local t0; t0=$(date +%s%N)
  W16_ROOT=$root W16_UI=headless W16_SCRIPT=$root/script.txt XDG_RUNTIME_DIR=$root "$disc/SETUP"
  ms_since "$t0"
}

expand_once() {
  rm -rf "$work/out" && mkdir "$work/out"
  local t0; t0=$(date +%s%N)
  for f in "$disc"/*_; do
    W16_ROOT=$root "$bin/w16" expand --sync "$f" "$work/out/$(basename "$f")"
  done
  ms_since "$t0"
}

alternate "$runs" setup_once expand_once
[[ $(ls "$root/c/DEST" | wc -l) == 20 ]] || { echo "setup did not install the corpus" >&2; exit 1; }
cmp -s "$work/plain/CODE3.EXE" "$root/c/DEST/CODE3.EXE" || { echo "setup installed a damaged file" >&2; exit 1; }
setup_ms=$first_ms
expand_ms=$second_ms
echo "installing 50 MB of compressed files: setup ${setup_ms} ms, w16 expand ${expand_ms} ms (median of $runs)"
awk -v a="$setup_ms" -v b="$expand_ms" 'BEGIN { printf "ratio setup / w16 expand: %.2f (target: at most 1.2)\n", a / b }'
