# Shared by the whole-program comparisons: sourced, never run (bench/run runs *.sh only).

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

# alternate RUNS FIRST SECOND: runs the two timing functions (each prints milliseconds) in
# turn RUNS times, so that a busy moment of the machine weighs on both alike; sets
# first_ms and second_ms to the median of each.
alternate() {
  local runs=$1 first=$2 second=$3 a b
  a=$(mktemp) b=$(mktemp)
  for _ in $(seq "$runs"); do
    "$first" >> "$a"
    "$second" >> "$b"
  done
  first_ms=$(median < "$a")
  second_ms=$(median < "$b")
  rm -f "$a" "$b"
}
