# Sourced by cmake/wine-run, scripts/test and scripts/setup: the one place that decides how Windows
# programs run on this machine.
#
# A 64-bit program (and Wine's own tools, wineboot, cmd, ...) takes the 64-bit loader directly, on every
# kernel; a 32-bit program takes Debian's `wine` wrapper, which starts the 32-bit loader where wine32:i386
# is installed. The wrapper alone would start the 32-bit loader for 64-bit programs too, which cannot load
# them itself: it runs start.exe, which starts the program as a process of its own through the 64-bit
# loader, one more step that can fail on its own (then start.exe says "Application could not be
# started"). A kernel built without 32-bit support cannot start the 32-bit loader at all: there 32-bit
# programs do not run. Either way 64-bit programs run the same way.

zolte_wine_loader32=${ZOLTE_WINE_LOADER32:-/usr/lib/wine/wine}
zolte_wine_loader64=${ZOLTE_WINE_LOADER64:-/usr/lib/wine/wine64}

# A static i386 program that only exits 0 (`movl $1,%eax; xorl %ebx,%ebx; int $0x80`, assembled with
# `as --32` and linked with `ld -m elf_i386 -N -s`): whether the kernel starts it is the question.
zolte_i386_exit0_program='
f0VMRgEBAQAAAAAAAAAAAAIAAwABAAAAVIAECDQAAABwAAAAAAAAADQAIAABACgAAwACAAEAAABUAAAAVIAECFSABAgJAAAACQAA
AAcAAAABAAAAuAEAAAAx282AAC5zaHN0cnRhYgAudGV4dAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA
AAALAAAAAQAAAAcAAABUgAQIVAAAAAkAAAAAAAAAAAAAAAEAAAAAAAAAAQAAAAMAAAAAAAAAAAAAAF0AAAARAAAAAAAAAAAAAAAB
AAAAAAAAAA=='

# Prints yes when the kernel runs 32-bit x86 programs, no otherwise. ZOLTE_KERNEL_RUNS_32BIT overrides.
zolte_kernel_runs_32bit() {
  if [[ -n ${ZOLTE_KERNEL_RUNS_32BIT:-} ]]; then
    echo "$ZOLTE_KERNEL_RUNS_32BIT"
    return
  fi
  local dir answer=no
  dir=$(mktemp -d) || return 1
  base64 -d <<<"$zolte_i386_exit0_program" >"$dir/probe32"
  printf '#!/bin/sh\nexit 0\n' >"$dir/probe"
  chmod +x "$dir/probe32" "$dir/probe"
  if "$dir/probe32" 2>/dev/null; then
    answer=yes
  elif ! "$dir/probe" 2>/dev/null; then
    # Nothing runs from the temporary folder (mounted noexec): ask the 32-bit loader if there is one.
    "$zolte_wine_loader32" --version >/dev/null 2>&1 && answer=yes
  fi
  rm -rf "$dir"
  echo "$answer"
}

zolte_wine32_installed() {
  [[ -x $zolte_wine_loader32 ]] && echo yes || echo no
}

# The decision, from the two facts above: prints "both" when 32-bit and 64-bit programs run through
# Debian's wrapper as they always did, or "64-only" followed by why 32-bit programs cannot run.
zolte_wine_mode_for() {
  local kernel_runs_32bit=$1 wine32_installed=$2
  if [[ $kernel_runs_32bit != yes ]]; then
    echo "64-only this kernel cannot run 32-bit programs"
  elif [[ $wine32_installed != yes ]]; then
    echo "64-only wine32:i386 is not installed (scripts/setup installs it)"
  else
    echo both
  fi
}

