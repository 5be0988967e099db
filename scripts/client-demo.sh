# Sourced by scripts/demo once its build is there, and by the demo's check with the test build: the client
# demo itself. Starts the service stand-in and ZolteClient: on the current display until its window is
# closed, or else on a new Xvfb, where it signs in as a person would and takes screenshots. Once it has
# ended, nothing it started runs and nothing of it is left outside the demo's folder.
#
# run_client_demo takes: bin (the build's programs), keys (the build's local-service folder), demo_dir
# (the demo's folder: profile, logs, screenshots) and seconds (how long the signed-in client runs without a
# display before the last screenshot), all paths absolute: the guide prints them for use from any folder.
# shellcheck shell=bash disable=SC2154 # those four come from the caller

source "$(dirname "${BASH_SOURCE[0]}")/steps.sh"
source "$(dirname "${BASH_SOURCE[0]}")/port-holders.sh"

account=demo@zolte.local
password=Zolte-demo-2026
promotion=$(printf 'zolte demo source' | sha256sum | cut -d' ' -f1)
promotion_link=zolte://promotion/$promotion

run_client_demo() {
  begin_steps scripts/demo
  trap stop_client_demo EXIT
  keep_to_the_demo_profile
  announce_step "starting the service stand-in on https://localhost"
  start_service
  if display_usable; then
    show_guide
    run_on_current_display
  else
    announce_step "starting an X display of its own (Xvfb)"
    start_new_display
    show_guide
    run_on_new_display
  fi
}

service_pid=
client_pid=
xvfb_pid=
helper_pid=
xvfb_fd=
display_lock=
display_lock_fd=
session_dir=
# Everything it started ends at once: the step, the helper, the client, the stand-in and Xvfb each get
# SIGTERM together, and what still runs half a second later is killed.
stop_client_demo() {
  end_running_step $helper_pid $client_pid $service_pid $xvfb_pid
  helper_pid='' client_pid='' service_pid='' xvfb_pid=''
  [[ -z $xvfb_fd ]] || exec {xvfb_fd}<&-
  xvfb_fd=
  release_display
  [[ -z $session_dir ]] || rm -rf -- "$session_dir"
  session_dir=
}

# Runs a short command of the demo's own (a pointer's or keyboard's move, a screenshot, a pause, the
# hand-off) so that a signal ends the demo at once, not once the command has ended: bash runs a trap
# while it waits for a program in the background. The stop ends the command with the rest.
run_stoppable() {
  local status=0
  "$@" &
  helper_pid=$!
  wait "$helper_pid" || status=$?
  helper_pid=
  return "$status"
}

# The demo keeps to its own settings, data and named objects, apart from any other run on this machine.
# A later ZolteClient finds the running one only with the same environment (named objects, data folder,
# session folder, display), which client_environment gives. The session folder holds the client's
# hand-off socket, whose whole path must fit a socket address (about 100 bytes): it is a short folder of
# the demo's own in the temporary folder ($TMPDIR, else /tmp), gone when the demo ends.
keep_to_the_demo_profile() {
  mkdir -p "$demo_dir/ipc" "$demo_dir/profile/config" "$demo_dir/profile/data" "$demo_dir/profile/cache"
  export ZOLTE_IPC_DIR=$demo_dir/ipc XDG_CONFIG_HOME=$demo_dir/profile/config
  export XDG_DATA_HOME=$demo_dir/profile/data XDG_CACHE_HOME=$demo_dir/profile/cache
  session_dir=$(mktemp -d "$(short_session_template)")
  export XDG_RUNTIME_DIR=$session_dir
}

