#!/usr/bin/env bash
# The hidden launcher while its program runs: tuvo launches a 5-second program and waits
# for it. Prints the launcher's CPU seconds over the whole run and the share of a core
# (the target is under 1%).
set -euo pipefail
build=${1:-build}
bin=$(cd "$build/bin" && pwd)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/c/WINDOWS" "$root/disc"
printf '[Drives]\nC=%s/c\nD=%s/disc\nZ=/\n[Drive D]\nType=cdrom\nLabel=PHOTOS\n' "$root" "$root" > "$root/w16.ini"
printf '[General]\r\nCD Drive=D:\r\n[Discs]\r\nPHOTOS;1=D:\\WAIT5,Five seconds\r\n' > "$root/c/WINDOWS/TUVO.INI"
printf '#!/bin/sh\nsleep 5\n' > "$root/disc/WAIT5"
chmod +x "$root/disc/WAIT5"
printf 'window 103\n' > "$root/script.txt"

export W16_ROOT=$root W16_UI=${W16_UI:-headless} W16_SCRIPT=$root/script.txt XDG_RUNTIME_DIR=$root
start=$(date +%s%N)
# `times` reports the CPU time of the shell's finished children: here, tuvo alone (its
# program runs detached and is not counted).
cpu=$(bash -c '"$0/tuvo"; times' "$bin" | tail -1 | awk '{
  split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.3f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }')
end=$(date +%s%N)
awk -v cpu="$cpu" -v ns=$((end - start)) 'BEGIN {
  wall = ns / 1e9
  printf "waiting launcher: %.3f CPU seconds over %.2f s, %.2f%% of a core (target: under 1%%)\n", cpu, wall, 100 * cpu / wall }'
