#!/usr/bin/env bash
# The decision of cmake/wine-env.sh: which Wine loader runs a Windows program, and when 32-bit programs
# cannot run. Loaders are stand-in scripts that record how they were called.
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../wine-env.sh"
failures=0
check() { # check <what> <expected> <actual>
  if [[ $2 == "$3" ]]; then echo "ok   $1"; else echo "FAIL $1: expected '$2', got '$3'"; failures=$((failures + 1)); fi
}

# kernel runs 32-bit | wine32 installed | mode
decisions=(
  "yes yes both"
  "yes no  64-only wine32:i386 is not installed (scripts/setup installs it)"
  "no  yes 64-only this kernel cannot run 32-bit programs"
  "no  no  64-only this kernel cannot run 32-bit programs"
)
for row in "${decisions[@]}"; do
  read -r kernel wine32 expected <<<"$row"
  check "decision kernel=$kernel wine32=$wine32" "$expected" "$(zolte_wine_mode_for "$kernel" "$wine32")"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The probe is a real i386 program: ELF, 32-bit class, machine EM_386.
base64 -d <<<"$zolte_i386_exit0_program" >"$work/probe32"
check "probe is a 32-bit ELF" "7f454c4601" "$(od -An -tx1 -N5 "$work/probe32" | tr -d ' ')"
check "probe machine is i386" "0003" "$(od -An -tx2 -j18 -N2 "$work/probe32" | tr -d ' ')"
check "kernel answer overridable" "no" "$(ZOLTE_KERNEL_RUNS_32BIT=no zolte_kernel_runs_32bit)"
answer=$(zolte_kernel_runs_32bit)
check "kernel answer is yes or no" "1" "$([[ $answer == yes || $answer == no ]] && echo 1 || echo 0)"

# PE width: e_lfanew at 0x3c points at "PE\0\0" followed by the machine field.
make_pe() { # make_pe <file> <machine bytes as printf escapes>
  { printf 'MZ'; head -c 58 /dev/zero; printf '\x40\x00\x00\x00'; printf 'PE\x00\x00'; printf "$2"; } >"$1"
}
make_pe "$work/x86.exe" '\x4c\x01'
make_pe "$work/x64.exe" '\x64\x86'
printf 'not a program' >"$work/text.exe"
check "x86 program is 32-bit" 32 "$(zolte_pe_bits "$work/x86.exe")"
check "x64 program is 64-bit" 64 "$(zolte_pe_bits "$work/x64.exe")"
check "builtin name runs as 64-bit" 64 "$(zolte_pe_bits cmd)"
check "short file runs as 64-bit" 64 "$(zolte_pe_bits "$work/text.exe")"

# The loader's errors (why a program did not start) are on whatever the caller's WINEDEBUG says.
# caller's WINEDEBUG ("unset" for none) | the programs'
debug_channels=(
  "unset|-all,err+module"
  "|-all,err+module"
  "-all|-all,err+module"
  "-all,err+module|-all,err+module"
  "+relay,-module|+relay,-module,err+module"
)
for row in "${debug_channels[@]}"; do
  caller=${row%%|*}
  check "WINEDEBUG '$caller' keeps the loader's errors" "${row#*|}" "$(
    [[ $caller == unset ]] && unset WINEDEBUG || export WINEDEBUG=$caller
    export ZOLTE_WINEPREFIX=$work/prefix
    zolte_wine_environment
    zolte_wine_environment # once more, as wine-run does under scripts/test
    echo "$WINEDEBUG"
  )"
done

# Which loader starts a program: stand-ins for Debian's wrapper and the 64-bit loader. A 64-bit program
# takes the 64-bit loader itself on every kernel, so that kernels with and without 32-bit support run it
# the same way; a 32-bit one takes the wrapper (the 32-bit loader).
mkdir -p "$work/bin" "$work/ran"
for name in wine wine64; do
  printf '#!/bin/sh\necho "%s loader=${WINELOADER:-} args=$*"\n' "$name" >"$work/bin/$name"
  chmod +x "$work/bin/$name"
done
zolte_wine_loader64=$work/bin/wine64
check "Wine's own tools: the 64-bit loader" "wine64 loader=$work/bin/wine64 args=wineboot -i" \
  "$(PATH=$work/bin:$PATH zolte_wine wineboot -i)"
