#!/usr/bin/env bash
# Builds what the tests need and runs the whole suite through CTest: the unit, end-to-end,
# editor and host tests; then the engine's tests under AddressSanitizer with
# UndefinedBehaviorSanitizer, the threading cases under ThreadSanitizer, and a bounded run of
# each fuzz target (a clang build of its own that compiles only what the targets need).
#
# usage: scripts/test.sh [--quick]
#   --quick  build and run the main suite only, without the sanitizer and fuzz builds: the short
#            loop while working. CI runs everything.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

quick=false
for argument in "$@"; do
    case "$argument" in
        --quick) quick=true ;;
        *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
    esac
done

"$repo_root/scripts/install-dependencies.sh"

mkdir -p "$build_dir"
# The set-up command shares this build folder with the tests switched off; switch them on again.
configure_and_build "$build_dir" all -- -DLUMENHARP_BUILD_TESTS=ON -DLUMENHARP_BUILD_BENCHMARKS=ON \
    -DLUMENHARP_BUILD_HOST_TESTS=ON
ctest --test-dir "$build_dir" --output-on-failure --no-tests=error -j "$jobs"

if [ "$quick" = true ]; then
    echo "Quick run done: the sanitizer and fuzz builds were left out (run without --quick for everything)."
    exit 0
fi

asan_dir="$build_dir-asan"
mkdir -p "$asan_dir"
configure_and_build "$asan_dir" lumenharp-engine-tests -- -DLUMENHARP_SANITIZER=address \
    -DLUMENHARP_BUILD_BENCHMARKS=OFF -DLUMENHARP_BUILD_HOST_TESTS=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "$asan_dir" --output-on-failure --no-tests=error -j "$jobs"

tsan_dir="$build_dir-tsan"
mkdir -p "$tsan_dir"
configure_and_build "$tsan_dir" lumenharp-threading-tests -- -DLUMENHARP_SANITIZER=thread \
    -DLUMENHARP_BUILD_BENCHMARKS=OFF -DLUMENHARP_BUILD_HOST_TESTS=OFF
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir "$tsan_dir" --output-on-failure --no-tests=error -R 'Threading'

fuzz_dir="$build_dir-fuzz"
mkdir -p "$fuzz_dir"
CC=clang CXX=clang++ cmake -S "$repo_root/tests/fuzz" -B "$fuzz_dir" > "$fuzz_dir.configure.log" 2>&1 \
    || { cat "$fuzz_dir.configure.log"; exit 1; }
cmake --build "$fuzz_dir" -j "$jobs"
ctest --test-dir "$fuzz_dir" --output-on-failure --no-tests=error -j "$jobs"
