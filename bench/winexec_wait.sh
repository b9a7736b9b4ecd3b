#!/usr/bin/env bash
# The wait for a launched program: starts a 5-second program through WinExec (w16 exec
# --wait) and prints the waiter's CPU time over the wait and how late it noticed the end.
# Targets: under 1% of a core, and the end noticed within 50 ms.
#
#   bench/winexec_wait.sh [BUILD_DIR]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
w16=${1:-build}/bin/w16
[[ -x $w16 ]] || { echo "winexec_wait: $w16 not built" >&2; exit 1; }

work=$(mktemp -d /tmp/w16bench.XXXXXX)
trap 'rm -rf "$work"' EXIT
export W16_ROOT=$work/root
unset W16_TRACE

# The program writes the moment of its end just before it exits.
cat >"$work/prog" <<'PROG'
#!/bin/sh
sleep 5
date +%s%N >"$1"
PROG
chmod +x "$work/prog"

# Z: is the host's /, so the program's DOS path is its host path with backslashes.
cmdline="Z:${work//\//\\}\\prog $work/end"
TIMEFORMAT='%U %S %R'
times=$( { time "$w16" exec --wait "$cmdline" >/dev/null; } 2>&1 )
noticed=$(date +%s%N)

read -r user sys real <<<"$times"
ended=$(cat "$work/end")
awk -v u="$user" -v s="$sys" -v r="$real" -v late=$(( (noticed - ended) / 1000000 )) 'BEGIN {
  cpu = u + s
  printf "waiter CPU seconds:   %.3f (user %.3f, system %.3f) over %.2f s = %.3f%% of a core (target < 1%%)\n", cpu, u, s, r, 100 * cpu / r
  printf "end noticed after:    %d ms (target < 50 ms)\n", late
}'