check "a 32-bit command: Debian's wrapper" "wine loader= args=prog32.exe /c" \
  "$(PATH=$work/bin:$PATH zolte_wine_as 32 prog32.exe /c)"
mkdir -p "$work/ran/prefix" && echo registry >"$work/ran/prefix/system.reg"
# mode | program | the loader wine-run starts it with
wine_run_loaders=(
  "both x64.exe wine64 loader=$work/bin/wine64"
  "64-only x64.exe wine64 loader=$work/bin/wine64"
  "both cmd wine64 loader=$work/bin/wine64"
  "both x86.exe wine loader="
)
for row in "${wine_run_loaders[@]}"; do
  read -r mode program expected <<<"$row"
  [[ $program == *.exe ]] && program=$work/$program
  check "wine-run, $mode: $(basename "$program")" "$expected args=$program a" "$(
    PATH=$work/bin:$PATH ZOLTE_WINE_LOADER64=$work/bin/wine64 ZOLTE_WINE_MODE=$mode \
      ZOLTE_WINEPREFIX=$work/ran/prefix "$here/../wine-run" "$program" a 2>&1
  )"
done
# wine-run refuses a 32-bit program where it cannot run, with the reason, before touching any prefix.
output=$(ZOLTE_WINE_MODE=64-only ZOLTE_WINE32_MISSING="this kernel cannot run 32-bit programs" \
  ZOLTE_WINEPREFIX=$work/prefix "$here/../wine-run" "$work/x86.exe" 2>&1)
check "wine-run: exit status for a 32-bit program" 126 "$?"
check "wine-run: says why" "wine-run: cannot run the 32-bit program $work/x86.exe: this kernel cannot run 32-bit programs" "$output"
check "wine-run: no prefix made" "absent" "$([[ -e $work/prefix ]] && echo present || echo absent)"

# Prefixes: wineboot makes the template once; each prefix is a copy sharing only the programs and DLLs.
cat >"$work/bin/wine64" <<'STUB'
#!/bin/sh
# A stand-in wineboot: writes the files a fresh prefix has and counts its runs.
echo run >>"$ZOLTE_TEST_WINEBOOT_RUNS"
mkdir -p "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/dosdevices"
echo dll >"$WINEPREFIX/drive_c/windows/system32/kernel32.dll"
echo exe >"$WINEPREFIX/drive_c/windows/system32/Cmd.EXE"
echo ini >"$WINEPREFIX/drive_c/windows/win.ini"
ln -s ../drive_c "$WINEPREFIX/dosdevices/c:"
echo registry >"$WINEPREFIX/system.reg"
STUB
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wine64" "$work/bin/wineserver"
inode() { stat -c %i "$1"; }
make_prefix() { # make_prefix <prefix>
  (PATH=$work/bin:$PATH WINEPREFIX=$1 zolte_wine_template=$work/template \
    ZOLTE_TEST_WINEBOOT_RUNS=$work/wineboot-runs zolte_wine_prefix 2>&1)
}
make_prefix "$work/one" >/dev/null
make_prefix "$work/two" >/dev/null
check "prefix: wineboot ran once, for the template" 1 "$(wc -l <"$work/wineboot-runs")"
check "prefix: copies are whole" "registry registry" "$(cat "$work/one/system.reg") $(cat "$work/two/system.reg")"
for file in drive_c/windows/system32/kernel32.dll drive_c/windows/system32/Cmd.EXE; do
  check "prefix: $file shared" "$(inode "$work/template/$file")" "$(inode "$work/two/$file")"
done
for file in system.reg drive_c/windows/win.ini; do
  check "prefix: $file own" different \
    "$([[ $(inode "$work/template/$file") == "$(inode "$work/one/$file")" ]] && echo same || echo different)"
done
check "prefix: links kept" "../drive_c" "$(readlink "$work/one/dosdevices/c:")"
check "prefix: no staging left" "" "$(cd "$work" && ls -d ./*.copy.* ./*.new 2>/dev/null)"
mkdir -p "$work/unfinished/drive_c"
check "prefix: an unfinished one is not overwritten" \
  "wine-run: $work/unfinished is an unfinished Wine prefix: remove it and run again" "$(make_prefix "$work/unfinished")"

