#!/usr/bin/env bash
# Builds the session fuzz target with clang's libFuzzer and AddressSanitizer and runs it
# for a while on a copy of the seed corpus. Usage: run-fuzzer.sh [seconds=300] [jobs=1]
# (asio 1.22 does not detect C++20 coroutines under clang with libstdc++, hence the two defines.)
# New inputs that reach new code land in build/fuzz/corpus; crashes in build/fuzz/artifacts.
set -euo pipefail
seconds=${1:-300}
jobs=${2:-1}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
build=$root/build/fuzz
# AddressSanitizer and coverage everywhere. UBSan stays with the sanitizer preset's corpus replay:
# clang 14 cannot emit UBSan checks inside the server's coroutine ("difference across sections").
sanitize="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-DASIO_HAS_CO_AWAIT=1 -DASIO_HAS_STD_COROUTINE=1 $sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address" \
  -DZOLTE_TARGET=linux -DZOLTE_FUZZ=ON >/dev/null
cmake --build "$build" --target usbferry-session-fuzzer -j "$(nproc)"

mkdir -p "$build/corpus" "$build/artifacts"
cp -n "$here"/corpus/* "$build/corpus/" 2>/dev/null || true
cd "$build"
# Each run counts as finished when libFuzzer prints its final "Done N runs" line.
parallel=()
((jobs > 1)) && parallel=(-jobs="$jobs" -workers="$jobs") # each job then logs to fuzz-N.log
"$build/bin/usbferry-session-fuzzer" -max_total_time="$seconds" "${parallel[@]}" \
  -max_len=4096 -rss_limit_mb=4096 -timeout=20 -artifact_prefix="$build/artifacts/" \
  -print_final_stats=1 "$build/corpus" 2>&1 | tee "$build/fuzz.log" | grep -E '^#|Done|ERROR|SUMMARY|stat::' || true
echo "crash artifacts: $(find "$build/artifacts" -type f | wc -l)"
