#!/usr/bin/env bash
# The demos' steps, in a copy of the scripts whose programs are stand-ins: a first run says that it
# configures before it does; SIGTERM to a demo alone, and SIGINT to it and its programs as Ctrl-C sends it,
# end the demo in every long step with exit code 143 or 130, without waiting for the step, whose programs
# end with it, and leave nothing in the temporary folder (not the files of an apt-get update ended while
# it checks a signature); the setup checks all its packages in one query and installs just the missing
# ones; a failing step is named; and the bridge demo takes a relative picture path from the folder it was
# started in. Rows that pass the demos' root check run only as root.
# Usage: demo_steps_check.sh <checkout>
set -euo pipefail
checkout=$1
work=$(mktemp -d)
# The demos' temporary folder ($TMPDIR), open to every user as /tmp is: nothing of theirs stays in it.
chmod 0711 "$work"
mkdir -m 1777 "$work/tmp"
demo_pid=
# Ends what a run left, when a demo did not end its programs itself (the failure is already noted).
end_leftovers() {
  local file
  [[ -z $demo_pid ]] || { kill -KILL -- "-$demo_pid" 2>/dev/null; wait "$demo_pid" 2>/dev/null; } || true
  demo_pid=
  for file in "$work"/*.pid; do
    [[ ! -e $file ]] || kill -KILL "$(cat "$file")" 2>/dev/null || true
  done
}
# Prints what a run left in its temporary folder, and the files the stand-in apt made elsewhere that are
# still there, and takes them away.
temporary_leftovers() {
  local file left=()
  mapfile -t left < <(find "$work/tmp" -mindepth 1 -maxdepth 1)
  if [[ -e $work/apt-files ]]; then
    while read -r file; do
      [[ ! -e $file || $file == "$work/tmp/"* ]] || left+=("$file")
    done <"$work/apt-files"
  fi
  rm -rf -- "${left[@]}" "$work/apt-files"
  echo "${left[*]}"
}
cleanup() {
  end_leftovers
  temporary_leftovers >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A stand-in program: notes its folder and arguments in $work/<name>.args and, where $HANG names it, does
# what $3 says, notes its process in $work/<name>.pid and then waits far longer than any check (with
# $LINGER set, it takes 4 s to end on SIGTERM, as a program that tidies up first, and notes in
# $work/<name>.ended that it got there); else does what $2 says.
stand_in() { # stand_in <path> <what it does when it does not hang> [<what it does before it hangs>]
  local name
  name=$(basename "$1")
  mkdir -p "$(dirname "$1")"
  cat >"$1" <<EOF
#!/bin/bash
echo "\$PWD \$*" >>"$work/$name.args"
if [[ " \${HANG:-} " == *" $name "* ]]; then
${3:-}
  echo \$\$ >"$work/$name.pid"
  if [[ -n \${LINGER:-} ]]; then
    trap 'sleep 4; : >"$work/$name.ended"; exit 143' TERM
    while :; do sleep 1; done
  fi
  exec sleep 600
fi
$2
EOF
  chmod +x "$1"
}

mkdir "$work/bin"
# It answers for every package it is asked about (the ones $MISSING names and all, with $NOTHING_INSTALLED,
# not installed), one line each: the package, its architecture and its state.
stand_in "$work/bin/dpkg-query" '
  for package; do
    [[ $package != -* && -z ${NOTHING_INSTALLED:-} && " ${MISSING:-} " != *" $package "* ]] || continue
    architecture=amd64
    [[ $package != *:* ]] || architecture=${package#*:}
    echo "${package%%:*}:$architecture install ok installed"
  done'
# While it checks a signature apt has its files in the temporary folder, where its own download user may
# write, else in /tmp; ended then, it leaves them there. Each is noted, for the check and its cleanup.
apt_uid=$(id -u _apt 2>/dev/null || true)
stand_in "$work/bin/apt-get" 'exit 0' '
  folder=${TMPDIR:-/tmp}
  if [[ -n "'"$apt_uid"'" ]] && ! setpriv --reuid="'"$apt_uid"'" --regid=65534 --clear-groups \
    test -w "$folder" -a -x "$folder"; then
    folder=/tmp
  fi
  for file in apt.conf apt.data apt.sig; do mktemp "$folder/$file.XXXXXX" >>"'"$work"'/apt-files"; done'
stand_in "$work/bin/dpkg" 'exit 0'
# It reads what the setup pipes to it, as the real one does: else the setup's echo may meet a closed pipe.
stand_in "$work/bin/debconf-set-selections" 'cat >/dev/null'
stand_in "$work/bin/usbip" 'echo "1-1: Zolte camera"'
stand_in "$work/bin/curl" 'exit 7'
stand_in "$work/bin/cmake" 'exit 0'
for program in Xvfb xdotool import; do
  stand_in "$work/bin/$program" 'exit 1'
done

# A checkout holding the scripts, with build/linux none (never configured) or configured, and the built
# programs as stand-ins: the service stand-in cannot listen, the webcam says it is ready and ends on
# "quit" (unless $UVC_SILENT), the live session ends at once.
make_checkout() {
  end_leftovers
  rm -rf "$work/checkout" "$work"/*.args "$work"/*.pid "$work"/*.ended
  mkdir -p "$work/checkout/cmake"
  cp -r "$checkout/scripts" "$work/checkout/"
  cp "$checkout/cmake/wine-env.sh" "$work/checkout/cmake/"
  cp "$checkout/CMakePresets.json" "$work/checkout/"
  local folder=$work/checkout/build/linux
  [[ $1 == none ]] || { mkdir -p "$folder" && touch "$folder/CMakeCache.txt" "$folder/build.ninja"; }
  stand_in "$folder/bin/ZolteServiceStandin" \
    'echo "cannot listen on \"127.0.0.1\" 443 \"The bound address is already in use\"" >&2; exit 1'
  stand_in "$folder/bin/ZolteUvcPoc" \
    '[ -n "${UVC_SILENT:-}" ] && exit 1
     echo $$ >"'"$work"'/webcam.pid"
     echo "Zolte UVC ready: 127.0.0.1:3247 bus 1-1 1280x720"
     while read -r line; do [ "$line" = quit ] && exit 0; done'
  stand_in "$folder/bin/ZolteLiveDemo" 'exit 0'
}

failures=0
fail() {
  echo "FAIL: $1: $2" >&2
  failures=$((failures + 1))
}

# Starts the command $2 (words) from the folder $1 with the environment words $3, as a process group of
# its own whose SIGINT is not ignored, as a terminal starts it.
start_demo() {
  # shellcheck disable=SC2086 # the command's and the environment's words
  (cd "$1" && exec setsid env --default-signal=INT PATH="$work/bin:$PATH" TMPDIR="$work/tmp" $3 $2) \
    >"$work/out" 2>"$work/err" </dev/null &
  demo_pid=$!
}

# Waits up to $1 seconds (far beyond any machine's delay) for the demo to end; `status` is its exit code,
# or "running".
wait_for_demo() {
  local deadline=$((SECONDS + $1))
  while kill -0 "$demo_pid" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.1
  done
  if kill -0 "$demo_pid" 2>/dev/null; then
    status=running
    return 0
  fi
  status=0
  wait "$demo_pid" || status=$?
  demo_pid=
}

# True while the process $1 runs: one that has ended stays a zombie until its parent, or once that has
# ended the init, takes its exit status, which may be a while later.
runs() {
  local line
  read -r line 2>/dev/null <"/proc/$1/stat" || return 1
  line=${line##*) }
  [[ ${line%% *} != Z ]]
}

# Waits until the stand-in $1 hangs (its pid noted); false after 60 s or when the demo ended first.
wait_for_step() {
  local deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)); do
    [[ -s $work/$1.pid ]] && return 0
    kill -0 "$demo_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# command | build folder | environment | the stand-in that hangs | the line the demo says before it | signal
# (TERM to the demo alone, INT to its process group) | exit code. The programs the step started end with
# the demo; the demo ends although the step would take ten minutes, and without waiting for a program of
# the step that takes its time to end (LINGER): it ends it.
signal_cases=(
  "scripts/demo|configured|NOTHING_INSTALLED=1|apt-get|scripts/demo: checking the packages it needs|TERM|143"
  "scripts/demo|configured|NOTHING_INSTALLED=1 LINGER=1|apt-get|scripts/demo: checking the packages it needs|TERM|143"
  "scripts/demo|configured|NOTHING_INSTALLED=1 LINGER=1|apt-get|scripts/demo: checking the packages it needs|INT|130"
  "scripts/demo|none||cmake|scripts/demo: configuring the build folder build/linux|TERM|143"
  "scripts/demo|configured||cmake|scripts/demo: building ZolteClient|TERM|143"
  "scripts/demo|configured||cmake|scripts/demo: building ZolteClient|INT|130"
  "scripts/demo --bridge|configured||cmake|scripts/demo --bridge: building ZolteLiveDemo|TERM|143"
  "scripts/demo --bridge --seconds 3|configured||ZolteLiveDemo|scripts/demo --bridge: running an AI live session|TERM|143"
  "scripts/demo --bridge|configured||ZolteLiveDemo|scripts/demo --bridge: running an AI live session|INT|130"
)
checked=0
for entry in "${signal_cases[@]}"; do
  IFS='|' read -r command folder environment hang said signal code <<<"$entry"
  what="$command${environment:+ ($environment)}, $signal while $hang runs (after \"$said\")"
  if ((EUID != 0)); then
    echo "not run without root: $what"
    continue
  fi
  make_checkout "$folder"
  start_demo "$work/checkout" "$command" "HANG=$hang $environment"
  if ! wait_for_step "$hang"; then
    fail "$what" "the step did not start; its output: $(tail -n 3 "$work/out") $(tail -n 3 "$work/err")"
    kill -KILL -- "-$demo_pid" 2>/dev/null || true
    wait "$demo_pid" 2>/dev/null || true
    demo_pid=
    continue
  fi
  grep -qF -- "$said" "$work/out" || fail "$what" "it did not say what the step does: $(tail -n 3 "$work/out")"
  if [[ $signal == INT ]]; then
    kill -INT -- "-$demo_pid"
  else
    kill -TERM "$demo_pid"
  fi
  wait_for_demo 60
  [[ $status == "$code" ]] || fail "$what" "exit code $status, not $code; its errors: $(tail -n 3 "$work/err")"
  [[ $status != running ]] || end_leftovers
  ! runs "$(cat "$work/$hang.pid")" || fail "$what" "the step's $hang still runs"
  [[ ! -e $work/$hang.ended ]] || fail "$what" "it waited for the step's $hang to end by itself"
  [[ ! -e $work/webcam.pid ]] || ! runs "$(cat "$work/webcam.pid")" || fail "$what" "the webcam still runs"
  ! grep -q FAILED "$work/err" || fail "$what" "it reports a failure: $(grep FAILED "$work/err")"
  left=$(temporary_leftovers)
  [[ -z $left ]] || fail "$what" "it left $left"
  checked=$((checked + 1))
done

# The setup checks every package in one query, however many it needs, and installs just the missing ones.
# what it sets up | packages not installed | what apt-get installs (none: apt-get is not called) | its last line
setup_cases=(
  "demo||none|setup: all packages present"
  "all||none|setup: all packages present"
  "demo|usbip xdotool|usbip xdotool|setup: installing usbip xdotool"
  "all|tshark wine64|tshark wine64|setup: installing tshark wine64"
)
for entry in "${setup_cases[@]}"; do
  IFS='|' read -r what missing installs said <<<"$entry"
  case_name="scripts/setup $what${missing:+ without $missing}"
  make_checkout configured
  status=0
  (cd "$work/checkout" && PATH="$work/bin:$PATH" TMPDIR="$work/tmp" MISSING=$missing scripts/setup "$what") \
    >"$work/out" 2>"$work/err" </dev/null || status=$?
  ((status == 0)) || fail "$case_name" "exit code $status; its errors: $(tail -n 3 "$work/err")"
  queries=$(cat "$work/dpkg-query.args" 2>/dev/null | wc -l || true)
  ((queries == 1)) || fail "$case_name" "$queries queries of the installed packages, not one"
  installed=$(sed -n 's/.* install -y -qq --no-install-recommends //p' "$work/apt-get.args" 2>/dev/null || true)
  [[ ${installed:-none} == "$installs" ]] || fail "$case_name" "apt-get installed \"${installed:-none}\", not \"$installs\""
  [[ $(tail -n 1 "$work/out") == "$said" ]] || fail "$case_name" "its last line is \"$(tail -n 1 "$work/out")\""
  checked=$((checked + 1))
done

# command | environment | exit code | the line its errors must hold | a line they must not hold
failure_cases=(
  "scripts/demo||1|scripts/demo: FAILED while starting the service stand-in|ended with exit code"
  "scripts/demo --bridge|UVC_SILENT=1|1|scripts/demo --bridge: FAILED while starting the USB/IP webcam|ended with exit code"
)
for entry in "${failure_cases[@]}"; do
  IFS='|' read -r command environment code error not_error <<<"$entry"
  if ((EUID != 0)); then
    echo "not run without root: $command failing"
    continue
  fi
  make_checkout configured
  start_demo "$work/checkout" "$command" "$environment"
  wait_for_demo 120
  [[ $status == "$code" ]] || fail "$command failing" "exit code $status, not $code; its errors: $(tail -n 3 "$work/err")"
  grep -qF -- "$error" "$work/err" || fail "$command failing" "its errors lack \"$error\": $(tail -n 5 "$work/err")"
  ! grep -qF -- "$not_error" "$work/err" || fail "$command failing" "its errors hold \"$not_error\""
  left=$(temporary_leftovers)
  [[ -z $left ]] || fail "$command failing" "it left $left"
  checked=$((checked + 1))
done

# The bridge demo started in another folder: a relative picture path is taken from there, an absolute one
# as it is; the live session itself runs in the checkout.
if ((EUID == 0)); then
  mkdir -p "$work/elsewhere"
  for png in shots/ai.png /tmp/zolte-absolute/ai.png; do
    make_checkout configured
    start_demo "$work/elsewhere" "$work/checkout/scripts/demo --bridge --png $png" ""
    wait_for_demo 120
    [[ $status == 0 ]] || fail "--png $png" "exit code $status; its errors: $(tail -n 3 "$work/err")"
    expected=$png
    [[ $png == /* ]] || expected=$work/elsewhere/$png
    read -r folder arguments <"$work/ZolteLiveDemo.args" || true
    [[ $folder == "$work/checkout" ]] || fail "--png $png" "ZolteLiveDemo ran in $folder"
    [[ $arguments == "--png $expected" ]] || fail "--png $png" "ZolteLiveDemo took \"$arguments\", not \"--png $expected\""
    checked=$((checked + 1))
  done
fi

((failures == 0)) || exit 1
echo "$checked demo runs ended, failed and took their paths as they should"
