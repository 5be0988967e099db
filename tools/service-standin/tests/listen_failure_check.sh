#!/usr/bin/env bash
# ZolteServiceStandin that cannot listen ends with 1 and says why: a port another program holds is named
# as taken, without the hint about root, which comes only where the privilege for a port below 1024 is
# missing. Root takes the low ports itself; a run without root checks the missing privilege only.
# Usage: listen_failure_check.sh <ZolteServiceStandin>
set -euo pipefail
standin=$1
work=$(mktemp -d)
holder=
trap '[[ -z $holder ]] || { kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; }; rm -rf "$work"' EXIT
hint='needs root (or the capability CAP_NET_BIND_SERVICE)'
failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  failures=$((failures + 1))
}

# Runs the stand-in on 127.0.0.1:$2 with the words before it ($1, may be empty); its exit code.
run_standin() {
  local status=0
  # shellcheck disable=SC2086 # the words before it
  timeout 60 $1 "$standin" --address 127.0.0.1 --port "$2" >"$work/log" 2>&1 || status=$?
  echo "$status"
}

# A first stand-in holding one of a few low ports (`port`), as a program that took port 443 first does.
hold_low_port() {
  for port in 1019 1020 1021 1022 1023; do
    "$standin" --address 127.0.0.1 --port "$port" >"$work/holder.log" 2>&1 &
    holder=$!
    for _ in $(seq 300); do
      grep -q 'listening on port' "$work/holder.log" && return 0
      kill -0 "$holder" 2>/dev/null || break
      sleep 0.1
    done
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=
  done
  return 1
}

checked=0
if ((EUID == 0)); then
  hold_low_port || { echo "FAIL: the first stand-in listened on none of ports 1019-1023" >&2; exit 1; }
  status=$(run_standin "" "$port")
  what="port $port held by another program, as root"
  [[ $status == 1 ]] || fail "$what" "exit code $status, not 1"
  grep -q 'already in use' "$work/log" || fail "$what" "it does not say the port is taken: $(cat "$work/log")"
  ! grep -qF "$hint" "$work/log" || fail "$what" "it gives the hint about root: $(cat "$work/log")"
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=
  checked=$((checked + 1))
  # Root without the capability to take a low port.
  without_privilege="setpriv --bounding-set -net_bind_service --inh-caps -net_bind_service"
else
  without_privilege=
fi
if (($(sysctl -n net.ipv4.ip_unprivileged_port_start) > 1023)); then
  status=$(run_standin "$without_privilege" 1023)
  what="port 1023 without the privilege"
  [[ $status == 1 ]] || fail "$what" "exit code $status, not 1"
  grep -qF "listening on port 1023 $hint" "$work/log" || fail "$what" "it gives no hint about root: $(cat "$work/log")"
  checked=$((checked + 1))
else
  echo "not run: every port may be taken without a privilege here (net.ipv4.ip_unprivileged_port_start)"
fi
((failures == 0)) || exit 1
echo "$checked listen failures said why"
