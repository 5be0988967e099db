#!/usr/bin/env bash
# One test run by name, as the README says, in a build folder the demo built: ctest there says which
# programs to build first and what builds them, and once they are built (and nothing else), the test
# runs. The build folder is a copy of this build's test lists whose programs are only the demo's (the
# targets scripts/demo builds), each built program a link to this build's; `ctest --test-dir` runs it as
# `ctest --preset` runs the checkout's own.
# Usage: one_test_check.sh <checkout> <this build folder> <ctest>
set -euo pipefail
checkout=$1 build=$2 ctest=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  failures=$((failures + 1))
}

# The targets scripts/demo builds: the words after --target on its build step.
demo_targets=$(grep -m 1 -o -- '--target .*' "$checkout/scripts/demo" | cut -d' ' -f2-)
[[ -n $demo_targets ]] || { echo "FAIL: scripts/demo builds no --target" >&2; exit 1; }

# A build folder as the demo leaves it: every test list (the demo configures the whole build), and of the
# programs only the demo's.
demo_built_folder() {
  rm -rf "$work/build"
  (cd "$build" && find . -name CTestTestfile.cmake -print0) | while IFS= read -r -d '' list; do
    mkdir -p "$work/build/$(dirname "$list")"
    sed "s#\"$build/bin/#\"$work/build/bin/#g" "$build/$list" >"$work/build/$list"
  done
  mkdir "$work/build/bin"
  local target
  for target in $demo_targets; do
    [[ ! -e $build/bin/$target ]] || ln -s "$build/bin/$target" "$work/build/bin/$target"
  done
}

# test | the programs it needs that the demo does not build
cases=(
  "scripts-help|zolte-test-keeper"
  "platform-frame-rules|zolte-test-keeper platform-frame-rules"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name needed <<<"$entry"
  demo_built_folder
  status=0
  "$ctest" --test-dir "$work/build" --output-on-failure -R "^$name\$" >"$work/out" 2>&1 || status=$?
  ((status != 0)) || fail "$name" "passed in a build folder that lacks its programs"
  expected="build them first: cmake --build $work/build --target $needed (or every test: cmake --build $work/build)"
  grep -qF -- "$expected" "$work/out" ||
    fail "$name" "it does not say \"$expected\"; it says: $(awk '/\*\*\*/ { getline; print; exit }' "$work/out")"
  # What it names are this build's targets; built (linked in), they are all the test needs.
  for target in $needed; do
    ninja -C "$build" -t query "$target" >/dev/null 2>&1 || fail "$name" "\"$target\" is no target of the build"
    ln -s "$build/bin/$target" "$work/build/bin/$target"
  done
  status=0
  "$ctest" --test-dir "$work/build" --output-on-failure -R "^$name\$" >"$work/out" 2>&1 || status=$?
  ((status == 0)) || fail "$name" "with its programs built, exit code $status: $(tail -n 8 "$work/out")"
done
((failures == 0)) || exit 1
echo "${#cases[@]} tests said what to build first in the demo's build folder, and ran once it was built"
