#!/usr/bin/env bash
# What the commands start before their real work, in a copy of the scripts beside a build folder in a
# given state: a wrong word ends every command at once, with exit code 64 and a message of its own, before
# anything is made or installed (a misspelt preset the test command before any setup), and a run without
# root a demo; the demos configure only a build folder that needs it. Every program they could start is
# replaced by one that notes its name and first arguments; the stand-in cmake fails the build, which ends
# a demo there.
# Usage: command_check.sh <checkout>
set -euo pipefail
checkout=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
for program in apt-get dpkg debconf-set-selections cmake ctest ninja Xvfb curl wine wineboot wineserver \
  unshare; do
  printf '#!/bin/sh\necho "%s $1 $2 $3" >>"%s"\n[ "%s $1" != "cmake --build" ] || exit 3\n' \
    "$program" "$work/started" "$program" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
done
# Every package it is asked about is installed, unless NOTHING_INSTALLED is set: a line for each, its name,
# architecture and state.
cat >"$work/bin/dpkg-query" <<EOF
#!/bin/bash
echo "dpkg-query" >>"$work/started"
[[ -z \${NOTHING_INSTALLED:-} ]] || exit 1
for package; do
  [[ \$package == -* ]] || echo "\${package%%:*}:amd64 install ok installed"
done
EOF
chmod +x "$work/bin/dpkg-query"

failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  failures=$((failures + 1))
}

# A checkout holding the scripts, with build/linux as $1 says: none, configured (a complete
# configuration, newer than the presets), half (a configuration that stopped before writing the build
# files) or old (the presets changed since).
make_checkout() {
  rm -rf "$work/checkout"
  mkdir -p "$work/checkout/cmake"
  cp -r "$checkout/scripts" "$work/checkout/"
  cp "$checkout/cmake/wine-env.sh" "$work/checkout/cmake/"
  cp "$checkout/CMakePresets.json" "$work/checkout/"
  local folder=$work/checkout/build/linux
  case $1 in
    none) ;;
    configured) mkdir -p "$folder" && touch "$folder/CMakeCache.txt" "$folder/build.ninja" ;;
    half) mkdir -p "$folder" && touch "$folder/CMakeCache.txt" ;;
    old)
      mkdir -p "$folder" && touch -d '1 hour ago' "$folder/CMakeCache.txt" "$folder/build.ninja"
      ;;
  esac
}

# What the started programs were, in order, one entry per program call, the package queries folded
# into one: "dpkg-query;cmake --preset linux".
started() {
  [[ -e $work/started ]] || return 0
  awk '$1 == "dpkg-query" { if (queried++) next }
       { $0 = $0; line = $1; for (i = 2; i <= 3 && i <= NF; i++) line = line " " $i; print line }' \
    "$work/started" | paste -sd ';'
}

