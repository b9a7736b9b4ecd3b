#!/usr/bin/env bash
# Speed and footprint as users meet them, on one page: every figure is taken from fresh
# processes (median of paired, alternating runs) and printed with its bound.
#
#   bench/speed.sh [BUILD_DIR] [BASELINE_BIN_DIR]
#
# BUILD_DIR defaults to build. BASELINE_BIN_DIR, the bin folder of a build of earlier code,
# adds the comparison of tuvo's headless start-up CPU with that code. RUNS sets the runs
# per figure (default 11). FIGURE=cpu_ms compares the processes' CPU time instead of their
# wall time, for a machine shared with other work, where wall time measures the neighbours.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
baseline=${2:-}
bin=$build/bin
tools=$build/bench/tools
runs=${RUNS:-11}
figure=${FIGURE:-wall_ms}
work=$(mktemp -d /tmp/w16speed.XXXXXX)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
unset W16_TRACE W16_SCRIPT W16_SCRIPT_POS W16_UI
# The memo of lookups in large settings files lives here, not in the user's cache.
export XDG_CACHE_HOME=$work/cache

# --- helpers -----------------------------------------------------------------------------

field() { sed -n "s/.*\\b$1=\\([-0-9.]*\\).*/\\1/p"; }
median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# paired FIELD CMD_A CMD_B: runs the two shell functions alternately, `runs` times each,
# and sets A and B to the medians of FIELD in measure's output.
paired() {
  local f=$1 a=$2 b=$3
  : >"$work/a"; : >"$work/b"
  for _ in $(seq "$runs"); do
    "$a" | field "$f" >>"$work/a"
    "$b" | field "$f" >>"$work/b"
  done
  A=$(median <"$work/a"); B=$(median <"$work/b")
}

# once FIELD CMD: the median of FIELD over `runs` runs of one shell function.
once() {
  local f=$1 a=$2
  : >"$work/a"
  for _ in $(seq "$runs"); do "$a" | field "$f" >>"$work/a"; done
  median <"$work/a"
}

# line TEXT VALUE BOUND OP: prints a figure with its bound and whether it holds.
line() {
  awk -v text="$1" -v v="$2" -v bound="$3" -v op="$4" 'BEGIN {
    ok = (op == "<=") ? v <= bound : v < bound
    printf "%-66s %10.2f   %s %-8s %s\n", text, v, op, bound, ok ? "ok" : "MISSED" }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

# A w16 root with C: in root/c and a cdrom drive D: labelled PHOTOS on root/disc.
make_root() {
  local root=$1
  mkdir -p "$root/c/WINDOWS" "$root/disc"
  printf '[Drives]\nC=%s/c\nD=%s/disc\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n' "$root" "$root" >"$root/w16.ini"
}

# tuvo's settings with DISCS discs of nine programs each, PHOTOS (the disc in the drive)
# registered last.
write_settings() {
  local file=$1 discs=$2 program=${3:-D:\\VIEWER.EXE}
  awk -v discs="$discs" -v program="$program" 'BEGIN {
    printf "[General]\r\nCD Drive=D:\r\n\r\n[Discs]\r\n"
    for (d = 1; d < discs; d++) for (n = 1; n <= 9; n++)
      printf "DISC%d;%d=D:\\PROGRAMS\\VIEW%d.EXE,Program %d of disc %d\r\n", d, n, n, n, d
    printf "PHOTOS;1=%s,Photo viewer\r\n", program
  }' >"$file"
}

# tuvo started on the disc in the drive, its launching dialog closed as soon as it shows.
tuvo_to_dialog() {  # tuvo_to_dialog ROOT [ENV...]
  local root=$1
  shift
  printf 'window 103\nkey Esc\n' >"$root/script.txt"
  rm -f "$root"/w16-script-*
  env W16_ROOT="$root" W16_SCRIPT="$root/script.txt" XDG_RUNTIME_DIR="$root" W16_UI=headless "$@" \
    "$tools/measure" "$bin/tuvo"
}

# --- the open-file dialog and DOS paths in large folders ----------------------------------

