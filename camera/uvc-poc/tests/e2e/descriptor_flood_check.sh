#!/usr/bin/env bash
# A flood of idle connections against the demo server running with few descriptors: the accepts that
# fail for want of descriptors are logged with their error and waited out, and once the flood ends the
# server lists its device again.
# usage: descriptor_flood_check.sh <demo-server>
server_exe=$1
server_address=127.0.32.49
source "$(dirname "$0")/peer_lib.sh"

server_fd_limit=48
start_server test

flood=()
for _ in $(seq 1 200); do
    exec {fd}<>"/dev/tcp/$server_address/$server_port" || fail "a flood connection could not be opened"
    flood+=("$fd")
done
deadline=$((SECONDS + 30))
until grep -q 'Too many open files' "$work/server.err"; do
    ((SECONDS < deadline)) || fail "no accept failure was logged"
    sleep 0.05
done
pass "the accept failure is logged: $(grep -m1 'Too many open files' "$work/server.err")"

for fd in "${flood[@]}"; do eval "exec $fd>&-"; done
deadline=$((SECONDS + 30))
until usbip_list && [[ $out == *"1-1: "* ]]; do
    ((SECONDS < deadline)) || fail "usbip list does not work after the flood: $out"
    sleep 0.1
done
pass "usbip list works again once the flood has ended"
