#!/usr/bin/env bash
# The Linux usbip tool against the demo server: list, import, busy and unknown devices, the device
# coming back after the tool lets it go; tshark decodes the exchanges without a malformed packet.
# usage: usbip_tool_check.sh <demo-server> <test-client>   (EMULATOR=wine-run for the Windows build)
server_exe=$1
client_exe=$2
source "$(dirname "$0")/peer_lib.sh"

# ---- nothing to export
start_server none
usbip_list || fail "list of an empty server failed: $out"
contains "$out" "no exportable devices found on $server_address"
pass "an empty server is listed as such (exit 0)"
exec 7>&- 8<&-
rm -f "$work/server.in" "$work/server.out"

# ---- the test device
start_server test
start_capture

usbip_list || fail "list failed: $out"
contains "$out" "1-1: "
contains "$out" "(1234:0001)"
contains "$out" ": /usbferry/1-1"
contains "$out" ": (Defined at Interface level) (00/00/00)"
contains "$out" ":  0 - Vendor Specific Class / unknown subclass / unknown protocol (ff/00/00)"
pass "list shows bus id, vendor:product, path and interface lines"

out=$(usbip --tcp-port "$server_port" attach -r "$server_address" -b 1-1 2>&1) && fail "attach cannot succeed without vhci: $out"
[[ $out != *"Attach Request for 1-1 failed"* && $out != *"recv different busid"* ]] || fail "import refused: $out"
wait_line 8 'attached 1-1' >/dev/null || fail "the server did not see the import"
wait_line 8 'released 1-1 0' >/dev/null || fail "the device did not come back after the tool closed"
usbip_list || fail "list failed: $out"
contains "$out" "1-1: "
pass "attach performs the import (then fails on the missing vhci driver); the device is exportable again"

out=$(usbip --tcp-port "$server_port" attach -r "$server_address" -b 9-9 2>&1) && fail "unknown bus id attached"
contains "$out" "Device not found"
pass "an unknown bus id gives 'Device not found'"

mkfifo "$work/holder.in" "$work/holder.out"
$emulator "$client_exe" hold-import "$server_address" "$server_port" 1-1 <"$work/holder.in" >"$work/holder.out" 2>"$work/holder.err" &
pids+=($!)
exec 6>"$work/holder.in" 9<"$work/holder.out"
wait_line 9 'import status 0' 60 >/dev/null || fail "the test client could not import"
wait_line 8 'attached 1-1' >/dev/null || fail "the server did not see the test client's import"
usbip_list || fail "list failed: $out"
contains "$out" "no exportable devices found"
out=$(usbip --tcp-port "$server_port" attach -r "$server_address" -b 1-1 2>&1) && fail "second import succeeded"
contains "$out" "Attach Request for 1-1 failed"
pass "an imported device is not listed and a second import is refused"
exec 6>&-
wait_line 8 'released 1-1 0' >/dev/null || fail "the holder's end did not release the device"

stop_capture
rows=$(decoded_fields usbip usbip.version usbip.operation usbip.status usbip.number_of_devices \
    usbip.system_path usbip.busid usbip.idVendor usbip.idProduct usbip.speed usbip.bNumInterfaces \
    usbip.bInterfaceClass)
has_line "$rows" '0x0111|0x8005|0||||||||' || fail "no OP_REQ_DEVLIST decoded: $rows"
has_line "$rows" '0x0111|0x0005|0|1|/usbferry/1-1|1-1|0x1234|0x0001|3|1|0xff' || fail "OP_REP_DEVLIST: $rows"
has_line "$rows" '0x0111|0x0005|0|0|||||||' || fail "no empty OP_REP_DEVLIST decoded: $rows"
has_line "$rows" '0x0111|0x8003|0|||1-1|||||' || fail "OP_REQ_IMPORT: $rows"
has_line "$rows" '0x0111|0x0003|0||/usbferry/1-1|1-1|0x1234|0x0001|3|1|' || fail "OP_REP_IMPORT: $rows"
has_line "$rows" '0x0111|0x0003|4||||||||' || fail "OP_REP_IMPORT status 4: $rows"
has_line "$rows" '0x0111|0x0003|1||||||||' || fail "OP_REP_IMPORT status 1: $rows"
pass "tshark decodes device list and import requests and replies with their fields"
expect_no_malformed

# ---- idle connections at the cap: the oldest gives way, so the tool still lists and imports
idle=()
for _ in $(seq 1 64); do
    exec {fd}<>"/dev/tcp/$server_address/$server_port" || fail "an idle connection could not be opened"
    idle+=("$fd")
done
usbip_list || fail "list behind 64 idle connections failed: $out"
contains "$out" "1-1: "
out=$(usbip --tcp-port "$server_port" attach -r "$server_address" -b 1-1 2>&1) && fail "attach cannot succeed without vhci: $out"
[[ $out != *"Attach Request for 1-1 failed"* ]] || fail "import behind 64 idle connections refused: $out"
wait_line 8 'attached 1-1' >/dev/null || fail "the server did not see the import behind the idle connections"
for fd in "${idle[@]}"; do eval "exec $fd>&-"; done
pass "behind 64 idle connections the tool lists and imports: the oldest idle ones give way"