make_root "$work/dialog"
mkdir -p "$work/dialog/c/PHOTOS" "$work/dialog/c/EMPTY"
(cd "$work/dialog/c/PHOTOS" && seq -f 'Photo of day %05g.jpeg' 1 10000 | xargs -d '\n' touch)
printf 'window 100\nclick 102\nwindow 1536\nkey Esc\nanswer OK\nclick 2\n' >"$work/dialog/script.txt"
dialog_on() {  # dialog_on FOLDER
  rm -f "$work/dialog"/w16-script-*
  W16_ROOT=$work/dialog W16_UI=headless W16_SCRIPT=$work/dialog/script.txt XDG_RUNTIME_DIR=$work/dialog \
    "$tools/measure" "$bin/open_file_probe" "dir=C:\\$1" index=2
}
dialog_photos() { dialog_on PHOTOS; }
dialog_empty() { dialog_on EMPTY; }
paired "$figure" dialog_photos dialog_empty
dialog_ms=$(awk -v a="$A" -v b="$B" 'BEGIN { print a - b }')

make_root "$work/paths"
mkdir -p "$work/paths/c/MANY"
(cd "$work/paths/c/MANY" && seq -f 'Holiday photograph number %05g.jpeg' 1 20000 | xargs -d '\n' touch)
path_long() { W16_ROOT=$work/paths "$tools/measure" "$bin/w16" path 'C:\MANY\Holiday photograph number 12345.jpeg'; }
path_ms=$(once "$figure" path_long)

# --- tuvo's start-up: the disc's root and the settings file ---------------------------------

make_root "$work/label"
write_settings "$work/label/c/WINDOWS/TUVO.INI" 1
make_root "$work/crowded"
write_settings "$work/crowded/c/WINDOWS/TUVO.INI" 1
(cd "$work/crowded/disc" && seq -f 'Holiday photograph number %05g.jpeg' 1 3000 | xargs -d '\n' touch)
label_empty() { tuvo_to_dialog "$work/label"; }
label_crowded() { tuvo_to_dialog "$work/crowded"; }
paired "$figure" label_crowded label_empty
crowded_ratio=$(ratio "$A" "$B")

make_root "$work/one"
write_settings "$work/one/c/WINDOWS/TUVO.INI" 1
make_root "$work/large"
write_settings "$work/large/c/WINDOWS/TUVO.INI" 100000
settings_bytes=$(stat -c %s "$work/large/c/WINDOWS/TUVO.INI")
# A settings file between changes: its last change lies seconds back, so the lookups of the
# first start are kept in the memo for the later ones.
sleep 2
one_disc() { tuvo_to_dialog "$work/one"; }
large_file() { tuvo_to_dialog "$work/large"; }
# The first start after the file changed: no memo yet, the lookups read the file.
large_first() { rm -rf "$work/cache"; tuvo_to_dialog "$work/large"; }
paired "$figure" large_file one_disc
large_ratio=$(ratio "$A" "$B")
paired "$figure" large_first one_disc
first_ratio=$(ratio "$A" "$B")
first_ms=$A one_ms=$B
paired maxrss_kb large_first one_disc
rss_room=$(awk -v a="$A" -v b="$B" -v f="$settings_bytes" 'BEGIN { printf "%.1f", (a - b) * 1024 / f * 100 }')

# Start-up CPU to the first painted window, headless (later code against earlier code).
startup_cpu=$(once cpu_ms one_disc)

# --- the settings file through the w16 tool ------------------------------------------------

printf '[General]\nCD Drive=D:\n' >"$work/one.ini"
ini_w16() { "$tools/measure" "$bin/w16" ini get "$work/one.ini" General "CD Drive" | tail -1; }
ini_c() { "$tools/measure" "$tools/inih_get" "$work/one.ini" General "CD Drive" | tail -1; }
paired "$figure" ini_w16 ini_c
ini_ratio=$(ratio "$A" "$B")
ini_libraries=$(ldd "$bin/w16" | wc -l)
sdl_linked=$(ldd "$bin/w16" | grep -c -i 'libSDL2' || true)

# The first lookup in the 100,000-disc file, in a fresh process: its time beyond a lookup in
# the one-key file is the time spent on the file.
first_lookup() { rm -rf "$work/cache"; "$tools/measure" "$bin/w16" ini get "$work/large/c/WINDOWS/TUVO.INI" Discs "PHOTOS;1" | tail -1; }
paired "$figure" first_lookup ini_w16
lookup_mb_s=$(awk -v a="$A" -v b="$B" -v f="$settings_bytes" 'BEGIN { d = a - b; if (d < 0.01) d = 0.01; printf "%.0f", f / 1e6 / (d / 1e3) }')

# --- waiting for the launched program: start-up and wait apart ----------------------------

