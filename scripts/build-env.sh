# Sourced by the scripts that build, from the project's root: every build goes
# through ccache (when it is installed), keyed on paths relative to the
# project, so that a rebuild, or a build in another clone, compiles only what
# changed.
# shellcheck shell=bash
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# The GUI tests compile with precompiled headers, which ccache caches when told
# to ignore what they change (the headers' times, their macros' order).
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# A miss is looked up from the dependencies the compiler lists as it
# compiles, not by running the preprocessor first: on a fresh clone, where
# everything misses, that preprocessing cost a fifth of the build.
export CCACHE_DEPEND=1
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

# hardened_options: the compiler and linker flags Debian builds a package
# with (dpkg-buildflags, hardening=+all), as CMake options.
hardened_options() {
    local cxxflags ldflags
    cxxflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS)"
    cxxflags+=" $(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
    ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
    printf '%s\n' "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags"
}

# package_options: how the game is built for its package: optimised, with
# Debian's hardening flags, laid out as Debian has games.
package_options() {
    printf '%s\n' -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_INSTALL_BINDIR=games -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
    hardened_options
}

# configure_test_build: the build the tests run in, build/, with the tests and
# benchmarks, configured as the package is, so that the package can be made
# from the very build the tests passed on without compiling anything again.
configure_test_build() {
    local options
    mapfile -t options < <(package_options)
    configure build "${options[@]}" -DQUARVELO_TESTS=ON -DQUARVELO_BENCH=ON
}
