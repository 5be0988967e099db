#!/usr/bin/env bash
# The commands' --help prints their help and nothing else: no setup, no build, no program started.
# Every program they could start first is replaced by one that only notes its name.
# Usage: help_check.sh <checkout>
set -euo pipefail
checkout=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for program in apt-get dpkg dpkg-query debconf-set-selections cmake ctest ninja Xvfb curl wine wineboot \
  wineserver unshare clang-format; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$program" "$work/started" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
done

failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  failures=$((failures + 1))
}

# command | a line its help must hold
cases=(
  "scripts/demo --help|scripts/demo --bridge"
  "scripts/demo -h|scripts/demo [--seconds N]"
  "scripts/demo --seconds 5 --help|scripts/demo [--seconds N]"
  "scripts/demo --bridge --help|scripts/demo --bridge [--seconds N] [--png PATH]"
  "scripts/demo --bridge --seconds 3 -h|scripts/demo --bridge [--seconds N] [--png PATH]"
  # Both demos' --seconds take the same bound, and say it.
  "scripts/demo --help|screenshot, 1 to 3600 s (default 20)"
  "scripts/demo --bridge --help|how long the session runs, 1 to 3600 s (default"
  "scripts/test --help|ZOLTE_TEST_PRESETS"
  "scripts/test --help|all four presets: linux linux-asan win64 win32"
  "scripts/test --help|scripts/private-network ctest --preset linux -R '^client-startup-' -j3"
  "scripts/setup --help|scripts/setup PRESET..."
  "scripts/setup demo --help|scripts/setup demo"
  "scripts/setup linux -h|scripts/setup PRESET..."
  "scripts/private-network --help|scripts/private-network COMMAND [ARGUMENT...]"
  "scripts/private-network -h|scripts/private-network COMMAND [ARGUMENT...]"
  "scripts/check-format --help|scripts/check-format   takes no arguments"
  "scripts/check-format -h|Lists every tracked C and C++ file"
)
for entry in "${cases[@]}"; do
  command=${entry%%|*} expected=${entry#*|}
  rm -f "$work/started"
  status=0
  # shellcheck disable=SC2086 # the command's words
  (cd "$checkout" && PATH=$work/bin:$PATH timeout 20 $command) >"$work/out" 2>"$work/err" </dev/null ||
    status=$?
  ((status == 0)) || fail "$command" "exit code $status"
  [[ ! -s $work/err ]] || fail "$command" "wrote to standard error: $(head -n 3 "$work/err")"
  [[ ! -e $work/started ]] || fail "$command" "started $(tr '\n' ';' <"$work/started")"
  grep -qF -- "$expected" "$work/out" || fail "$command" "its help lacks \"$expected\""
  script_line=$(grep -m 1 -E '^(set|cd|for|if|source) ' "$work/out" || true)
  [[ -z $script_line ]] || fail "$command" "printed a line of the script: $script_line"
  ! grep -q '^#' "$work/out" || fail "$command" "printed comment marks"
done
((failures == 0)) || exit 1
echo "help of ${#cases[@]} command lines: only help"
