#!/usr/bin/env bash
# The client demo without a display, run with one profile as a person runs scripts/demo in a checkout: a
# first run in which the person ticks both remember boxes before signing in (as on a display), then runs
# without a display whose profile remembers the account and the password, the account alone, a password
# without its account, and nothing. Each run signs in, takes its screenshots and ends with exit code 0
# without reporting trouble, and leaves nothing of its own outside its folder, and its guide's commands
# name absolute paths. SIGTERM or SIGINT while it runs ends it at once, even with a client that takes its
# time to end (killed half a second after SIGTERM); a program that holds its port and never answers is
# named, and the demo ends with a failure. It is the demo's own road (scripts/client-demo.sh) on the test
# build's programs: no setup and no build here.
# Usage: demo_road_check.sh <checkout> <the build's programs> <the build's local-service folder>
set -euo pipefail
checkout=$1 programs=$2 service_keys=$3
work=$(mktemp -d)
holder=
cleanup() {
  [[ -z $holder ]] || { kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; } || true
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: run $1: $2" >&2
  failures=$((failures + 1))
}

# True while a process of the process group $1 runs. One that has ended but whose exit status nobody has
# taken yet (a zombie, whose parent ended first: the init, or a test's keeper, takes it a while later)
# does not.
group_runs() {
  { cat /proc/[0-9]*/stat 2>/dev/null || true; } | awk -v group="$1" '
    { sub(/.*\) /, "") } # "pid (name) state ppid pgrp ...", the name may hold anything
    $3 == group && $1 != "Z" { found = 1 }
    END { exit !found }'
}

# The end of what a run printed and of its client's log, for a run that failed.
show_run() {
  echo "--- run $1, its output:" >&2
  tail -n 15 "$work/run$1.out" >&2
  echo "--- its errors:" >&2
  tail -n 15 "$work/run$1.err" >&2
  echo "--- its client's log:" >&2
  tail -n 15 "$work/demo/client.log" >&2 2>/dev/null || true
}