# build folder | environment | command | exit code | text its standard error must hold (- none) |
# what it started (- nothing). A demo whose build fails names that step.
build_failed='scripts/demo: FAILED while building ZolteClient'
bridge_build_failed='scripts/demo --bridge: FAILED while building ZolteLiveDemo'
cases=(
  "none|ZOLTE_TEST_PRESETS=lnux|scripts/test|64|the presets are: linux linux-asan win64 win32|-"
  "none|ZOLTE_TEST_PRESETS=linux win46|scripts/test|64|\"win46\", which is no preset|-"
  "none|ZOLTE_TEST_PRESETS=linux-asn linux|scripts/test|64|\"linux-asn\", which is no preset|-"
  "none||scripts/demo --bridge|3|$bridge_build_failed|dpkg-query;cmake --preset linux;cmake --build --preset"
  "half||scripts/demo --bridge|3|$bridge_build_failed|dpkg-query;cmake --preset linux;cmake --build --preset"
  "old||scripts/demo --bridge|3|$bridge_build_failed|dpkg-query;cmake --preset linux;cmake --build --preset"
  "configured||scripts/demo --bridge|3|$bridge_build_failed|dpkg-query;cmake --build --preset"
  "none||scripts/demo|3|$build_failed|dpkg-query;cmake --preset linux;cmake --build --preset"
  "configured||scripts/demo|3|$build_failed|dpkg-query;cmake --build --preset"
  # A wrong word ends every command before anything starts, with a message of its own: a wrong option, a
  # missing value, a value out of range (the same for --seconds in both demos), a "--".
  "configured||scripts/demo --seconds|64|scripts/demo: --seconds needs a number of seconds|-"
  "configured||scripts/demo --seconds 2s|64|scripts/demo: --seconds takes a whole number from 1 to 3600, not \"2s\"|-"
  "configured||scripts/demo --seconds 0|64|scripts/demo: --seconds takes a whole number from 1 to 3600, not \"0\"|-"
  "configured||scripts/demo --seconds 3601|64|scripts/demo: --seconds takes a whole number from 1 to 3600, not \"3601\"|-"
  "configured||scripts/demo --seconds 99999999999999999999|64|scripts/demo: --seconds takes a whole number from 1 to 3600, not \"99999999999999999999\"|-"
  "configured||scripts/demo --seconds 3 --bridge|64|scripts/demo: unknown argument \"--bridge\"|-"
  "configured||scripts/demo --|64|scripts/demo: unknown argument \"--\"|-"
  "configured||scripts/demo -x|64|scripts/demo: unknown argument \"-x\"|-"
  "configured||scripts/demo --bridge --hepl|64|scripts/demo --bridge: unknown argument \"--hepl\"|-"
  "configured||scripts/demo --bridge --|64|scripts/demo --bridge: unknown argument \"--\"|-"
  "configured||scripts/demo --bridge --seconds|64|scripts/demo --bridge: --seconds needs a value|-"
  "configured||scripts/demo --bridge --seconds 0|64|--seconds takes a whole number from 1 to 3600, not \"0\"|-"
  "configured||scripts/demo --bridge --seconds 99999999999999999999|64|--seconds takes a whole number from 1 to 3600, not \"99999999999999999999\"|-"
  "configured||scripts/demo --bridge --seconds 4 --png|64|scripts/demo --bridge: --png needs a value|-"
  "configured||scripts/demo --bridge --png --seconds 4|64|scripts/demo --bridge: --png needs a file path, not the option \"--seconds\"|-"
  "configured||scripts/check-format --hepl|64|scripts/check-format: unknown argument \"--hepl\"|-"
  "configured||scripts/check-format --|64|scripts/check-format: unknown argument \"--\"|-"
  "none||scripts/test -x|64|scripts/test: unknown argument \"-x\"|-"
  "none||scripts/test --|64|scripts/test: unknown argument \"--\"|-"
  "none||scripts/setup demo bogus|64|scripts/setup: \"demo\" takes nothing after it, not \"bogus\"|-"
  "none||scripts/setup all bogus|64|scripts/setup: \"all\" takes nothing after it, not \"bogus\"|-"
  "none||scripts/setup linux demo|64|scripts/setup: \"demo\" stands alone, not among presets|-"
  "none||scripts/setup lnux|64|scripts/setup: unknown argument \"lnux\"; the presets are: linux|-"
  "none||scripts/setup --|64|scripts/setup: unknown argument \"--\"|-"
  "none||scripts/setup -x|64|scripts/setup: unknown argument \"-x\"|-"
  "none||scripts/private-network|64|scripts/private-network: no command to run|-"
  "none||scripts/private-network --hepl|64|scripts/private-network: unknown option \"--hepl\"|-"
  "none||scripts/private-network -x ctest|64|scripts/private-network: unknown option \"-x\"|-"
  "none||scripts/private-network --|64|scripts/private-network: takes no \"--\"|-"
  "none||scripts/private-network -- ctest|64|scripts/private-network: takes no \"--\"|-"
  "none||scripts/private-network zolte-no-such-program|64|there is no program \"zolte-no-such-program\" on the PATH|-"
  "none||scripts/private-network ./zolte-no-such-program|64|\"./zolte-no-such-program\" is no program|-"
  # A command it can run runs in a network of its own (the namespace, as root).
  "none||scripts/private-network ctest -N|0|-|unshare -n true;unshare -n sh"
)
checked=0
for entry in "${cases[@]}"; do
  IFS='|' read -r folder environment command code error expected <<<"$entry"
  # Both demos take root (the setup installs packages; the client's service listens on port 443), and the
  # network of its own does: without it only their wrong words can be checked.
  if [[ $command == "scripts/demo"* || $command == "scripts/private-network"* ]] && [[ $code != 64 ]] &&
    ((EUID != 0)); then
    echo "not run without root: $command with build folder $folder"
    continue
  fi
  make_checkout "$folder"
  rm -f "$work/started"
  status=0
  # shellcheck disable=SC2086 # the command's words
  (cd "$work/checkout" && env PATH="$work/bin:$PATH" ${environment:+"$environment"} timeout 60 $command) \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  what="$command ($folder build folder${environment:+, $environment})"
  ((status == code)) || fail "$what" "exit code $status, not $code; its error output: $(head -n 3 "$work/err")"
  if [[ $error == - ]]; then
    [[ ! -s $work/err ]] || fail "$what" "wrote to standard error: $(head -n 3 "$work/err")"
  else
    grep -qF -- "$error" "$work/err" || fail "$what" "its error output lacks \"$error\": $(head -n 3 "$work/err")"
  fi
  [[ $expected == - ]] && expected=
  actual=$(started)
  [[ $actual == "$expected" ]] || fail "$what" "started \"$actual\", not \"$expected\""
  checked=$((checked + 1))
