# Sourced by the demo: which programs hold a local TCP port, for its message about a port it cannot use.

# Prints the programs listening on TCP port $1 on this machine (any local address) but the process $2, as
# "name (pid N)" joined by ", "; nothing where it sees none (another user's process, no /proc).
tcp_port_holders() {
  local port=$1 leave_out=${2:-} inodes=() names=() inode pid program holders='' seen=' '
  # /proc/net/tcp and tcp6: "sl local_address rem_address st ... inode", an address as HEXADDR:HEXPORT,
  # state 0A listening.
  mapfile -t inodes < <(awk -v port=":$(printf %04X "$port")" \
    'FNR > 1 && $4 == "0A" && substr($2, length($2) - 4) == port { print $10 }' \
    /proc/net/tcp /proc/net/tcp6 2>/dev/null || true)
  ((${#inodes[@]})) || return 0
  for inode in "${inodes[@]}"; do
    names+=(${names[0]:+-o} -lname "socket:\\[$inode\\]")
  done
  # One look at every process's descriptors, for the processes holding one of those sockets (processes
  # that end meanwhile make find fail).
  while IFS=/ read -r _ _ pid _; do
    [[ $pid != "$leave_out" && $seen != *" $pid "* ]] || continue
    seen+="$pid "
    program=
    read -r -d '' program 2>/dev/null <"/proc/$pid/cmdline" || true
    [[ -n $program ]] || read -r program 2>/dev/null <"/proc/$pid/comm" || true
    holders+="${holders:+, }${program##*/} (pid $pid)"
  done < <(find /proc/[0-9]*/fd -maxdepth 1 \( "${names[@]}" \) -print 2>/dev/null || true)
  [[ -z $holders ]] || echo "$holders"
}