# Beside the socket's name the session folder's path may take 26 bytes: a name of the demo's own in the
# temporary folder where that fits, a bare one where only that fits (a test's short $TMPDIR), else /tmp.
short_session_template() {
  local template
  for template in "${TMPDIR:-/tmp}/zolte-demo-XXXXXX" "${TMPDIR:-/tmp}/XXXXXX" /tmp/zolte-demo-XXXXXX; do
    ((${#template} <= 26)) && break
  done
  echo "$template"
}

client_environment() {
  local name
  for name in ZOLTE_IPC_DIR XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR TMPDIR DISPLAY \
    XAUTHORITY; do
    [[ -z ${!name:-} ]] || printf '%s=%q ' "$name" "${!name}"
  done
}

# The command that hands the promotion link to the running client (a later instance passes it on and
# ends).
handoff_command() {
  printf 'env %s%q %q' "$(client_environment)" "$bin/ZolteClient" "$promotion_link"
}

# The stand-in of the service, with the demo account (3000 purchased and 300 bonus credits) and one
# promotion source; it logs every request and what it does (mailed codes, cashier addresses, billed sessions).
start_service() {
  "$bin/ZolteServiceStandin" --account "$account:$password:3000:300" --promotion-source "$promotion" \
    >"$demo_dir/service.log" 2>&1 &
  service_pid=$!
  # It is ready once it says that it listens (an answer alone may come from another program on the port)
  # and answers. Every try has a time limit: a program that holds the port and never answers keeps curl
  # waiting for as long as it runs. A try runs as a step does, so that a signal ends the demo at once.
  local deadline=$((SECONDS + 30))
  until grep -qs 'stand-in listening on port' "$demo_dir/service.log" &&
    run_interruptibly curl -fsS --max-time 5 --cacert "$keys/test-authority.pem" -o /dev/null \
      https://localhost/next/api/account/policy 2>/dev/null; do
    if ! kill -0 "$service_pid" 2>/dev/null; then
      echo "scripts/demo: the service stand-in ended as it started; its log ($demo_dir/service.log):" >&2
      tail -n 5 "$demo_dir/service.log" >&2
      name_port_holders
      return 1
    fi
    if ((SECONDS >= deadline)); then
      echo "scripts/demo: the service stand-in does not answer on https://localhost/ (for 30 s)" >&2
      name_port_holders "$service_pid"
      return 1
    fi
    run_stoppable sleep 0.2
  done
}

# Names the programs other than the process $1 (the stand-in) that hold the service's port, where it can
# tell.
name_port_holders() {
  local holders
  holders=$(tcp_port_holders 443 "${1:-}")
  [[ -z $holders ]] || echo "scripts/demo: another program holds port 443: $holders" >&2
}

show_guide() {
  cat <<GUIDE

  Zolte client against the local service stand-in (https://localhost, log: $demo_dir/service.log)
    sign in:          $account   password $password   (3000 purchased + 300 bonus credits)
    register:         any address; the e-mail code shows in the service log ("mail to ... code ...")
    start AI:         Start AI needs a reference picture first; without one the client says
                      "Import and select a reference image before starting AI."
                      The demo has one: $demo_dir/reference.png (drawn by the build). Under
                      Reference images click an empty slot (a "＋" tile), choose the file in the
                      chooser, see it selected, then Start AI. The AI picture is the camera's
                      picture with inverted colours in a magenta frame.
    top up:           a visit to the checkout's cashier address (in the client or the service log) pays
                      it; no browser is needed, this command stands in for the cashier page:
                      curl --cacert $(printf %q "$keys/test-authority.pem") '<cashier address>'
    Google sign-in:   the client opens the authorization page https://google.localhost/o/oauth2/...
                      (also in the service log); visiting it grants the access, e.g.
                      curl --cacert $(printf %q "$keys/test-authority.pem") '<address>'
    promotion link:   $promotion_link
                      the client takes it while signed out; to hand it to the running client, as root:
                      $(handoff_command)
    USB/IP webcam:    usbip --tcp-port 3247 list -r 127.0.0.1   (while the client serves its camera;
                      attaching it needs the vhci kernel module, which this machine lacks)
GUIDE
}

# True when an X display is set and answers.
display_usable() {
  [[ -n ${DISPLAY:-} ]] && run_stoppable timeout 5 xdotool getdisplaygeometry >/dev/null 2>&1
}

run_on_current_display() {
  announce_step "running ZolteClient on $DISPLAY; close its window to end the demo"
  "$bin/ZolteClient" >"$demo_dir/client.log" 2>&1 &
  client_pid=$!
  local status=0
  wait "$client_pid" || status=$?
  client_pid=
  echo "ZolteClient ended (exit code $status)"
}

# The centre of a named item, from the item map the client keeps (test and demo builds): "x y"; nothing
# while the item is not shown.
item_centre() {
  [[ -f $item_map ]] || return 0
  awk -v name="\"$1\":" '
    $1 == name { inside = 1; next }
    inside && /"(x|y|width|height)":/ { gsub(/[",]/, ""); value[$1] = $2 }
    inside && /}/ { if (value["x:"] != "") print int(value["x:"] + value["width:"] / 2), int(value["y:"] + value["height:"] / 2); exit }
  ' "$item_map" 2>/dev/null || true
}

# Waits up to $2 seconds until the item $1 is shown; prints its centre.
wait_for_item() {
  local place deadline=$((SECONDS + $2))
  while ((SECONDS <= deadline)); do
    place=$(item_centre "$1")
    [[ -n $place ]] && { echo "$place"; return 0; }
    run_stoppable sleep 0.2
  done
  return 1
}

click_item() {
  local place
  # Not in a command substitution: the shell runs a trap only once one has ended.
  wait_for_item "$1" 30 >/dev/null && place=$(item_centre "$1") && [[ -n $place ]] ||
    { echo "scripts/demo: the client shows no $1" >&2; return 1; }
  # shellcheck disable=SC2086 # "x y"
  run_stoppable xdotool mousemove $place click 1
}

# Types $1 into the field shown as the item $2, in place of what it holds: the profile may have kept an
# account or a password there.
type_into() {
  click_item "$2" && run_stoppable xdotool key --clearmodifiers ctrl+a BackSpace &&
    run_stoppable xdotool type --delay 20 "$1"
}

# Signs in with the demo account as a person would: address, password, Enter; skips the tour when it
# shows (once per account: a profile that finished it shows none).
sign_in() {
  type_into "$account" loginIdentifier
  type_into "$password" loginPassword && run_stoppable xdotool key Return
  wait_for_item liveWorkspace 30 >/dev/null || {
    echo "scripts/demo: the sign-in did not go through" >&2
    return 1
  }
  if wait_for_item tourSkip 5 >/dev/null; then
    skip_tour
  fi
}

# The tour's card may still be moving to its first place when the pointer comes: a person clicks again.
skip_tour() {
  local place tries
  for tries in $(seq 75); do
    [[ -z $(item_centre guideOverlay) ]] && return 0
    if ((tries % 10 == 1)) && place=$(item_centre tourSkip) && [[ -n $place ]]; then
      # shellcheck disable=SC2086 # "x y"
      run_stoppable xdotool mousemove $place click 1
    fi
    run_stoppable sleep 0.2
  done
  echo "scripts/demo: the tour did not close" >&2
  return 1
}

# Runs the printed hand-off command and waits until the running client asks the service about the link
# (a loaded machine may take its time; a client that never asks fails the step).
hand_over_promotion_link() {
  local before status=0 deadline=$((SECONDS + 60))
  before=$(grep -c 'promotion-handoff/status' "$demo_dir/service.log" || true)
  announce_step "handing the promotion link to the running client with the command above"
  eval "run_stoppable $(handoff_command)" >"$demo_dir/handoff.log" 2>&1 || status=$?
  if ((status != 0)); then
    echo "scripts/demo: the hand-off command ended with exit code $status; its output:" >&2
    cat "$demo_dir/handoff.log" >&2
    return 1
  fi
  while ((SECONDS <= deadline)); do
    if (($(grep -c 'promotion-handoff/status' "$demo_dir/service.log" || true) > before)); then
      echo "  the running client took it and asked the service about its promotion source"
      return 0
    fi
    run_stoppable sleep 0.2
  done
  echo "scripts/demo: the running client did not take the promotion link" >&2
  return 1
}

# Display numbers are one namespace for the whole machine (the socket /tmp/.X11-unix/X<n>, Xvfb's lock
# and keymap files), while Xvfb left to pick one itself looks only at its own network namespace, where
# the tests and other demos may not be. So the demo takes a number as the tests' X sessions do: from 32
# up, under the machine-wide lock /tmp/zolte-x-display-<n>.lock, held while its Xvfb runs and removed
# (still held) when it ends.
start_new_display() {
  local number shown
  for number in $(seq 32 1023); do
    reserve_display "$number" || continue
    exec {xvfb_fd}< <(exec Xvfb ":$number" -displayfd 1 -nolisten tcp -noreset -screen 0 1440x900x24 \
      2>/dev/null)
    xvfb_pid=$!
    # The number comes once the server takes clients; a server that cannot take it ends instead.
    if read -r -t 30 -u "$xvfb_fd" shown && [[ $shown == "$number" ]]; then
      export DISPLAY=:$number
      return 0
    fi
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    exec {xvfb_fd}<&-
    xvfb_pid='' xvfb_fd=''
    release_display
  done
  echo "scripts/demo: no X display could be started (Xvfb on :32 to :1023)" >&2
  return 1
}

# Takes the lock of display $1 when no one holds it, and the file at its name is still the one locked.
reserve_display() {
  local lock=/tmp/zolte-x-display-$1.lock
  (umask 077 && : >>"$lock") 2>/dev/null || return 1
  exec {display_lock_fd}<>"$lock"
  if flock -n "$display_lock_fd" &&
    [[ $(stat -L -c %d:%i "/proc/self/fd/$display_lock_fd") == "$(stat -c %d:%i "$lock" 2>/dev/null)" ]]; then
    display_lock=$lock
    return 0
  fi
  exec {display_lock_fd}<&-
  display_lock_fd=
  return 1
}

release_display() {
  [[ -z $display_lock ]] || rm -f -- "$display_lock"
  [[ -z $display_lock_fd ]] || exec {display_lock_fd}<&-
  display_lock='' display_lock_fd=''
}

run_on_new_display() {
  item_map=$demo_dir/items.json
  rm -f "$item_map"
  announce_step "no display: running ZolteClient on the new Xvfb ($DISPLAY)"
  ZOLTE_ITEM_MAP=$item_map "$bin/ZolteClient" >"$demo_dir/client.log" 2>&1 &
  client_pid=$!
  wait_for_item loginIdentifier 60 >/dev/null || {
    echo "scripts/demo: ZolteClient shows no sign-in page; its log: $demo_dir/client.log" >&2
    return 1
  }
  hand_over_promotion_link
  run_stoppable import -window root "$demo_dir/client-signed-out.png"
  announce_step "signing in as $account, as a person does"
  sign_in
  announce_step "letting the signed-in client run for $seconds s"
  run_interruptibly sleep "$seconds"
  if ! kill -0 "$client_pid" 2>/dev/null; then
    echo "scripts/demo: ZolteClient ended early; its log: $demo_dir/client.log" >&2
    return 1
  fi
  run_stoppable import -window root "$demo_dir/client-signed-in.png"
  echo "Screenshots: $demo_dir/client-signed-out.png, client-signed-in.png"
  echo "The USB/IP webcam as a USB/IP client lists it:"
  run_interruptibly timeout 10 usbip --tcp-port 3247 list -r 127.0.0.1 ||
    echo "  (not served: the client has not armed its camera output)"
}
