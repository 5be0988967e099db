#!/usr/bin/env bash
# cmake/wine-run says its usage without making anything, ends with its program although Wine's server
# keeps its errors open, and a stop ends it and what it started, leaving no prefix half made. The 64-bit
# loader and wineserver are stand-ins acting out what Wine's do.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
failures=0
check() { # check <what> <expected> <actual>
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}
present() { [[ -e $1 ]] && echo present || echo absent; }
# A process that ended and was not yet waited for by its parent counts as gone.
running() {
  local state
  state=$(awk '{ print $3 }' "/proc/${1:-none}/stat" 2>/dev/null)
  [[ -n $state && $state != Z ]] && echo running || echo gone
}
# Waits until <file> is not empty, at most a minute.
wait_for_file() {
  for ((tries = 0; tries < 600; tries++)); do [[ -s $1 ]] && return 0; sleep 0.1; done
  return 1
}
# Waits until process <pid>, a child of this shell, ends, at most a minute; sets ended to its status, or
# to "running" (and ends it) when it did not.
wait_for_end() {
  for ((tries = 0; tries < 600; tries++)); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    kill -s KILL "$1"
    wait "$1" 2>/dev/null
    ended=running
  else
    wait "$1"
    ended=$?
  fi
}

work=$(mktemp -d)
lingering=() # what the stand-ins left running, ended with this test
cleanup() {
  local pid
  for pid in "${lingering[@]}" $(cat "$work"/*.pid 2>/dev/null); do kill -s KILL "$pid" 2>/dev/null; done
  [[ -s $work/root ]] && rm -rf "$(cat "$work/root")"
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/bin" "$work/prefix"
echo registry >"$work/prefix/system.reg"
program=$work/prog.exe
{ printf 'MZ'; head -c 58 /dev/zero; printf '\x40\x00\x00\x00'; printf 'PE\x00\x00\x64\x86'; } >"$program"

# As Wine's: wineboot makes a prefix slowly, its server's folder in a root of its own in /tmp first; a
# program may start a server that keeps the program's standard error open and outlives it; wineserver -k
# ends a prefix's processes.
cat >"$work/bin/wine64" <<'STUB'
#!/bin/bash
if [[ $1 == wineboot ]]; then
  [[ $ZOLTE_TEST_ACTION == boot ]] || { echo "wineboot ran" >&2; exit 1; }
  echo $$ >"$ZOLTE_TEST_WORK/wineboot.pid"
  mkdir -p "$WINEPREFIX"
  root=$(mktemp -d /tmp/wine-XXXXXX)
  echo "$root" >"$ZOLTE_TEST_WORK/root"
  mkdir "$root/$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))"
  mkdir -p "$WINEPREFIX/drive_c/windows"
  echo half >"$WINEPREFIX/drive_c/windows/win.ini"
  echo "$WINEPREFIX" >"$ZOLTE_TEST_WORK/booting"
  exec sleep 1000
fi
case $ZOLTE_TEST_ACTION in
  server-keeps-errors)
    sleep 1000 >/dev/null &
    echo $! >"$ZOLTE_TEST_WORK/server.pid"
    echo "a line of the program's errors" >&2
    echo ran ;;
  ready-then-wait)
    echo $$ >"$ZOLTE_TEST_WORK/program.pid"
    echo ready
    exec sleep 1000 ;;
esac
STUB
cat >"$work/bin/wineserver" <<'STUB'
#!/bin/sh
echo "$*" >>"$ZOLTE_TEST_WORK/wineserver-calls"
[ "$1" = -k ] && [ -s "$ZOLTE_TEST_WORK/wineboot.pid" ] && kill -s KILL "$(cat "$ZOLTE_TEST_WORK/wineboot.pid")"
exit 0
STUB
chmod +x "$work/bin/wine64" "$work/bin/wineserver"
# wine_run <action> <arguments>...: wine-run with the stand-ins and a template of its own to make, in
# place of the subshell it is called in (a signal to that subshell's process reaches wine-run).
wine_run() {
  local action=$1
  shift
  PATH=$work/bin:$PATH ZOLTE_WINE_LOADER64=$work/bin/wine64 ZOLTE_WINE_MODE=64-only \
    ZOLTE_WINE_TEMPLATE=$work/build/wine-template ZOLTE_WINEPREFIX=$work/build/wine-prefix \
    ZOLTE_TEST_WORK=$work ZOLTE_TEST_ACTION=$action exec "$here/../wine-run" "$@"
}

# Its usage, and nothing made.
out=$(wine_run none --help 2>"$work/err")
check "--help: status" 0 "$?"
check "--help: says its usage" "usage: cmake/wine-run <Windows program> [<argument>...]" "$(head -n 1 <<<"$out")"
check "--help: nothing on its errors" "" "$(cat "$work/err")"
out=$(wine_run none 2>&1 >/dev/null)
check "no program: status" 64 "$?"
check "no program: says its usage on its errors" "usage: cmake/wine-run <Windows program> [<argument>...]" \
  "$(head -n 1 <<<"$out")"
check "usage: no Wine prefix made" absent "$(present "$work/build")"

# A program whose Wine server keeps its errors open: the errors are passed on, and whoever reads them
# through a pipe sees them end with the program, while the server still runs.
mkdir -p "$work/build/wine-prefix"
echo registry >"$work/build/wine-prefix/system.reg"
wine_run server-keeps-errors "$program" 2>&1 | cat >"$work/out" &
reader=$!
wait_for_end "$reader"
check "a server keeping its errors: the pipe ends" 0 "$ended"
check "a server keeping its errors: what it said" "a line of the program's errors
ran" "$(sort "$work/out")"
check "a server keeping its errors: the server still ran" running "$(running "$(cat "$work/server.pid")")"
kill -s KILL "$(cat "$work/server.pid")"
rm -f "$work/server.pid"

# Stopped while its program runs: it ends at once, and the program with it.
wine_run ready-then-wait "$program" >"$work/out" 2>&1 &
runner=$!
wait_for_file "$work/program.pid"
for ((tries = 0; tries < 600; tries++)); do grep -q '^ready' "$work/out" && break; sleep 0.1; done
kill -s TERM "$runner"
wait_for_end "$runner"
check "stopped while its program runs: status" 143 "$ended"
check "stopped while its program runs: the program ended" gone "$(running "$(cat "$work/program.pid")")"

# Stopped while the Wine prefix is made: it ends at once; wineboot and the staging prefix's server
# ended, and neither the half-made prefix nor the server's folder in /tmp is left.
rm -rf "$work/build"
wine_run boot "$program" >"$work/out" 2>&1 &
runner=$!
wait_for_file "$work/booting"
check "the prefix is being made in" "$work/build/wine-template.new" "$(cat "$work/booting")"
kill -s TERM "$runner"
wait_for_end "$runner"
check "stopped while the prefix is made: status" 143 "$ended"
check "stopped while the prefix is made: wineboot ended" gone "$(running "$(cat "$work/wineboot.pid")")"
check "stopped while the prefix is made: its server was ended" yes \
  "$(grep -qx -- -k "$work/wineserver-calls" 2>/dev/null && echo yes || echo no)"
check "stopped while the prefix is made: no half-made prefix" absent "$(present "$work/build/wine-template.new")"
check "stopped while the prefix is made: no template" absent "$(present "$work/build/wine-template")"
check "stopped while the prefix is made: no server folder in /tmp" absent "$(present "$(cat "$work/root")")"

((failures == 0)) && echo "all passed" || { echo "$failures failed"; exit 1; }
