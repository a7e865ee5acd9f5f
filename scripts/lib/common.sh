# Shared by the scripts: repository root, configure-and-build helper.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# configure_and_build <build-dir> [cmake options...]: builds every target of the folder
# (or only those named in $BUILD_TARGETS), quietly; on failure shows the end of the log
# and returns non-zero.
configure_and_build() {
  local dir=$1
  shift
  local targets=()
  [ -z "${BUILD_TARGETS:-}" ] || read -r -a targets <<<"--target $BUILD_TARGETS"
  mkdir -p "$dir"
  # ccache keeps repeated builds (and CI runs on the same machine) short.
  local launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  if ! cmake -S "$root" -B "$dir" -G Ninja -Wno-dev "${launcher[@]}" "$@" >"$dir/configure.log" 2>&1; then
    tail -40 "$dir/configure.log" >&2
    echo "configure failed: see $dir/configure.log" >&2
    return 1
  fi
  if ! cmake --build "$dir" "${targets[@]}" -- -j"$(nproc)" >"$dir/build.log" 2>&1; then
    grep -v '^\[[0-9]*/[0-9]*\] ' "$dir/build.log" | tail -60 >&2
    echo "build failed: see $dir/build.log" >&2
    return 1
  fi
}
