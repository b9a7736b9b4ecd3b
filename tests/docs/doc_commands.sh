#!/usr/bin/env bash
# Runs the commands that README.md and docs/*.md show, so that the documentation cannot
# drift from the programs. The fenced blocks of a page, by their info string:
#
#   ```sh          run, in order, each block by bash -e; every one must succeed. The blocks
#                  of one page share a sandbox: a fresh home (HOME, XDG folders, the default
#                  w16 root), a working folder holding links to the source tree's build/,
#                  demo/ and scripts/, the build's programs first on PATH, no display.
#   ```sh check    shown, not run (a build, a root install, the whole test run): each line
#                  must parse, its program must exist (on PATH or in the source tree), and
#                  a w16 command line must be one w16 accepts (`w16 ... --help` answers 0).
#   anything else  (text, ini, a script's lines) is not a command.
#
# usage: doc_commands.sh SOURCE_DIR BUILD_DIR [PAGE...]
set -uo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
shift 2
pages=("$@")
if [[ ${#pages[@]} -eq 0 ]]; then
  pages=("$source_dir/README.md" "$source_dir"/docs/*.md)
fi

failures=0
fail() {
  echo "FAIL $1" >&2
  failures=$((failures + 1))
}

# Splits a page into its blocks: block-N.sh / block-N.check files in $2, with the line
# the block starts on as the first line's comment.
split_blocks() {
  awk -v out="$2" '
    /^```/ {
      if (kind == "") {
        info = substr($0, 4); gsub(/[ \t]+$/, "", info)
        if (info == "sh") kind = "sh"; else if (info == "sh check") kind = "check"; else kind = "other"
        if (kind != "other") { n++; file = sprintf("%s/block-%03d.%s", out, n, kind); printf "# line %d\n", NR + 1 > file }
        next
      }
      if (kind != "other") close(file)
      kind = ""; next
    }
    kind == "sh" || kind == "check" { print > file }
  ' "$1"
}

check_line() {
  local where=$1 line=$2 words
  line=${line%%#*}
  read -r -a words <<<"$line" || true
  [[ ${#words[@]} -eq 0 ]] && return 0
  local i=0
  while [[ $i -lt ${#words[@]} && ${words[$i]} == *=* ]]; do i=$((i + 1)); done
  [[ ${words[$i]:-} == sudo ]] && i=$((i + 1))
  local program=${words[$i]:-}
  [[ -z $program ]] && return 0
  case $program in
    bash | sh) [[ -f $source_dir/${words[$((i + 1))]} ]] || fail "$where: no script ${words[$((i + 1))]}" ;;
    */*) [[ -e $source_dir/$program || -e $program ]] || fail "$where: no program $program" ;;
    w16)
      local args=("${words[@]:$((i + 1))}")
      # Quotes of the shown line are shell syntax, not part of the words.
      eval "args=(${args[*]})" 2>/dev/null || true
      if printf '%s\n' "${args[@]}" | grep -qx -- '--'; then args=("${args[0]}"); fi
      "$build_dir/bin/w16" "${args[@]}" --help >/dev/null 2>&1 || fail "$where: w16 does not accept: $line"
      ;;
    *) command -v "$program" >/dev/null || [[ -x $build_dir/bin/$program ]] || fail "$where: no program $program" ;;
  esac
}

for page in "${pages[@]}"; do
  name=${page#"$source_dir"/}
  sandbox=$(mktemp -d)
  mkdir -p "$sandbox/blocks" "$sandbox/page" "$sandbox/home" "$sandbox/run"
  chmod 700 "$sandbox/run"
  ln -s "$build_dir" "$sandbox/page/build"
  ln -s "$source_dir/demo" "$sandbox/page/demo"
  ln -s "$source_dir/scripts" "$sandbox/page/scripts"
  split_blocks "$page" "$sandbox/blocks"
  for block in "$sandbox"/blocks/block-*; do
    [[ -e $block ]] || continue
    where="$name:$(head -1 "$block" | cut -d' ' -f3)"
    if [[ $block == *.check ]]; then
      bash -n "$block" 2>/dev/null || fail "$where: does not parse"
      lineno=0
      while IFS= read -r line; do
        lineno=$((lineno + 1))
        [[ $lineno -eq 1 ]] && continue
        check_line "$where" "$line"
      done <"$block"
      continue
    fi
    if ! (cd "$sandbox/page" &&
          env -u DISPLAY -u WAYLAND_DISPLAY -u W16_ROOT -u W16_SCRIPT -u W16_SCRIPT_POS -u W16_TRACE \
            HOME="$sandbox/home" XDG_DATA_HOME="$sandbox/home/.local/share" \
            XDG_CONFIG_HOME="$sandbox/home/.config" XDG_CACHE_HOME="$sandbox/home/.cache" \
            XDG_RUNTIME_DIR="$sandbox/run" PATH="$build_dir/bin:$PATH" \
            timeout 120 bash -e "$block" >"$sandbox/out" 2>&1); then
      fail "$where: the commands failed:"
      sed 's/^/    /' "$block" "$sandbox/out" >&2
    fi
  done
  # Whatever a page put into a drive is taken out again, mounts included.
  for drive in $(env -u W16_ROOT XDG_DATA_HOME="$sandbox/home/.local/share" "$build_dir/bin/w16" drives 2>/dev/null |
                 awk -F'\t' 'NF >= 6 && $6 != "" {print $1}'); do
    env -u W16_ROOT XDG_DATA_HOME="$sandbox/home/.local/share" "$build_dir/bin/w16" eject "$drive" >/dev/null 2>&1 || true
  done
  rm -rf "$sandbox"
done

if [[ $failures -gt 0 ]]; then
  echo "$failures problem(s) in the commands of README and docs" >&2
  exit 1
fi
echo "every command of README and docs ran or checked"
