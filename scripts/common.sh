# Shared by the set-up and test scripts: where things are built and how many jobs to run.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${LUMENHARP_BUILD_DIR:-$repo_root/build}"
jobs="${LUMENHARP_JOBS:-$(nproc)}"

configure_and_build() {
    local dir="$1"; shift
    local targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do targets+=(--target "$1"); shift; done
    [ "${1:-}" = "--" ] && shift
    cmake -S "$repo_root" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" > "$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$jobs" "${targets[@]}"
}