# wine-run says that the program did not run and what stopped it when a step of its own fails: here the
# prefix's folder cannot be made.
printf 'not a folder' >"$work/file"
output=$(PATH=$work/bin:$PATH ZOLTE_WINE_MODE=both ZOLTE_WINE_TEMPLATE=$work/template ZOLTE_WINEPREFIX=$work/file/prefix \
  "$here/../wine-run" "$work/x64.exe" 2>&1)
check "wine-run: a step that fails fails the run" 1 "$?"
check "wine-run: says the program did not run, and what stopped it" \
  "wine-run: $work/x64.exe did not run: \"mkdir -p \"\$(dirname \"\$WINEPREFIX\")\"\" ended with status 1" \
  "$(tail -n 1 <<<"$output")"

# wine-run, and the program under it, end with the process that started them (ctest ended meanwhile):
# here a shell killed while a stand-in loader runs.
cat >"$work/bin/wine64" <<'STUB'
#!/bin/sh
echo "$$" >"$ZOLTE_TEST_LOADER_PID"
exec sleep 1000
STUB
(
  ZOLTE_WINE_LOADER64=$work/bin/wine64 ZOLTE_WINE_TEMPLATE=$work/template ZOLTE_WINEPREFIX=$work/one \
    ZOLTE_TEST_LOADER_PID=$work/loader "$here/../wine-run" "$work/x64.exe" &
  wait
) &
starter=$!
for ((tries = 0; tries < 600; tries++)); do [[ -s $work/loader ]] && break; sleep 0.1; done
kill -s KILL "$starter"
wait "$starter" 2>/dev/null
loader=$(cat "$work/loader" 2>/dev/null)
for ((tries = 0; tries < 600; tries++)); do [[ -n $loader ]] && kill -0 "$loader" 2>/dev/null || break; sleep 0.1; done
check "wine-run: the program ends with the process that started wine-run" gone \
  "$([[ -n $loader ]] && ! kill -0 "$loader" 2>/dev/null && echo gone || echo "running (${loader:-never started})")"
[[ -n $loader ]] && kill -s KILL "$loader" 2>/dev/null # what this test started ends with it all the same

# Server folders: those of servers that ended go, that of a server still running stays (wineserver -w
# gave up: `timeout` ends with 124); a root goes once empty, unless it was there before the run.
zolte_wine_server_roots() {
  echo "$work/roots/session"
  echo "$work/roots/tmp"
  for root in "$work"/roots/wine-*; do [[ -d $root ]] && echo "$root"; done
  return 0
}
mkdir -p "$work/build/wine-prefix" "$work/build/wine-template" "$work/build/linux/wine-test"
for prefix in wine-prefix wine-template linux/wine-test; do echo registry >"$work/build/$prefix/system.reg"; done
server_folder() { printf 'server-%x-%x' $(stat -c '%d %i' "$1"); } # as Wine names it
running=$(server_folder "$work/build/wine-prefix")
ended=$(server_folder "$work/build/wine-template")
also_ended=$(server_folder "$work/build/linux/wine-test")
mkdir -p "$work/roots/session/$running" "$work/roots/session/$ended" "$work/roots/tmp" \
  "$work/roots/wine-made/$also_ended" "$work/roots/wine-made-too/$running" "$work/roots/wine-before"
cat >"$work/bin/wineserver" <<'STUB'
#!/bin/sh
[ "$WINEPREFIX" = "$ZOLTE_TEST_RUNNING_PREFIX" ] && exit 124
exit 0
STUB
chmod +x "$work/bin/wineserver"
said=$(PATH=$work/bin:$PATH ZOLTE_TEST_RUNNING_PREFIX=$work/build/wine-prefix \
  zolte_wine_forget_servers "$work/build" "$work/roots/session" "$work/roots/tmp" "$work/roots/wine-before" 2>&1)
present() { [[ -e $1 ]] && echo present || echo absent; }
# path | expected
server_folders=(
  "session/$running present"
  "wine-made-too/$running present"
  "session/$ended absent"
  "wine-made absent"
  "session present"
  "tmp present"
  "wine-before present"
)
for row in "${server_folders[@]}"; do
  read -r path expected <<<"$row"
  check "server folders: $path" "$expected" "$(present "$work/roots/$path")"
done
check "server folders: says which stays" \
  "The Wine server of $work/build/wine-prefix still runs: its folder $running stays." "$said"

((failures == 0)) && echo "all passed" || { echo "$failures failed"; exit 1; }
