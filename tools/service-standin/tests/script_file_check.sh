#!/usr/bin/env bash
# ZolteServiceStandin with a script file: a scripted reply overrides the service, a fault from the file
# hits the service's answer as many times as it says, an answer without end keeps coming, a dripping one
# arrives whole but slowly, and a fault of an unknown kind refuses the file.
# Usage: script_file_check.sh <ZolteServiceStandin> <folder of the build's keys>
set -euo pipefail
standin=$1
keys=$2
port=44300
work=$(mktemp -d)
pid=
trap '[[ -n $pid ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

status_of() {
  curl -s -o /dev/null -w '%{http_code}' --cacert "$keys/test-authority.pem" \
    --resolve "localhost:$port:127.0.0.1" "https://localhost:$port$1"
}
fail() { echo "FAIL: $*" >&2; exit 1; }

fetch() {
  curl -s --cacert "$keys/test-authority.pem" --resolve "localhost:$port:127.0.0.1" "$@"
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
"$standin" --address 127.0.0.1 --port "$port" --script "$work/script.json" >"$work/log" 2>&1 &
pid=$!
for _ in $(seq 50); do
  [[ $(status_of /next/api/account/announcements) == 200 ]] && break
  sleep 0.1
done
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
