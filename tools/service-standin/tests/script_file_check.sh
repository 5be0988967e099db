#!/usr/bin/env bash
# ZolteServiceStandin with a script file: a scripted reply overrides the service, a fault from the file
# hits the service's answer as many times as it says, an answer without end keeps coming, a dripping one
# arrives whole but slowly, and a fault of an unknown kind refuses the file.
# Usage: script_file_check.sh <ZolteServiceStandin> <folder of the build's keys>
set -euo pipefail
standin=$1
keys=$2
port=
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
# A command that fails outside a check ends the script under -e: say which, and what the stand-in logged.
trap 'status=$?; trap - ERR; echo "FAIL: line $LINENO: $BASH_COMMAND (exit $status)" >&2
      cat "$work/log" >&2 2>/dev/null || true' ERR

status_of() {
  curl -s -o /dev/null -w '%{http_code}' --cacert "$keys/test-authority.pem" \
    --resolve "localhost:$port:127.0.0.1" "https://localhost:$port$1"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

fetch() {
  curl -s --cacert "$keys/test-authority.pem" --resolve "localhost:$port:127.0.0.1" "$@"
}

# Starts the stand-in with the script on the first port of a few that it can listen on. The ports lie
# below the kernel's range for outgoing connections, which may hold any port of that range a while;
# one that another program listens on makes the stand-in end with 1, and the next is tried.
start_standin() {
  local candidate
  for candidate in 24300 24301 24302 24303 24304; do
    port=$candidate
    "$standin" --address 127.0.0.1 --port "$port" --script "$1" >"$work/log" 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      [[ $(status_of /next/api/account/announcements) == 200 ]] && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
  done
  fail "the stand-in listened on none of ports 24300-24304: $(cat "$work/log")"
}

cat >"$work/script.json" <<'JSON'
{"routes": [{"method": "GET", "target": "/next/api/account/announcements", "status": 200,
             "body": {"success": true, "data": {"items": []}}},
            {"method": "GET", "target": "/next/api/account/wallet", "status": 200, "body": "{",
             "delivery": "endless"},
            {"method": "GET", "target": "/next/api/account/session", "status": 200,
             "body": {"a": 1}, "delivery": "drip", "drip_ms": 300}],
 "faults": [{"method": "GET", "path": "/next/api/account/policy", "kind": "fail", "status": 503, "times": 2}]}
JSON
start_standin "$work/script.json"
for expected in 503 503 200; do
  got=$(status_of /next/api/account/policy)
  [[ $got == "$expected" ]] || fail "policy answered $got, expected $expected"
done
endless=$(fetch "https://localhost:$port/next/api/account/wallet" | head -c 3000000 | wc -c || true)
[[ $endless == 3000000 ]] || fail "the endless answer stopped after $endless bytes"
code=0
fetch -m 1 -o /dev/null "https://localhost:$port/next/api/account/session" || code=$?
[[ $code == 28 ]] || fail "a dripping answer of 7 bytes came within 1 s (curl $code)"
dripped=$(fetch -m 10 "https://localhost:$port/next/api/account/session")
[[ $dripped == '{"a":1}' ]] || fail "the dripping answer arrived as $dripped"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=

echo '{"faults": [{"method": "GET", "path": "/next/api/account/policy", "kind": "explode"}]}' >"$work/bad.json"
code=0
"$standin" --address 127.0.0.1 --port "$port" --script "$work/bad.json" >"$work/bad.log" 2>&1 || code=$?
[[ $code == 2 ]] || fail "an unknown fault kind ended the stand-in with $code, expected 2"
grep -q "cannot read the script" "$work/bad.log" || fail "no word about the script: $(cat "$work/bad.log")"
echo "1 passed, 0 failed"
