#!/usr/bin/env bash
# cmake/with-own-user: a test runs with a home, settings, data, cache, session and named-object folder
# of its own, never the user's, all removed after it (also when it fails, and with the folder in /tmp
# that a client made for its sockets); and every test of the build runs that way.
#   own_user_test.sh RUNNER BUILD_FOLDER CTEST
set -uo pipefail
runner=$1 build=$2 ctest=$3
failures=0
check() { # check <what> <expected> <actual>
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
variables=(HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR ZOLTE_IPC_DIR)

# What the test sees, written down by the test itself; it fails on purpose.
# shellcheck disable=SC2016 # expanded by the test's shell
"$runner" bash -c '
  for variable in "$@"; do
    folder=${!variable}
    echo "$variable $folder $(stat -c "%U %a" "$folder")" >>"$0/seen"
    touch "$folder/written" || exit 90
  done
  made=$(mktemp -d /tmp/zolte-XXXXXX)
  mkdir -p "$XDG_CACHE_HOME/zolte-runtime" && ln -s "$made" "$XDG_CACHE_HOME/zolte-runtime/folder"
  echo "made $made" >>"$0/seen"
  exit 3' "$work" "${variables[@]}"
check "the test's exit code" 3 $?

for variable in "${variables[@]}"; do
  read -r _ folder owner mode < <(grep "^$variable " "$work/seen")
  check "$variable is set" yes "$([[ -n $folder ]] && echo yes)"
  check "$variable is the test's own, not the user's" yes "$([[ $folder != "${!variable:-}" ]] && echo yes)"
  check "$variable belongs to the user" "$(id -un)" "$owner"
  check "$variable is gone" no "$([[ -e $folder ]] && echo yes || echo no)"
done
read -r _ runtime _ mode < <(grep "^XDG_RUNTIME_DIR " "$work/seen")
check "the session folder is the user's alone" 700 "$mode"
check "the hand-off socket's name (79 bytes) fits beside the session folder" yes \
  "$( ((${#runtime} + 1 + 79 <= 106)) && echo yes)"
read -r _ made < <(grep "^made " "$work/seen")
check "the folder a client made in /tmp is gone" no "$([[ -e $made ]] && echo yes || echo no)"

# Every test of this build runs as a user of its own.
"$ctest" --test-dir "$build" --show-only=json-v1 >"$work/tests.json"
strays=$(cmake -DTESTS="$work/tests.json" -DRUNNER="$runner" \
  -P "$(dirname "${BASH_SOURCE[0]}")/tests_not_run_by.cmake" 2>&1)
check "tests that run as the user who runs them" "" "$strays"

echo "$failures failed"
((failures == 0))
