#!/usr/bin/env bash
# cmake/with-own-user: a test runs with a home, settings, data, cache, session, temporary and
# named-object folder of its own, never the user's, all removed after it (also when it fails, and with
# the folder in /tmp that a client made for its sockets); it ends as the test ended, of the same signal
# when a signal ended it; nothing it started outlives it, however it ends (it ends, it is killed, its
# wrapper is killed, ctest ends it at its time-out, ctest itself is ended); and every test of the build
# runs that way.
#   own_user_test.sh RUNNER KEEPER BUILD_FOLDER CTEST
set -uo pipefail
runner=$1 keeper=$2 build=$3 ctest=$4
failures=0
check() { # check <what> <expected> <actual>
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
variables=(HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR ZOLTE_IPC_DIR TMPDIR)

# What the test sees, written down by the test itself; it fails on purpose.
# shellcheck disable=SC2016 # expanded by the test's shell
"$runner" "$keeper" bash -c '
  for variable in "$@"; do
    folder=${!variable}
    echo "$variable $folder $(stat -c "%U %a" "$folder")" >>"$0/seen"
    touch "$folder/written" || exit 90
  done
  made=$(mktemp -d /tmp/zolte-XXXXXX)
  mkdir -p "$XDG_CACHE_HOME/zolte-runtime" && ln -s "$made" "$XDG_CACHE_HOME/zolte-runtime/folder"
  echo "made $made" >>"$0/seen"
  echo "temporary $(mktemp -d)" >>"$0/seen"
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
read -r _ temporary _ < <(grep "^TMPDIR " "$work/seen")
check "a session folder of its own (6 letters) fits beside it in the temporary folder" yes \
  "$( ((${#temporary} + 7 + 1 + 79 <= 106)) && echo yes)"
read -r _ made < <(grep "^made " "$work/seen")
check "the folder a client made in /tmp is gone" no "$([[ -e $made ]] && echo yes || echo no)"
read -r _ made < <(grep "^temporary " "$work/seen")
check "a temporary folder the test made lives in its own" yes "$([[ $made == "$temporary"/* ]] && echo yes)"

# How the wrapper ends, as its caller sees it: "exit:N", "signal:N" or "stopped" (then it is killed).
ends_as() { # ends_as <test's shell command>
  perl -MPOSIX=:sys_wait_h -e '
    defined(my $pid = fork) or die "fork: $!";
    if ($pid == 0) { exec @ARGV or exit 127 }
    waitpid($pid, WUNTRACED);
    my $status = ${^CHILD_ERROR_NATIVE}; # $? tells no stop
    if (WIFSTOPPED($status)) { kill "KILL", $pid; waitpid($pid, 0); print "stopped" }
    elsif (WIFSIGNALED($status)) { print "signal:", WTERMSIG($status) }
    else { print "exit:", WEXITSTATUS($status) }' "$runner" "$keeper" bash -c "$1"
}
# test's end | how the wrapper ends
ends=(
  "exit 3|exit:3"
  "exit 147|exit:147"
  "exit 148|exit:148"
  'kill -s TERM $$|signal:15'
  'kill -s SEGV $$|signal:11'
  'kill -s KILL $$|signal:9'
)
for row in "${ends[@]}"; do
  check "a test that ends with '${row%%|*}' ends its wrapper so" "${row#*|}" "$(ends_as "${row%%|*}")"
done

# A test that leaves programs behind: a child, a daemon (its parent gone at once), and, with "stubborn",
# one that ignores SIGTERM; a folder in its temporary folder and a display lock it held. It writes their
# process ids to <case>/left and its folders and lock to <case>/seen, says "ready" and then, unless it
# is to end, waits to be killed.
#   leaving.sh <case folder> ends|waits [stubborn]
cat >"$work/leaving.sh" <<'TEST'
case_folder=$1 ending=$2 stubborn=${3:-}
sleep 1000 &
echo "$!" >>"$case_folder/left"
( setsid bash -c 'echo "$$" >>"$0/left"; exec sleep 1000' "$case_folder" </dev/null >/dev/null 2>&1 & )
if [[ $stubborn == stubborn ]]; then
  bash -c 'trap "" TERM; while :; do sleep 1; done' &
  echo "$!" >>"$case_folder/left"
fi
echo "folder $(dirname "$HOME")" >>"$case_folder/seen"
echo "folder $(mktemp -d)" >>"$case_folder/seen"
lock=/tmp/zolte-x-display-9$$.lock
exec 9>"$lock" && flock 9 && echo "lock $lock" >>"$case_folder/seen"
echo "$$" >"$case_folder/test"
until (($(wc -l <"$case_folder/left") >= 2)); do sleep 0.1; done
touch "$case_folder/ready"
[[ $ending == ends ]] && exit 0
wait
TEST

# Waits (at most a minute, as the machine may be busy) until <what> holds.
eventually() { # eventually <command...>
  local tries
  for ((tries = 0; tries < 600; tries++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
alive() { # alive <pid>: running, not a zombie
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [[ ${stat:0:1} != Z ]]
}
none_alive() { # none_alive <file of pids>
  local pid
  while read -r pid; do alive "$pid" && return 1; done <"$1"
  return 0
}
nothing_there() { # nothing_there <file of "kind path" lines>
  local path
  while read -r _ path; do [[ -e $path ]] && return 1; done <"$1"
  return 0
}
# Checks that what the case's test left is gone: its programs ended, its folders and its lock removed.
left_nothing() { # left_nothing <case> <programs it started>
  local case=$1 folder=$work/$1
  check "$case: the test started its programs" "$2" "$(sort -u "$folder/left" 2>/dev/null | wc -l)"
  check "$case: the test made its folders and lock" 3 "$(wc -l <"$folder/seen" 2>/dev/null)"
  check "$case: nothing it started is still running" yes "$(eventually none_alive "$folder/left" && echo yes)"
  check "$case: no folder or lock of it is left" yes "$(eventually nothing_there "$folder/seen" && echo yes)"
}
start_case() { # start_case <case> <ending> [stubborn]: the wrapper in the background; its pid in $wrapper
  mkdir "$work/$1"
  "$runner" "$keeper" bash "$work/leaving.sh" "$work/$1" "${@:2}" &
  wrapper=$!
  eventually test -e "$work/$1/ready" || echo "FAIL $1: the test did not get ready"
}

start_case ends ends stubborn
wait "$wrapper"
check "ends: the wrapper ends as the test did" 0 $?
left_nothing ends 3

start_case killed waits
kill -s KILL "$(cat "$work/killed/test")"
wait "$wrapper" 2>/dev/null
check "killed: the wrapper ends as the test did (SIGKILL)" $((128 + 9)) $?
left_nothing killed 2

start_case wrapper-killed waits
kill -s KILL "$wrapper"
wait "$wrapper" 2>/dev/null
left_nothing wrapper-killed 2

# ctest kills a test's process tree with SIGKILL at its time-out.
mkdir -p "$work/ctest" "$work/timed-out"
{
  printf 'add_test(timed-out "%s" "%s" bash "%s" "%s" waits)\n' "$runner" "$keeper" "$work/leaving.sh" \
    "$work/timed-out"
  echo 'set_tests_properties(timed-out PROPERTIES TIMEOUT 20)'
} >"$work/ctest/CTestTestfile.cmake"
"$ctest" --test-dir "$work/ctest" >"$work/ctest/output" 2>&1
check "time-out: ctest ended the test at its time-out" 1 "$(grep -c 'Test #1: timed-out .*Timeout' "$work/ctest/output")"
left_nothing timed-out 2

# ctest itself ended, by SIGTERM or SIGKILL, while its test runs: the test ends with it, nothing it
# started is left, not even with the whole time-out still ahead.
for signal in TERM KILL; do
  case=ctest-$signal
  mkdir -p "$work/$case" "$work/$case-tests"
  {
    printf 'add_test(%s "%s" "%s" bash "%s" "%s" waits)\n' "$case" "$runner" "$keeper" "$work/leaving.sh" \
      "$work/$case"
    echo "set_tests_properties($case PROPERTIES TIMEOUT 1500)"
  } >"$work/$case-tests/CTestTestfile.cmake"
  "$ctest" --test-dir "$work/$case-tests" >"$work/$case-tests/output" 2>&1 &
  ctest_pid=$!
  eventually test -e "$work/$case/ready" || echo "FAIL $case: the test did not get ready"
  kill -s "$signal" "$ctest_pid"
  wait "$ctest_pid" 2>/dev/null
  left_nothing "$case" 2
done

# Every test of this build runs as a user of its own, under the keeper. Listed from a copy of the build's
# test files: ctest writes its log into the folder it lists, where the run of this very test writes its own.
mkdir "$work/tests" && (cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$work/tests" \;)
"$ctest" --test-dir "$work/tests" --show-only=json-v1 >"$work/tests.json"
check "the build's tests are listed, this one among them" 1 "$(grep -c '"name" : "build-tests-own-user"' "$work/tests.json")"
strays=$(cmake -DTESTS="$work/tests.json" -DRUNNER="$runner" -DKEEPER="$keeper" \
  -P "$(dirname "${BASH_SOURCE[0]}")/tests_not_run_by.cmake" 2>&1)
check "tests that run as the user who runs them" "" "$strays"

echo "$failures failed"
((failures == 0))
