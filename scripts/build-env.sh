# Sourced by the scripts that build, from the project's root: every build goes
# through ccache (when it is installed), keyed on paths relative to the
# project, so that a rebuild, or a build in another clone, compiles only what
# changed.
# shellcheck shell=bash
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
compiler_launcher=()
if command -v ccache >/dev/null; then
    compiler_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
# configure DIR CMAKE_OPTIONS...: configures the build in DIR.
configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" "${compiler_launcher[@]}" "$@" >/dev/null
}
