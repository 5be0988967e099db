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
