# Sourced by the demos: the steps of a command. A long step says what it is doing when it starts, a step
# that fails is named, and a signal ends the command at once, with the step that runs.
source "$(dirname "${BASH_SOURCE[0]}")/usage.sh"

# From now on the script $1 runs in steps: a failing step is named (name_failed_steps), and SIGINT ends
# the script with exit code 130 and SIGTERM with 143, at once, and ends the step that runs. A script that
# sets its own EXIT trap calls end_running_step there.
begin_steps() {
  name_failed_steps "$1"
  trap 'exit 130' INT
  trap 'exit 143' TERM
  trap end_running_step EXIT
}

# Says what the script now does ($1, a phrase such as "starting the service stand-in"); a failure from
# here until the next step names it.
announce_step() {
  current_step=$1
  echo "$failing_script: $1"
}

# Says what the step $1 does, then runs the command after it as run_interruptibly does.
run_step() {
  announce_step "$1"
  shift
  run_interruptibly "$@"
}

# Runs a command and waits for it as a signal can interrupt: bash runs a trap only once the command in
# the foreground has ended, however long it takes, but at once while it waits for one in the background.
# The command runs in a session of its own, so that end_running_step ends all it started (a build's
# compilers too), and a Ctrl-C reaches the script, whose trap ends it.
# It also has a temporary folder of its own ($TMPDIR), removed once it has ended: what its programs leave
# there when they are ended midway (the files of an apt-get update that checks a signature, a compiler's
# output) goes with it. The folder is open to every user, as /tmp is: apt downloads and checks as a user
# of its own, and where that user cannot write to $TMPDIR, it writes to /tmp.
running_step_pid=
step_folder=
run_interruptibly() {
  local status=0
  step_folder=$(mktemp -d "${TMPDIR:-/tmp}/zolte-step-XXXXXX") && chmod 1777 "$step_folder" || return
  step_starting=1
  TMPDIR=$step_folder setsid "$@" &
  running_step_pid=$!
  step_starting=
  wait "$running_step_pid" || status=$?
  running_step_pid=
  remove_step_folder
  return "$status"
}

remove_step_folder() {
  [[ -z $step_folder ]] || rm -rf -- "$step_folder"
  step_folder=
}

# Ends the command run_interruptibly runs, with everything it started, and the script's own background
# programs $@ (their pids), all at once: SIGTERM to all of them together, and whatever still runs half a
# second later is killed. The step's temporary folder goes once none of it runs any more.
end_running_step() {
  # A signal between the start and the note of its process: the shell's last background process is it.
  [[ -z ${step_starting:-} || -n $running_step_pid ]] || running_step_pid=$!
  step_starting=
  # Only a session of a step's own is ended, never another process of the script.
  local group= pid grace_end
  if [[ -n $running_step_pid ]] && kill -TERM -- "-$running_step_pid" 2>/dev/null; then
    group=$running_step_pid
  fi
  for pid; do
    kill -TERM "$pid" 2>/dev/null || true
  done
  grace_end=$((${EPOCHREALTIME//[!0-9]/} + 500000)) # microseconds
  while { step_runs "$group" "$grace_end" || any_runs "$@"; } && ((${EPOCHREALTIME//[!0-9]/} < grace_end)); do
    sleep 0.05
  done
  [[ -z $group ]] || kill -KILL -- "-$group" 2>/dev/null || true
  for pid in $group "$@"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  # A killed process may still finish the call it was in (one that makes a file).
  grace_end=$((${EPOCHREALTIME//[!0-9]/} + 5000000))
  while step_runs "$group" "$grace_end" && ((${EPOCHREALTIME//[!0-9]/} < grace_end)); do
    sleep 0.05
  done
  running_step_pid=
  remove_step_folder
}

# True while one of the processes $@ runs; one that has ended but whose exit status is not yet taken (a
# zombie) does not count.
any_runs() {
  local pid line
  for pid; do
    read -r line 2>/dev/null <"/proc/$pid/stat" || continue
    line=${line##*) }
    [[ ${line%% *} == Z ]] || return 0
  done
  return 1
}

# True while a process of the step's process group $1 (none when empty) runs, as far as can be told before
# the time $2 (microseconds). Cheap while its own process runs, or once the group is gone: only a group
# whose own process has ended while others of it are still there needs a look at every process.
step_runs() {
  [[ -n $1 ]] && kill -0 -- "-$1" 2>/dev/null || return 1
  ! any_runs "$1" || return 0
  # Its exit status taken, the step's own process no longer counts as one of the group.
  wait "$1" 2>/dev/null || true
  kill -0 -- "-$1" 2>/dev/null || return 1
  group_runs "$1" "$2"
}

# True while a process of the process group $1 runs. One that has ended but whose parent has not yet taken
# its exit status (a zombie) does not count: once its parent has ended that is the init's job, which an
# init may do a second later, or in a container never. The look at every process takes long on a busy
# machine: at the time $2 (microseconds) it stops, and counts the group as running.
group_runs() {
  local stat line state group
  for stat in /proc/[0-9]*/stat; do
    ((${EPOCHREALTIME//[!0-9]/} < $2)) || return 0
    read -r line 2>/dev/null <"$stat" || continue
    # "pid (name) state ppid pgrp ...": the name may hold spaces and parentheses.
    line=${line##*) }
    state=${line%% *}
    line=${line#* }
    line=${line#* }
    group=${line%% *}
    [[ $group != "$1" || $state == Z ]] || return 0
  done
  return 1
}
