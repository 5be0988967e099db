#!/usr/bin/env bash
# The Linux usbip tool lists the camera that ZolteUvcPoc serves, started as the client starts it, for
# each orientation (vendor 0x1234 and the orientation's product id), on the default port 3247.
# usage: usbip_list_check.sh <ZolteUvcPoc>   (EMULATOR=wine-run for the Windows build)
set -uo pipefail
camera=$1
emulator=${EMULATOR:-}
work=$(mktemp -d)
pid=
cleanup() {
  exec 7>&- 2>/dev/null || true
  [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to $2 seconds for a line starting with $1 in the camera's output; prints it without CR.
wait_line() {
  local deadline=$((SECONDS + $2)) line
  while ((SECONDS < deadline)); do
    line=$(tr -d '\r' <"$work/out" | grep -m1 "^$1") && { echo "$line"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

while read -r keyword product size; do
  mkfifo "$work/in"
  # No parent id: under Wine this shell has no Windows process id.
  $emulator "$camera" "$keyword" ai 0 3247 <"$work/in" >"$work/out" 2>"$work/err" &
  pid=$!
  exec 7>"$work/in"
  ready=$(wait_line "Zolte UVC ready" 60) || fail "$keyword: no ready line: $(cat "$work/out" "$work/err")"
  [[ $ready == "Zolte UVC ready: 127.0.0.1:3247 bus 1-1 $size @30 ai" ]] || fail "$keyword: ready line '$ready'"

  out=$(timeout 20 usbip --tcp-port 3247 list -r 127.0.0.1 2>&1) || fail "$keyword: usbip list failed: $out"
  grep -q "1-1: .*(1234:$product)" <<<"$out" || fail "$keyword: camera not listed: $out"
  grep -q ": /zolte/virtual-camera" <<<"$out" || fail "$keyword: path not listed: $out"
  grep -q "Video / Video Control" <<<"$out" || grep -q "(0e/01/01)" <<<"$out" || fail "$keyword: no video control interface: $out"
  grep -q "(0e/02/01)" <<<"$out" || fail "$keyword: no video streaming interface: $out"
  echo "PASS $keyword: ready line and usbip list (1234:$product)"

  echo quit >&7
  exec 7>&-
  wait "$pid"
  status=$?
  pid=
  ((status == 0)) || fail "$keyword: exit $status after quit"
  rm -f "$work/in"
done <<'CASES'
landscape 5683 1280x720
portrait 5682 720x1280
landscape43 5684 960x720
portrait34 5685 720x960
CASES
echo "all usbip list checks passed"