done

# Without root both demos end at once, before any setup, with a message of their own (their setup
# installs packages; the client's service listens on port 443). Root checks this as another user.
if ((EUID == 0)); then
  for entry in "scripts/demo|both need" "scripts/demo --bridge|which needs root"; do
    command=${entry%%|*} error=${entry#*|}
    make_checkout configured
    chmod -R a+rX "$work"
    : >"$work/started"
    chmod a+w "$work/started"
    status=0
    # shellcheck disable=SC2086 # the command's words
    (cd "$work/checkout" && env PATH="$work/bin:$PATH" timeout 60 \
      setpriv --reuid=65534 --regid=65534 --clear-groups $command) >"$work/out" 2>"$work/err" </dev/null ||
      status=$?
    what="$command without root"
    ((status == 1)) || fail "$what" "exit code $status, not 1; its error output: $(head -n 3 "$work/err")"
    grep -qF -- "$error" "$work/err" || fail "$what" "its error output lacks \"$error\": $(head -n 3 "$work/err")"
    [[ ! -s $work/started ]] || fail "$what" "started $(tr '\n' ';' <"$work/started")"
    checked=$((checked + 1))
  done
fi

# On a machine with nothing installed, what the setup installs for some presets, by itself or as the
# test command's first step: what their builds and tests use, and not what only other presets need.
# command | environment | packages it installs | packages it leaves out (- none)
setups=(
  "scripts/setup linux||cmake qt6-base-dev clang-format tshark zbar-tools openbox nftables iproute2|wine wine64 g++-mingw-w64-x86-64-posix"
  "scripts/setup linux-asan||cmake clang-format tshark iproute2|wine g++-mingw-w64-i686-posix binutils-mingw-w64-x86-64"
  "scripts/setup win64||g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix wine wine64 tshark clang-format|zbar-tools openbox nftables"
  "scripts/setup win32 linux||binutils-mingw-w64-i686 wine zbar-tools openbox tshark|-"
  "scripts/setup demo||cmake xdotool usbip xvfb curl|clang-format tshark wine"
  "scripts/setup||wine wine64 g++-mingw-w64-i686-posix zbar-tools openbox tshark clang-format|-"
  "scripts/test|ZOLTE_TEST_PRESETS=linux linux-asan|cmake clang-format tshark zbar-tools|wine wine64 g++-mingw-w64-x86-64-posix"
  "scripts/test||cmake clang-format tshark zbar-tools wine wine64 g++-mingw-w64-x86-64-posix|-"
)
for entry in "${setups[@]}"; do
  IFS='|' read -r command environment installs leaves_out <<<"$entry"
  make_checkout none
  # The test command goes on after its setup and fails at its format check here: only its setup counts.
  # shellcheck disable=SC2086 # the command's words
  (cd "$work/checkout" && env PATH="$work/bin:$PATH" NOTHING_INSTALLED=1 ZOLTE_KERNEL_RUNS_32BIT=no \
    ${environment:+"$environment"} timeout 60 $command) >"$work/out" 2>"$work/err" </dev/null || true
  what="$command${environment:+ ($environment)}"
  installed=" $(sed -n 's/^setup: installing //p' "$work/out") "
  [[ $installed != "  " ]] || fail "$what" "installed nothing: $(head -n 3 "$work/err")"
  for package in $installs; do
    [[ $installed == *" $package "* ]] || fail "$what" "does not install $package"
  done
  [[ $leaves_out == - ]] && leaves_out=
  for package in $leaves_out; do
    [[ $installed != *" $package "* ]] || fail "$what" "installs $package"
  done
  checked=$((checked + 1))
done

((failures == 0)) || exit 1
echo "$checked command lines started what they should"