# Sets ZOLTE_WINE_MODE ("both" or "64-only") and ZOLTE_WINE32_MISSING (the reason, in 64-only mode) once;
# exported, so the test programs' launchers do not probe again.
zolte_wine_decide() {
  if [[ -z ${ZOLTE_WINE_MODE:-} ]]; then
    local decision
    decision=$(zolte_wine_mode_for "$(zolte_kernel_runs_32bit)" "$(zolte_wine32_installed)")
    ZOLTE_WINE_MODE=${decision%% *}
    ZOLTE_WINE32_MISSING=
    [[ $decision == both ]] || ZOLTE_WINE32_MISSING=${decision#* }
  fi
  export ZOLTE_WINE_MODE ZOLTE_WINE32_MISSING
}

# Sets zolte_wine_command to the command that runs a Windows program of the given width (64 or 32).
zolte_wine_command_for() {
  if [[ $1 == 32 ]]; then
    zolte_wine_command=(wine)
  else
    zolte_wine_command=(env "WINELOADER=$zolte_wine_loader64" "$zolte_wine_loader64")
  fi
}

# Runs a 64-bit Wine program (wineboot, winepath, cmd, ... or a program's path, with its arguments).
zolte_wine() {
  zolte_wine_as 64 "$@"
}

#   zolte_wine_as <width> <program> [<argument>...]
zolte_wine_as() {
  local zolte_wine_command
  zolte_wine_command_for "$1"
  shift
  "${zolte_wine_command[@]}" "$@"
}

# The prefix's environment: a private prefix, quiet, no mono or gecko installer prompts, and no menu
# entries or file associations written into the user's home. Quiet but for Wine's loader, which says why
# a program could not start (a DLL not found, one that failed to start): without it such a program ends
# with a status like 53 (a DLL not found) and not a word. The loader's errors stay on whatever the
# caller's WINEDEBUG says (a later item wins, so "-all" of a caller's own is overruled for them alone).
zolte_wine_environment() {
  export WINEPREFIX=${ZOLTE_WINEPREFIX:?}
  WINEDEBUG=$(zolte_wine_debug_with_loader_errors "${WINEDEBUG:--all}")
  export WINEDEBUG
  export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
}

# Prints the WINEDEBUG value <channels> with the loader's errors switched on last.
zolte_wine_debug_with_loader_errors() {
  local channels=$1
  [[ ,$channels, == *,err+module, ]] && channels=${channels%err+module} channels=${channels%,}
  echo "${channels:+$channels,}err+module"
}

# Every prefix of a checkout is a copy of one pristine prefix that wineboot makes once,
# build/wine-template. Wine's own programs and DLLs in it (0.7 GB, more with 32-bit Wine) never change, so
# the copies share them as hard links; everything Wine or a test writes (registry, ini files, profiles) is
# each copy's own.
zolte_wine_template=${ZOLTE_WINE_TEMPLATE:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wine-template}

# What this shell is making now, so that a stop midway leaves nothing of it (zolte_wine_abandon): a
# prefix's folder not yet whole, the process at work on it, and whether the folder has a Wine server of
# its own (the template's, wineboot's) with the server roots there were before that server started.
zolte_wine_unfinished=
zolte_wine_unfinished_maker=
zolte_wine_unfinished_server=no
zolte_wine_roots_before=()

# Runs <command> in the background and waits for it, with its status: a signal the caller traps is
# handled at once, where bash holds it back until a command in the foreground ends (wineboot: a minute).
zolte_wine_waited() {
  local status=0
  "$@" &
  zolte_wine_unfinished_maker=$!
  wait "$zolte_wine_unfinished_maker" || status=$?
  zolte_wine_unfinished_maker=
  return "$status"
}

# Takes the lock on file descriptor 9, waiting for it as zolte_wine_waited does. The lock belongs to the
# open file, which this shell keeps open: it stays taken after the flock that took it has ended.
zolte_wine_lock() {
  zolte_wine_waited flock 9
}

# Creates the prefix on first use (one creator at a time); on failure prints why.
zolte_wine_prefix() {
  [[ -f $WINEPREFIX/system.reg ]] && return 0
  zolte_wine_make_template || return 1
  mkdir -p "$(dirname "$WINEPREFIX")"
  {
    zolte_wine_lock || return 1
    [[ -f $WINEPREFIX/system.reg ]] || zolte_wine_copy_prefix "$zolte_wine_template" "$WINEPREFIX"
  } 9>"$WINEPREFIX.lock"
}

# Makes the template with wineboot in a staging folder, moved into place once Wine has written it all.
zolte_wine_make_template() {
  [[ -f $zolte_wine_template/system.reg ]] && return 0
  mkdir -p "$(dirname "$zolte_wine_template")"
  {
    zolte_wine_lock || return 1
    [[ -f $zolte_wine_template/system.reg ]] || zolte_wine_boot_template
  } 9>"$zolte_wine_template.lock"
}

zolte_wine_boot_template() {
  local staging=$zolte_wine_template.new log zolte_wine_command
  # Wine makes the folder itself: into one that is there already it writes no registry.
  log=$staging.log
  rm -rf "$staging" || return 1
  mapfile -t zolte_wine_roots_before < <(zolte_wine_server_roots)
  zolte_wine_unfinished=$staging zolte_wine_unfinished_server=yes
  zolte_wine_command_for 64
  # Its server writes the registry as it ends: the prefix is whole once it has.
  if ! zolte_wine_waited env "WINEPREFIX=$staging" "${zolte_wine_command[@]}" wineboot -i >"$log" 2>&1 ||
    ! zolte_wine_waited env "WINEPREFIX=$staging" wineserver -w || [[ ! -f $staging/system.reg ]]; then
    echo "wine-run: creating the Wine prefix $staging failed:" >&2
    tail -n 20 "$log" >&2
    return 1
  fi
  rm -f "$log"
  mv -T "$staging" "$zolte_wine_template"
  zolte_wine_unfinished= zolte_wine_unfinished_server=no
}

# Copies prefix <from> to <to>, sharing its programs and DLLs as hard links where the file system allows.
# <to> must not exist or be empty; it appears whole or not at all.
zolte_wine_copy_prefix() {
  local from=$1 to=$2 staging
  staging=$(mktemp -d "$to.copy.XXXXXX") || return 1
  zolte_wine_unfinished=$staging zolte_wine_unfinished_server=no
  zolte_wine_waited zolte_wine_fill_copy "$from" "$staging" || { zolte_wine_abandon; return 1; }
  if [[ -d $to ]] && ! rmdir "$to" 2>/dev/null; then
    echo "wine-run: $to is an unfinished Wine prefix: remove it and run again" >&2
    zolte_wine_abandon
    return 1
  fi
  mv -T "$staging" "$to"
  zolte_wine_unfinished=
}

# Fills the empty folder <staging> with a copy of prefix <from>.
zolte_wine_fill_copy() {
  local from=$1 staging=$2
  if cp -a --link "$from/." "$staging/" 2>/dev/null; then
    # Wine rewrites the rest in place, so those files are unshared again.
    find "$staging" -type f ! -iname '*.dll' ! -iname '*.exe' -print0 |
      while IFS= read -r -d '' file; do
        cp -p "$file" "$file.unshared" && mv -f "$file.unshared" "$file" || exit 1
      done
  else
    rm -rf "$staging" && mkdir "$staging" && cp -a "$from/." "$staging/"
  fi
}

# Ends and removes what this shell is making (a stop came midway). A template's Wine server ends with
# it, and that server's folder goes, with each server root left empty that was not there before (asking
# a server to end makes its root and folder where none were).
zolte_wine_abandon() {
  local unfinished=$zolte_wine_unfinished folder= root
  if [[ -n $zolte_wine_unfinished_maker ]]; then
    pkill -KILL -P "$zolte_wine_unfinished_maker" 2>/dev/null || true
    kill -KILL "$zolte_wine_unfinished_maker" 2>/dev/null || true
    wait "$zolte_wine_unfinished_maker" 2>/dev/null || true
    zolte_wine_unfinished_maker=
  fi
  [[ -n $unfinished ]] || return 0
  zolte_wine_unfinished=
  if [[ $zolte_wine_unfinished_server == yes && -d $unfinished ]]; then
    folder=$(zolte_wine_server_folder "$unfinished")
    # Ended, and waited for: a server on its way out still writes the prefix's registry.
    WINEPREFIX=$unfinished timeout 60 wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$unfinished timeout 60 wineserver -w >/dev/null 2>&1 || true
  fi
  rm -rf "$unfinished" "$unfinished.log"
  [[ $zolte_wine_unfinished_server == yes ]] || return 0
  zolte_wine_unfinished_server=no
  while IFS= read -r root; do
    [[ -z $folder ]] || rm -rf "${root:?}/$folder"
    [[ " ${zolte_wine_roots_before[*]} " == *" $root "* ]] || rmdir "$root" 2>/dev/null || true
  done < <(zolte_wine_server_roots)
  return 0
}

# Prints 32 for a 32-bit x86 Windows program, 64 for anything else (a 64-bit program, a builtin name).
zolte_pe_bits() {
  local file=$1 offset machine
  [[ -f $file ]] || { echo 64; return; }
  offset=$(od -An -tu4 -j60 -N4 "$file" 2>/dev/null | tr -d ' ')
  [[ -n $offset ]] || { echo 64; return; }
  machine=$(od -An -tx2 -j$((offset + 4)) -N2 "$file" 2>/dev/null | tr -d ' ')
  [[ $machine == 014c ]] && echo 32 || echo 64
}

# Checks once that Wine starts a program of the given width (64 or 32); prints the reason when not.
zolte_wine_check() {
  local bits=$1 output cmd=cmd
  zolte_wine_decide
  if [[ $bits == 32 ]]; then
    [[ $ZOLTE_WINE_MODE == both ]] || { echo "$ZOLTE_WINE32_MISSING"; return 1; }
    cmd='C:\windows\syswow64\cmd.exe'
  fi
  zolte_wine_prefix 2>&1 || return 1
  if ! output=$(zolte_wine_as "$bits" "$cmd" /c echo zolte-wine-ok 2>&1) || [[ $output != *zolte-wine-ok* ]]; then
    echo "Wine could not start a $bits-bit program:"
    printf '%s\n' "$output" | tail -n 20
    return 1
  fi
}

# Wine's server keeps a folder holding a lock file for every prefix it served, named after the prefix
# folder's device and inode, in the session folder (/run/user/<uid>/wine) where one exists, else in
# /tmp/.wine-<uid> or a /tmp/wine-XXXXXX of its own, and leaves it there for good. Prints those roots: the
# two fixed ones, and the /tmp/wine-XXXXXX of this user there are now.
zolte_wine_server_roots() {
  local root
  echo "/run/user/$(id -u)/wine"
  echo "/tmp/.wine-$(id -u)"
  for root in /tmp/wine-*; do
    [[ -d $root && -O $root ]] && echo "$root"
  done
  return 0
}

# The name of the server folder of prefix <prefix>.
zolte_wine_server_folder() {
  local dev ino
  read -r dev ino < <(stat -c '%d %i' "$1" 2>/dev/null) || return 1
  printf 'server-%x-%x\n' "$dev" "$ino"
}

# Removes the server folders of the prefixes under <build> whose servers have ended, then each root left
# empty that is not among <roots kept> (those there before the run): a run leaves the session folder and
# /tmp as it found them. A server that still runs after a minute (a ctest run by hand in the same checkout,
# a hung program) keeps its folder: without it, the prefix's next program would start a second server.
#   zolte_wine_forget_servers <build> [<roots kept>...]
zolte_wine_forget_servers() {
  local build=$1 registry prefix folder root
  shift
  [[ -d $build ]] || return 0
  while IFS= read -r registry; do
    prefix=$(dirname "$registry")
    folder=$(zolte_wine_server_folder "$prefix") || continue
    if ! WINEPREFIX=$prefix timeout 60 wineserver -w >/dev/null 2>&1; then
      echo "The Wine server of $prefix still runs: its folder $folder stays." >&2
      continue
    fi
    while IFS= read -r root; do
      rm -rf "${root:?}/$folder"
    done < <(zolte_wine_server_roots)
  done < <(find "$build" -maxdepth 4 -name system.reg -not -path '*/drive_c/*' 2>/dev/null)
  while IFS= read -r root; do
    [[ " $* " == *" $root "* ]] || rmdir "$root" 2>/dev/null || true
  done < <(zolte_wine_server_roots)
}
