#!/usr/bin/env bash
# A Windows program that Wine cannot start (a DLL it needs is missing) fails, and the test's output says
# why: Wine's loader names the DLL. A program that ends with a failure and not a word has its status said.
# A program that ran is never started again; one that Wine's loader handed to start.exe, which could not
# start it either, is, once.
#   wine_start_check.sh WINE_RUN PROGRAM
set -uo pipefail
wine_run=$1 program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program alone, without the DLLs beside it in the build's folder; whatever WINEDEBUG the person
# who runs the tests has set ("unset" for none), the output says why.
cp "$program" "$work/"
failures=0
for debug in "${WINEDEBUG-unset}" unset -all; do
  output=$(
    [[ $debug == unset ]] && unset WINEDEBUG || export WINEDEBUG=$debug
    "$wine_run" "$work/$(basename "$program")" --help 2>&1
  )
  status=$?
  echo "$output"
  if ((status == 0)); then
    echo "FAIL with WINEDEBUG $debug: the program ran without its DLLs"
    failures=$((failures + 1))
  elif ! grep -q 'not found' <<<"$output"; then
    echo "FAIL with WINEDEBUG $debug: nothing says why it did not start (status $status)"
    failures=$((failures + 1))
  else
    echo "ok   with WINEDEBUG $debug: it did not start (status $status), and the output says why"
  fi
done

# Wine's own command interpreter, ending at once with status 3 and printing nothing.
output=$("$wine_run" cmd /c exit 3 2>&1)
status=$?
echo "$output"
if ((status != 3)); then
  echo "FAIL a program that ended with status 3 made wine-run end with status $status"
  failures=1
elif ! grep -q 'cmd ended with status 3' <<<"$output"; then
  echo "FAIL nothing says that the silent program ended with status 3"
  failures=1
else
  echo "ok   a silent program's status 3 is said and passed on"
fi
# Wine's command interpreter ending with status 1, as start.exe does when it could not start a program:
# it ran, so it is not started again.
output=$("$wine_run" cmd /c exit 1 2>&1)
status=$?
echo "$output"
if ((status != 1)) || grep -q 'once more' <<<"$output"; then
  echo "FAIL a program that ran and ended with status 1 was started again, or its status lost ($status)"
  failures=1
else
  echo "ok   a program that ran and failed is not started again"
fi

# A file that is no program: the loader runs start.exe in its place, which cannot start it either; so
# the program never ran, and wine-run says so and tries once more.
printf 'MZ no program' >"$work/broken.exe"
output=$("$wine_run" "$work/broken.exe" 2>&1)
status=$?
echo "$output"
if ((status == 0)) || [[ $(grep -c "wine-run: Wine did not start $work/broken.exe" <<<"$output") != 2 ]]; then
  echo "FAIL nothing says, twice, that Wine did not start a program that never ran (status $status)"
  failures=1
else
  echo "ok   a program Wine could not start is said to be one, and started once more"
fi
((failures == 0))
