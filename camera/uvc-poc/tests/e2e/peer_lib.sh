# Helpers for the real-peer checks: start the demo server and the test client (optionally under an
# emulator such as Wine), wait for their output lines, capture loopback traffic with tshark.
# Every wait has a deadline; nothing sleeps for a fixed time.

set -euo pipefail
work=$(mktemp -d)
emulator=${EMULATOR:-}
# An address of its own inside the loopback range, so the capture sees this check's connections only
# (other tests' client ports may take the same number as the server's port); each check that may run
# beside another sets its own before sourcing this file.
server_address=${server_address:-127.0.32.47}
pids=()

cleanup() {
    for fd in 6 7; do eval "exec $fd>&-" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    [[ -f $work/capture.pcapng && -n ${KEEP_CAPTURE:-} ]] && cp "$work/capture.pcapng" "$KEEP_CAPTURE"
    echo "FAIL: $*"
    for f in "$work"/*.err "$work"/*.log; do [[ -f $f ]] && { echo "--- $f"; tail -n 40 "$f"; }; done
    exit 1
}
pass() { echo "ok: $*"; }

# start_server <device kind>: starts the demo server on a free port; sets server_port. Its standard
# input is fd 7 (closing it stops the server), its output lines arrive on fd 8.
# With server_fd_limit set, the server runs under that limit on open descriptors.
start_server() {
    mkfifo "$work/server.in" "$work/server.out"
    (
        [[ -z ${server_fd_limit:-} ]] || ulimit -n "$server_fd_limit"
        exec $emulator "$server_exe" --address "$server_address" --port 0 --device "$1" --log-level warn
    ) <"$work/server.in" >"$work/server.out" 2>"$work/server.err" &
    pids+=($!)
    exec 7>"$work/server.in" 8<"$work/server.out"
    local line
    line=$(wait_line 8 'listening on ' 60) || fail "the demo server did not start"
    server_port=${line##* }
}

# wait_line <fd> <prefix> [seconds]: prints the first line on fd that starts with prefix.
wait_line() {
    local fd=$1 prefix=$2 deadline=$((SECONDS + ${3:-30})) line
    while ((SECONDS < deadline)); do
        IFS= read -r -t $((deadline - SECONDS + 1)) -u "$fd" line || return 1
        line=${line%$'\r'}
        if [[ $line == "$prefix"* ]]; then
            echo "$line"
            return 0
        fi
    done
    return 1
}

# start_capture: tshark on loopback for the server's address and port, into $work/capture.pcapng.
# It also prints a summary line per packet: the capture counts as live once it has shown a device
# list asked for after it started ("Capturing on" comes before packets are really seen), and
# stop_capture uses the same kind of marker at the end.
start_capture() {
    # A large capture buffer: on a loaded machine a small one drops packets.
    tshark -l -i lo -B 64 -f "host $server_address and tcp port $server_port" -d "tcp.port==$server_port,usbip" \
        -w "$work/capture.pcapng" -P >"$work/tshark.out" 2>"$work/tshark.err" &
    capture_pid=$!
    pids+=($capture_pid)
    lists_seen=0
    local deadline=$((SECONDS + 60))
    until grep -q 'Capturing on' "$work/tshark.err" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "tshark did not start"
        kill -0 "$capture_pid" 2>/dev/null || fail "tshark exited"
        sleep 0.05
    done
    until (($(grep -c 'Device List Response' "$work/tshark.out" || true) > 0)); do
        ((SECONDS < deadline)) || fail "tshark saw no traffic"
        usbip_list || true
        local settle=$((SECONDS + 2))
        while ((SECONDS < settle)) && (($(grep -c 'Device List Response' "$work/tshark.out" || true) == 0)); do
            sleep 0.05
        done
    done
    lists_seen=$(grep -c 'Device List Response' "$work/tshark.out")
}

# stop_capture: lists the devices once more as a marker and stops once tshark has printed that
# reply, so no packet of the checks is still on its way into the capture file.
stop_capture() {
    local deadline=$((SECONDS + 30))
    usbip_list || true
    until (($(grep -c 'Device List Response' "$work/tshark.out" || true) >= lists_seen)); do
        ((SECONDS < deadline)) || fail "tshark did not see the marker"
        sleep 0.05
    done
    kill -INT "$capture_pid"
    wait "$capture_pid" || true
}

# decoded_fields <display filter> <fields...>: one line per USB/IP PDU, fields joined by '|'.
decoded_fields() {
    local filter=$1
    shift
    local args=()
    for f in "$@"; do args+=(-e "$f"); done
    tshark -r "$work/capture.pcapng" -d "tcp.port==$server_port,usbip" -Y "$filter" -T fields -E separator='|' \
        "${args[@]}" 2>/dev/null
}

# expect_no_malformed: nothing in the capture is malformed or flagged as an error.
expect_no_malformed() {
    local bad
    bad=$(tshark -r "$work/capture.pcapng" -d "tcp.port==$server_port,usbip" \
        -Y '_ws.malformed || _ws.expert.severity >= error' 2>/dev/null)
    [[ -z $bad ]] || fail "malformed packets in the capture: $bad"
    pass "no malformed packet"
}

# usbip_list: `usbip list` against the server into $out, counted for stop_capture's marker.
lists_seen=0
usbip_list() {
    lists_seen=$((lists_seen + 1))
    out=$(usbip --tcp-port "$server_port" list -r "$server_address" 2>&1)
}

contains() { [[ $1 == *"$2"* ]] || fail "expected '$2' in: $1"; }

# has_line <text> <line>: whether text holds that exact line. Not `echo | grep -q`: under pipefail
# grep leaving at its first match breaks the pipe while echo may still be writing, and the check fails.
has_line() { grep -qxF -- "$2" <<<"$1"; }