# The settings the client keeps in the demo's profile, and the sign-in it remembers there ("[login]").
settings=$work/demo/profile/config/Zolte/ZolteQuenlo.conf
# Writes the settings as the remembering run left them, with the account ($1) and the password ($2)
# remembered or not (yes/no). A password without its account is one the client cannot read: it fills
# neither field and says so.
remember() {
  awk -v account="$1" -v password="$2" '
    /^\[/ { inside = ($0 == "[login]") }
    inside && /^v1\\identifier=/ && account == "no" { next }
    inside && /^v1\\protectedPassword=/ && password == "no" { next }
    inside && /^v1\\rememberAccount=/ { $0 = "v1\\rememberAccount=" (account == "yes" || password == "yes" ? "true" : "false") }
    inside && /^v1\\rememberPassword=/ { $0 = "v1\\rememberPassword=" (password == "yes" ? "true" : "false") }
    { print }' "$work/remembered.conf" >"$settings"
}

# run | what the profile remembers before it: the account, the password (yes/no; none: the demo's fresh
# profile, in which the person ticks both remember boxes before signing in)
runs=(
  "remembering|none|none"
  "remembered_both|yes|yes"
  "remembered_account|yes|no"
  "remembered_password|no|yes"
  "remembered_nothing|no|no"
)
for entry in "${runs[@]}"; do
  IFS='|' read -r run account password <<<"$entry"
  rm -f "$work/demo/client-signed-out.png" "$work/demo/client-signed-in.png"
  ticks=
  if [[ $account == none ]]; then
    # A person's first sign-in: both boxes ticked, then the demo's own.
    # shellcheck disable=SC2016 # the demo's shell expands them
    ticks='eval "demo_$(declare -f sign_in)"
      sign_in() { click_item rememberAccount && click_item rememberPassword && demo_sign_in; }'
  elif [[ -f $work/remembered.conf ]]; then
    remember "$account" "$password"
  else
    fail "$run" "no profile of the remembering run to start from"
    continue
  fi
  status=0
  # A shell of its own, as scripts/demo's: there a failing step ends the demo (set -e holds).
  env -u DISPLAY root="$checkout" bin="$programs" keys="$service_keys" demo_dir="$work/demo" seconds=1 \
    ticks="$ticks" bash -c 'set -euo pipefail && source "$root/scripts/client-demo.sh" && eval "$ticks" &&
      run_client_demo' </dev/null >"$work/run$run.out" 2>"$work/run$run.err" || status=$?
  before=$failures
  if [[ $account == none ]]; then
    # The client remembered both: the runs after it start from there.
    if grep -qx 'v1\\identifier=demo@zolte.local' "$settings" 2>/dev/null &&
      grep -q '^v1\\protectedPassword=' "$settings"; then
      cp "$settings" "$work/remembered.conf"
    else
      fail "$run" "the profile does not remember the account and the password: $(cat "$settings" 2>&1)"
    fi
  fi
  ((status == 0)) || fail "$run" "exit code $status"
  for screenshot in client-signed-out.png client-signed-in.png; do
    [[ $(head -c 4 "$work/demo/$screenshot" 2>/dev/null | tail -c 3) == PNG ]] ||
      fail "$run" "no screenshot $screenshot"
  done
  grep -q '^Screenshots: ' "$work/run$run.out" || fail "$run" "it does not name its screenshots"
  # The guide's commands work from any folder: the certificate they name is an absolute path that exists.
  while read -r authority; do
    [[ $authority == /* && -f $authority ]] || fail "$run" "its guide's curl names the certificate $authority"
  done < <(grep -o -- '--cacert [^ ]*' "$work/run$run.out" | cut -d' ' -f2)
  grep -q -- '--cacert ' "$work/run$run.out" || fail "$run" "its guide shows no curl command"
  # A run that goes well reports no trouble: its errors hold only usbip's own lines, which on a busy machine
  # may say that the client does not serve its webcam yet (the demo says so: "not served").
  ! grep -qv '^usbip: ' "$work/run$run.err" || fail "$run" "it reports trouble"
  # Nothing of it is left outside its folder: the session folder its hand-off command names, nor one the
  # client made in /tmp for its socket when that did not fit (recorded in the profile's cache).
  session=$(grep -o 'XDG_RUNTIME_DIR=[^ ]*' "$work/run$run.out" | head -n 1 | cut -d= -f2)
  [[ -n $session ]] || fail "$run" "its guide names no session folder"
  [[ -z $session || $session == "$work/demo/"* || ! -e $session ]] ||
    fail "$run" "its session folder $session is left after it"
  made=$(readlink "$work/demo/profile/cache/zolte-runtime/folder" || true)
  [[ -z $made || ! -e $made ]] || fail "$run" "the client's socket folder $made is left after it"
  ((failures == before)) || show_run "$run"
done

# The build's programs, with a client that takes its time to end: on SIGTERM or SIGINT it passes SIGTERM
# on to the client and itself ends 30 s later (noting that in $work/client.ended), unless it is killed.
mkdir "$work/lingering"
ln -s "$programs"/* "$work/lingering/"
rm "$work/lingering/ZolteClient"
mkfifo "$work/never"
cat >"$work/lingering/ZolteClient" <<EOF
#!/bin/bash
"$programs/ZolteClient" "\$@" &
client=\$!
linger() {
  kill -TERM "\$client" 2>/dev/null
  exec 3<>"$work/never"
  read -r -t 30 -u 3 || true
  : >"$work/client.ended"
  exit 143
}
trap linger TERM INT
wait "\$client"
EOF
chmod +x "$work/lingering/ZolteClient"

# The time of the last line of the trace $1 that matches $2 (all of them: .), in microseconds.
traced_time() {
  local time
  time=$(grep -E "^\++[0-9]+\.[0-9]+ $2" "$1" | tail -n 1 | sed -E 's/^\++([0-9]+)\.([0-9]+) .*/\1\2/')
  echo "${time:-0}"
}

# A signal while the signed-in client runs: SIGTERM to the demo alone, and SIGINT to it and its programs as
# Ctrl-C sends it, end it at once with 143 and 130, not when its wait of ten minutes ends, nor once its
# client has taken its time to end; nothing it started is left (its programs are all in its process group)
# and its session folder is gone. How long it took is told by the demo's own trace, from the start of its
# trap to its last command: the half second it gives its programs, what killing them takes and the rest of
# its end, never the 30 s the client would take.
for signal in TERM INT; do
  run=$signal
  status=0
  rm -f "$work/client.ended"
  # shellcheck disable=SC2016 # the demo's shell expands them
  (exec setsid env --default-signal=INT -u DISPLAY root="$checkout" bin="$work/lingering" keys="$service_keys" \
    demo_dir="$work/demo" seconds=600 trace="$work/run$run.trace" \
    bash -c 'set -euo pipefail && exec {trace_fd}>"$trace" && BASH_XTRACEFD=$trace_fd &&
      PS4="+\${EPOCHREALTIME} " && set -x && source "$root/scripts/client-demo.sh" && run_client_demo') \
    </dev/null >"$work/run$run.out" 2>"$work/run$run.err" &
  demo=$!
  deadline=$((SECONDS + 120))
  until grep -q 'letting the signed-in client run' "$work/run$run.out" || ((SECONDS > deadline)) ||
    ! kill -0 "$demo" 2>/dev/null; do
    sleep 0.2
  done
  before=$failures
  if [[ $signal == INT ]]; then
    kill -INT -- "-$demo" 2>/dev/null || true
  else
    kill -TERM "$demo" 2>/dev/null || true
  fi
  # Far less than the wait it was in, far more than any machine needs to end it.
  deadline=$((SECONDS + 60))
  while kill -0 "$demo" 2>/dev/null && ((SECONDS < deadline)); do
    sleep 0.2
  done
  if kill -0 "$demo" 2>/dev/null; then
    fail "$run" "it still runs a minute after SIG$signal"
    kill -KILL -- "-$demo" 2>/dev/null || true
  fi
  wait "$demo" || status=$?
  [[ $signal == TERM ]] && expected=143 || expected=130
  ((status == expected)) || fail "$run" "exit code $status after SIG$signal, not $expected"
  [[ ! -e $work/client.ended ]] || fail "$run" "it waited for its client to end by itself"
  stopped=$(traced_time "$work/run$run.trace" "exit $expected\$")
  ended=$(traced_time "$work/run$run.trace" .)
  if ((stopped == 0)); then
    fail "$run" "its trace shows no trap of SIG$signal"
  else
    echo "run $run: it ended $(((ended - stopped) / 1000)) ms after its trap of SIG$signal began"
    # Half a second, and what a busy machine adds to the killing and the rest of the end: a second.
    ((ended - stopped < 1500000)) || fail "$run" "it ended $(((ended - stopped) / 1000)) ms after its trap began"
  fi
  # The client it told to end is killed or ends by itself, a while later on a busy machine.
  deadline=$((SECONDS + 60))
  while group_runs "$demo" && ((SECONDS < deadline)); do
    sleep 0.2
  done
  ! group_runs "$demo" || fail "$run" "programs it started still run a minute after SIG$signal"
  ! grep -q FAILED "$work/run$run.err" || fail "$run" "it reports a failure: $(grep FAILED "$work/run$run.err")"
  session=$(grep -o 'XDG_RUNTIME_DIR=[^ ]*' "$work/run$run.out" | head -n 1 | cut -d= -f2)
  [[ -z $session || ! -e $session ]] || fail "$run" "its session folder $session is left after it"
  ((failures == before)) || show_run "$run"
done

# Another program holds port 443 (127.0.0.1): one that takes connections and never answers, and another
# service stand-in (as another demo's), which answers. The demo does not wait for as long as that program
# runs, nor take its answers for its own stand-in's, but says that it holds the port, which program it is
# and the step, and ends with exit code 1, leaving nothing it started running. The check waits far longer
# than the demo needs, and no longer.
# shellcheck disable=SC2016 # perl's own variables
silent_holder='
  my $port = IO::Socket::INET->new(LocalAddr => "127.0.0.1:443", Listen => 16, ReuseAddr => 1)
    or die "cannot listen on 127.0.0.1:443: $!\n";
  $| = 1;
  print "listening\n";
  my @taken;
  while (my $connection = $port->accept) { push @taken, $connection }'
# the holder | its name in the demo's message
holder_cases=("silent_holder|perl" "answering_holder|ZolteServiceStandin")
for entry in "${holder_cases[@]}"; do
  IFS='|' read -r run name <<<"$entry"
  before=$failures
  rm -f "$work/holder.out"
  # The holder itself, not a shell around it, is the background process: its pid is the one named.
  case $run in
    silent_holder) perl -MIO::Socket::INET -e "$silent_holder" >"$work/holder.out" 2>"$work/holder.err" & ;;
    answering_holder) "$programs/ZolteServiceStandin" >"$work/holder.out" 2>&1 & ;;
  esac
  holder=$!
  deadline=$((SECONDS + 60))
  until grep -qs listening "$work/holder.out" || ! kill -0 "$holder" 2>/dev/null || ((SECONDS > deadline)); do
    sleep 0.1
  done
  if ! grep -qs listening "$work/holder.out"; then
    fail "$run" "the holder of port 443 did not listen: $(cat "$work/holder.out" "$work/holder.err" 2>/dev/null)"
  else
    status=0
    (exec setsid env -u DISPLAY root="$checkout" bin="$programs" keys="$service_keys" demo_dir="$work/demo" \
      seconds=600 bash -c 'set -euo pipefail && source "$root/scripts/client-demo.sh" && run_client_demo') \
      </dev/null >"$work/run$run.out" 2>"$work/run$run.err" &
    demo=$!
    deadline=$((SECONDS + 120))
    while kill -0 "$demo" 2>/dev/null && ((SECONDS < deadline)); do
      sleep 0.2
    done
    if kill -0 "$demo" 2>/dev/null; then
      fail "$run" "it still waits two minutes after it started, while a program holds port 443"
      kill -KILL -- "-$demo" 2>/dev/null || true
    fi
    wait "$demo" || status=$?
    ((status == 1)) || fail "$run" "exit code $status, not 1"
    for said in "scripts/demo: another program holds port 443: $name (pid $holder)" \
      "scripts/demo: FAILED while starting the service stand-in"; do
      grep -qF -- "$said" "$work/run$run.err" || fail "$run" "its errors lack \"$said\""
    done
    ! group_runs "$demo" || fail "$run" "programs it started still run"
  fi
  ((failures == before)) || show_run "$run"
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  holder=
done

((failures == 0)) || exit 1
echo "the client demo signed in and took its screenshots with whatever its profile remembered; SIGTERM and SIGINT ended it at once, its slow client killed; a program holding its port was named each time"
