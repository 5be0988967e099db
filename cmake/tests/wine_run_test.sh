#!/usr/bin/env bash
# cmake/wine-run tells a program that Wine could not start from one that ran and failed, and starts only
# the first once more. The 64-bit loader is a stand-in that acts out, run after run, what Wine's does.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
failures=0
check() { # check <what> <expected> <actual>
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/prefix"
echo registry >"$work/prefix/system.reg"
program=$work/prog.exe
{ printf 'MZ'; head -c 58 /dev/zero; printf '\x40\x00\x00\x00'; printf 'PE\x00\x00\x64\x86'; } >"$program"

# Its n-th run does the n-th of ZOLTE_TEST_ACTIONS.
cat >"$work/bin/wine64" <<'STUB'
#!/bin/sh
run=$(($(cat "$ZOLTE_TEST_RUNS" 2>/dev/null || echo 0) + 1))
echo "$run" >"$ZOLTE_TEST_RUNS"
set -- $ZOLTE_TEST_ACTIONS
shift $((run - 1))
not_started() { # what start.exe prints when it could not start the program the loader handed it
  printf 'Application could not be started, or no application associated with the specified file.\n'
  printf 'ShellExecuteEx failed: Internal error.\r\n\n'
}
case $1 in
  not-started) not_started; exit 1 ;;
  ok) echo ran; exit 0 ;;
  ran-failed) echo ran; exit 1 ;;
  ran-child-not-started) echo ran; not_started; exit 1 ;;
  silent-failed) exit 1 ;;
  silent-53) echo "wine: failed to open the program: c0000135" >&2; exit 53 ;;
  ran-53) echo ran; exit 53 ;;
  much) seq 1 100000; exit 0 ;;
  ready-then-wait)
    echo ready
    for _ in $(seq 600); do [ -e "$ZOLTE_TEST_GO" ] && exit 0; sleep 0.1; done
    exit 1 ;;
esac
STUB
chmod +x "$work/bin/wine64"

# runs | runs made | status | wine-run's last line (PROG for the program)
cases=(
  "not-started ok|2|0|wine-run: Wine did not start PROG (start.exe: ShellExecuteEx failed: Internal error.); starting it once more"
  "not-started not-started|2|1|wine-run: Wine did not start PROG the second time either (start.exe: ShellExecuteEx failed: Internal error.)"
  "ran-failed|1|1|wine-run: PROG ended with status 1"
  "ran-child-not-started|1|1|wine-run: PROG ended with status 1"
  "silent-failed|1|1|wine-run: PROG ended with status 1"
  "silent-53|1|53|wine-run: PROG ended with status 53 before printing anything, the status with which Wine's loader ends a program it cannot start (0xc0000135: a DLL it imports, or the program itself, is missing): Wine's lines above say whether it did"
  "ran-53|1|53|wine-run: PROG ended with status 53"
  "ok|1|0|"
)
run_wine_run() { # run_wine_run <actions>: wine-run's standard output into $work/out, its errors into $work/err
  rm -f "$work/runs"
  ZOLTE_WINE_LOADER64=$work/bin/wine64 ZOLTE_WINE_MODE=64-only ZOLTE_WINEPREFIX=$work/prefix \
    ZOLTE_TEST_RUNS=$work/runs ZOLTE_TEST_GO=$work/go ZOLTE_TEST_ACTIONS=$1 "$here/../wine-run" "$program" >"$work/out" 2>"$work/err"
}
for row in "${cases[@]}"; do
  IFS='|' read -r actions runs status said <<<"$row"
  run_wine_run "$actions"
  check "$actions: status" "$status" "$?"
  check "$actions: runs" "$runs" "$(cat "$work/runs")"
  check "$actions: says" "${said//PROG/$program}" "$(grep '^wine-run:' "$work/err" | tail -n 1)"
done

# What the program printed is passed on whole, and once for each run.
run_wine_run "not-started ok"
check "output of a program started a second time" 2 "$(grep -c -e '^Application could not' -e '^ran$' "$work/out")"
run_wine_run much
check "much output passed on whole" "$(seq 1 100000 | md5sum)" "$(md5sum <"$work/out")"

# A line the program prints is passed on while it runs (a test waits for its ready line, then goes on).
run_wine_run ready-then-wait &
running=$!
for ((tries = 0; tries < 600; tries++)); do grep -q '^ready$' "$work/out" 2>/dev/null && break; sleep 0.1; done
check "a line passed on while the program runs" ready "$(cat "$work/out" 2>/dev/null)"
touch "$work/go"
wait "$running"
check "the program that waited ends well" 0 "$?"

((failures == 0)) && echo "all passed" || { echo "$failures failed"; exit 1; }
