# Sourced by the commands in scripts/: their usage is their leading comment.

# Prints the leading comment of the script $1, without the comment marks.
print_usage() {
  awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "$1"
}

# With -h or --help among the arguments after $1, prints the usage of the script $1 and exits, before
# anything else runs.
exit_with_usage_if_asked() {
  local script=$1 argument
  shift
  for argument; do
    if [[ $argument == -h || $argument == --help ]]; then
      print_usage "$script"
      exit 0
    fi
  done
}

# Ends the script $1 with a usage error unless $2, the value of a demo's --seconds, is a whole number of
# seconds from 1 to 3600 (an hour): the same bound in both demos.
check_demo_seconds() {
  [[ $2 =~ ^[0-9]{1,4}$ ]] && ((10#$2 >= 1 && 10#$2 <= 3600)) ||
    exit_with_usage_error "$1" "--seconds takes a whole number from 1 to 3600, not \"$2\""
}

# Ends a command that was given a wrong option, before anything else runs: the message $2 of the script
# $1, a pointer to its help, exit code 64 (the usage error of sysexits.h).
exit_with_usage_error() {
  echo "$1: $2 (see --help)" >&2
  exit 64
}

# From now on a step that fails ends the script $1 with a line naming the step, besides the step's own
# message (set -e alone ends it without a word): the step a script announced (scripts/steps.sh), else the
# command that failed.
name_failed_steps() {
  failing_script=$1
  set -E
  trap 'report_failed_step $? "$BASH_COMMAND"' ERR
}

report_failed_step() {
  trap - ERR
  if [[ -n ${current_step:-} ]]; then
    echo "$failing_script: FAILED while $current_step (exit code $1; see the messages above)" >&2
  else
    echo "$failing_script: FAILED: \"$2\" ended with exit code $1 (see the messages above)" >&2
  fi
}
