#!/usr/bin/env bash
# The Debian package on a fresh Debian system: builds the package, makes a throw-away root
# of plain Debian (mmdebstrap, as root), installs the package there with apt-get, as a user
# would, and runs the demo inside it: the sample disc image inserted with w16 insert, tuvo
# driven headless from first use to the launched viewer. Prints what it took. Not run in
# CI: it needs root, the network and a few minutes.
#   bench/deb_install.sh [BUILD_DIR [SUITE]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
suite=${2:-bookworm}
[[ $(id -u) -eq 0 ]] || { echo "deb_install: needs root (chroot, mounts)" >&2; exit 1; }
command -v mmdebstrap >/dev/null || { echo "deb_install: needs mmdebstrap (apt-get install mmdebstrap)" >&2; exit 1; }

work=$(mktemp -d)
target=$work/root
cleanup() {
  # Whatever is still mounted in the root (a disc left in, /dev, /proc), deepest first.
  awk -v t="$target/" 'index($5, t) == 1 {print $5}' /proc/self/mountinfo | sort -r |
    while read -r m; do umount -l "$m"; done
  rm -rf "$work"
}
trap cleanup EXIT
now() { date +%s%N; }
ms() { echo $(( ($2 - $1) / 1000000 )); }

t0=$(now)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
deb=$(ls "$work"/deb/*.deb)
t1=$(now)
mmdebstrap --quiet --variant=apt --skip=cleanup/apt/lists "$suite" "$target"
t2=$(now)
cp /etc/resolv.conf "$target/etc/resolv.conf"
cp "$deb" "$target/tmp/"
mount -t proc proc "$target/proc"
mount --bind /dev "$target/dev"
before=$(chroot "$target" dpkg-query -W | wc -l)
chroot "$target" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$(basename "$deb")" >/dev/null
t3=$(now)
after=$(chroot "$target" dpkg-query -W | wc -l)
size=$(chroot "$target" dpkg-query -W -f='${Installed-Size}' tuvo)

# The demo, inside the fresh system, from the installed files only.
cat > "$target/tmp/demo.txt" <<'SCRIPT'
window 102
click 1
window 100
type 103 "Photo viewer"
type 101 "D:\VIEWER.EXE"
click 1
window 103
answer OK
SCRIPT
t4=$(now)
chroot "$target" env -i PATH=/usr/bin:/bin HOME=/root W16_ROOT=/tmp/w16 w16 insert D: /usr/share/tuvo/photos.iso >/dev/null
chroot "$target" env -i PATH=/usr/bin:/bin HOME=/root W16_ROOT=/tmp/w16 W16_UI=headless XDG_RUNTIME_DIR=/tmp \
  W16_SCRIPT=/tmp/demo.txt W16_TRACE=/tmp/trace.txt tuvo
# tuvo goes on in fresh instances of itself: wait until every one has ended and the trace
# has been still for half a second (the next instance may be on its way).
trace=$target/tmp/trace.txt
last=-1 still=0
for _ in $(seq 600); do
  size=$(wc -c < "$trace")
  if [[ $size == "$last" ]] && awk '$2=="start"{s[$1]=1} $2=="exit"{delete s[$1]} END{exit length(s)>0}' "$trace"; then
    (( ++still >= 5 )) && break
  else
    still=0
  fi
  last=$size
  sleep 0.1
done
t5=$(now)
chroot "$target" env -i PATH=/usr/bin:/bin HOME=/root W16_ROOT=/tmp/w16 w16 eject D:
grep -q 'messagebox caption="Photo viewer"' "$trace" && ran=yes || ran=no

echo "package:              $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB, installed $size KiB)"
echo "build the package:    $(ms "$t0" "$t1") ms"
echo "throw-away root:      $(ms "$t1" "$t2") ms ($before packages)"
echo "apt-get install:      $(ms "$t2" "$t3") ms ($(( after - before )) packages added with it)"
echo "demo in the new root: $(ms "$t4" "$t5") ms, viewer reached: $ran"
echo "trace of the demo:"
sed 's/^/  /' "$target/tmp/trace.txt" | grep -E ' (start|messagebox|winexec|exit) ' || true
[[ $ran == yes ]]