make_root "$work/wait"
write_settings "$work/wait/c/WINDOWS/TUVO.INI" 1 'D:\WAIT3'
printf '#!/bin/sh\ntouch "%s/started"\nsleep 3\ntouch "%s/ending"\n' "$work/wait" "$work/wait" >"$work/wait/disc/WAIT3"
chmod +x "$work/wait/disc/WAIT3"
printf 'window 103\n' >"$work/wait/script.txt"
wait_run() {  # wait_run [ENV...]
  rm -f "$work/wait/started" "$work/wait/ending" "$work/wait"/w16-script-*
  env W16_ROOT="$work/wait" W16_SCRIPT="$work/wait/script.txt" XDG_RUNTIME_DIR="$work/wait" "$@" \
    "$tools/measure" --marker "$work/wait/started" --end "$work/wait/ending" "$bin/tuvo"
  # The launched program outlives the launcher's wait by a moment; let it end.
  sleep 0.2
}
headless_wait=$(wait_run W16_UI=headless)
wait_cpu=$(field wait_cpu_ms <<<"$headless_wait")
# The wait is counted from 0.2 s after the program started until it ends.
wait_share=$(awk -v c="$wait_cpu" 'BEGIN { printf "%.3f", c / 2800 * 100 }')

# --- on an X display ----------------------------------------------------------------------

exec {xfd}< <(exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp 2>/dev/null)
xvfb_pid=$!
read -r -t 15 -u "$xfd" xnum || xnum=
if [[ -n $xnum ]]; then
  export DISPLAY=:$xnum
  x_wait=$(wait_run W16_UI=sdl)
  x_rss=$(field marker_rss_kb <<<"$x_wait")
  x_threads=$(field marker_threads <<<"$x_wait")
  x_tuvo() { tuvo_to_dialog "$work/one" W16_UI=sdl; }
  x_c() { "$tools/measure" "$tools/sdl_window"; }
  paired "$figure" x_tuvo x_c
  x_ratio=$(ratio "$A" "$B")
  x_tuvo_ms=$A x_c_ms=$B
fi

# --- the page ------------------------------------------------------------------------------

echo "Speed and footprint (median of $runs fresh processes each, by $figure; figure, bound, verdict)"
line "open-file dialog on 10,000 long names, ms beyond an empty folder" "$dialog_ms" 250 "<="
line "w16 path of one long name among 20,000 sharing a prefix, ms" "$path_ms" 20 "<"
line "tuvo start-up, disc root of 3,000 long names / empty root" "$crowded_ratio" 1.1 "<="
line "tuvo start-up, 100,000 discs / one disc" "$large_ratio" 1.5 "<="
line "tuvo first start after the settings file changed / one disc" "$first_ratio" 1.7 "<="
echo "    $first_ms ms against $one_ms ms: its lookups read the file once between them and keep the memo"
line "tuvo peak memory beyond one disc (first start), % of the file's size" "$rss_room" 100 "<="
line "w16 ini get / C program with inih, one-key file" "$ini_ratio" 2 "<="
echo "    w16 links $ini_libraries shared libraries, SDL among them: $sdl_linked (its drawing commands are w16-desktop's)"
echo "    first lookup in the 100,000-disc file ($((settings_bytes / 1000000)) MB), fresh process, no memo: $lookup_mb_s MB/s"
line "waiting tuvo (headless): CPU after its program started, % of a core" "$wait_share" 1 "<"
echo "    start-up CPU before its program started: $(field startup_cpu_ms <<<"$headless_wait") ms"
if [[ -n $xnum ]]; then
  line "waiting tuvo on X: resident memory, MB" "$(awk -v k="$x_rss" 'BEGIN { print k / 1024 }')" 20 "<"
  line "waiting tuvo on X: threads" "$x_threads" 1 "<="
  line "tuvo start-up on X / C program opening one SDL window" "$x_ratio" 1.2 "<="
  echo "    tuvo $x_tuvo_ms ms, C program $x_c_ms ms"
else
  echo "    (no X server could be started: the figures on X are missing)"
fi
if [[ -n $baseline ]]; then
  base_cpu=$(bin=$baseline once cpu_ms one_disc)
  line "tuvo headless start-up CPU to its first window / earlier code" "$(ratio "$startup_cpu" "$base_cpu")" 0.5 "<="
  echo "    $startup_cpu ms against $base_cpu ms"
else
  echo "    tuvo headless start-up CPU to its first window: $startup_cpu ms (give a baseline bin folder to compare)"
fi
