# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt's base for another platform (Windows, the browser), built from Debian's
# own qt6-base source package of exactly the installed qt6-base-dev, so that
# every build of Matice shares one Qt version and its host tools. Sourced by
# the platforms' Qt scripts (windows/qt-build, web/qt-build), which call
# qt_build with their configure options and toolchain, and by the scripts
# that use such a build (qt_use, qt_fresh). The builds live in the keyed
# cache of cache.sh; this file holds the one recipe.
source "$(dirname "${BASH_SOURCE[0]}")/cache.sh"
source "$(dirname "${BASH_SOURCE[0]}")/debian-archive.sh"

# The build machine's own architecture: with another one's Qt installed too
# (the arm64 build's, through multiarch), dpkg-query would print both.
qt_package_version="$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")"
qt_upstream_version="${qt_package_version%%+*}"
qt_upstream_version="${qt_upstream_version%%-*}"
qt_say() { echo "$(basename "$0"): $*" >&2; }
qt_project_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# qt_options FILE: the configure options a platform's file lists, one a line
# (an option and its value split at blanks) with # comments, as the array
# qt_configure_options. The build, its cache key and the Windows downloads'
# source offer all read them from there.
qt_options() {
    local line words
    qt_configure_options=()
    while IFS= read -r line; do
        read -ra words <<<"${line%%#*}"
        qt_configure_options+=("${words[@]}")
    done <"$1"
}

# The installed Qt's CMake files, for Qt's host tools: wherever this machine's
# architecture puts them. The whole list is read before it is searched: a
# reader that stops at the first match would leave dpkg writing into a closed
# pipe, which pipefail turns into a failure.
qt_host_cmake_dir() {
    local files
    files="$(dpkg-query -L "qt6-base-dev:$(dpkg --print-architecture)")"
    files="$(grep -m1 '/cmake/Qt6/Qt6Config.cmake$' <<<"$files")" ||
        { qt_say "qt6-base-dev installs no Qt6Config.cmake"; return 1; }
    echo "${files%/Qt6/Qt6Config.cmake}"
}

# qt_apt_source WORK [APT_SOURCE_OPTIONS...]: `apt-get source` of exactly the
# installed qt6-base version, run in WORK. apt uses a private configuration: a
# deb-src list for the Debian archive the machine's own lists name
# (debian_archives), with its own index and cache folders in WORK/apt, so the
# machine's APT sources stay as they are while apt checks the archive's
# signature and every file's hash as usual.
qt_apt_source() {
    local work="$1" apt="$1/apt"
    shift
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    local uri suite component
    while read -r uri suite component; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
            "$uri" "$suite" "$component"
    done < <(debian_archives) >"$apt/sources.list.d/debian-source.sources"
    if [[ ! -s "$apt/sources.list.d/debian-source.sources" ]]; then
        qt_say "no Debian archive found in the machine's APT lists (run apt-get update?)"
        exit 1
    fi
    local apt_options=(-o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o "APT::Get::List-Cleanup=false")
    apt-get "${apt_options[@]}" -qq update
    if ! (cd "$work" && apt-get "${apt_options[@]}" -q source "$@" "qt6-base=$qt_package_version") >"$work/source.log" 2>&1; then
        cat "$work/source.log" >&2
        qt_say "the archive has no qt6-base $qt_package_version source to match the installed" \
            "qt6-base-dev; where the archive has a newer one, apt-get install --only-upgrade qt6-base-dev" \
            "brings the machine's Qt to it"
        exit 1
    fi
    rm -rf "$apt"
}

# qt_fetch_source WORK: the qt6-base source, unpacked in WORK/source.
qt_fetch_source() {
    local work="$1"
    rm -rf "$work/source"
    # What an interrupted download or unpacking left would stop apt-get source.
    rm -rf "$work"/qt6-base-* "$work"/qt6-base_*
    qt_apt_source "$work"
    local folders=("$work/qt6-base-$qt_upstream_version"*/)
    [[ -x ${folders[0]}configure ]] || { qt_say "unpacked source not found in $work"; exit 1; }
    mv "${folders[0]}" "$work/source"
}

# qt_build CACHE WHAT OPTIONS_FILE TOOLCHAIN_FILE KEY_TEXT [--cached]: builds Qt
# for a platform into the cache CACHE (qt-windows, qt-web), unless it is there
# already, and prints the prefix (the folder with bin/, lib/, plugins/) as the
# last line, and links it as build/CACHE in this clone (build/qt-windows,
# build/qt-web), where the presets find it. The key covers the Qt package,
# the options, the toolchain file, KEY_TEXT (the compiler's version), and the
# commands of this recipe and of the calling script, not their comments,
# which may change freely. A
# function qt_before_configure WORK, where the caller defines one, runs before
# configure. With --cached it builds and prints nothing: the status says
# whether the build is complete (0) or would be built (1).
# A first build takes about 40 CPU-minutes for Windows and 25 for the browser;
# ninja's progress is printed meanwhile, and an interrupted build goes on
# where it stopped when run again.
qt_build() {
    local cache="$1" what="$2" options_file="$3" toolchain="$4" key_text="$5"
    shift 5
    qt_options "$options_file"
    local entry
    cache_entry entry "$cache" "$qt_upstream_version" "$(
        printf '%s\n' "$qt_package_version" "$key_text" "${qt_configure_options[@]}"
        cat "$toolchain"
        sed -e '/^[[:space:]]*#/d' -e '/^[[:space:]]*$/d' "${BASH_SOURCE[0]}" "$0")"
    local prefix="$entry/qt"
    case "${1:-}" in
    "") ;;
    --cached) cache_complete "$entry"; exit ;;
    *) echo "usage: $(basename "$0") [--cached]" >&2; exit 2 ;;
    esac
    if ! cache_complete "$entry"; then
        # A build on two busy cores takes up to about 70 minutes; a wait
        # beyond twice that is for a run that no longer builds.
        cache_take_for_making "$entry" "another run building Qt for $what in $entry" 150 || exit 1
        cache_complete "$entry" || qt_build_into "$entry" "$what" "$toolchain"
    fi
    mkdir -p "$qt_project_root/build"
    ln -sfn "$entry" "$qt_project_root/build/$cache"
    echo "$prefix"
}

# qt_build_into ENTRY WHAT TOOLCHAIN_FILE: the recipe, with the entry's lock held.
qt_build_into() {
    local entry="$1" what="$2" toolchain="$3" host_cmake_dir
    host_cmake_dir="$(qt_host_cmake_dir)" || exit 1
    cache_evict_others "$entry" "*[0-9a-f]"
    qt_say "building Qt $qt_package_version for $what into $entry"
    local work="$entry.build"
    mkdir -p "$work" "$entry"
    # The installed qt.toolchain.cmake names the toolchain file by its path,
    # so the cache keeps its own copy of one in a clone, which may go away;
    # one the system installs is used in place (emscripten's finds its SDK
    # from its own folder).
    if [[ $(realpath "$toolchain") == "$qt_project_root"/* ]]; then
        cp "$toolchain" "$entry/toolchain.cmake"
        toolchain="$entry/toolchain.cmake"
    fi
    [[ -x "$work/source/configure" ]] || qt_fetch_source "$work"
    ! declare -F qt_before_configure >/dev/null || qt_before_configure "$work"
    mkdir -p "$work/build"
    if [[ ! -f $work/build/build.ninja ]]; then
        (cd "$work/build" && "$work/source/configure" -prefix "$entry/qt" "${qt_configure_options[@]}" \
            -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir") >"$work/configure.log" 2>&1 || {
            tail -n 60 "$work/configure.log" >&2
            # Configure keeps its first answers in the build folder; start afresh.
            rm -rf "$work/build"
            qt_say "configure failed; its whole output is in $work/configure.log"
            exit 1
        }
    fi
    # The progress goes to stderr: stdout's last line is the prefix, for callers.
    NINJA_STATUS="[%f/%t %es] " ninja -C "$work/build" -j "${MATICE_QT_JOBS:-$(nproc)}" >&2
    ninja -C "$work/build" install >"$work/install.log"
    # The licence texts of Qt and of the libraries bundled into it, for those
    # who ship what is built from them.
    rm -rf "$entry/licences"
    mkdir -p "$entry/licences/qtbase"
    cp -r "$work/source/LICENSES" "$entry/licences/qtbase/"
    # The Debian source package it was built from, which a source offer names.
    echo "$qt_package_version" >"$entry/qt-package-version"
    (cd "$work/source" && find src/3rdparty -maxdepth 2 \( -iname '*licen[cs]e*' -o -iname 'copying*' \
        -o -name qt_attribution.json \) -exec cp --parents {} "$entry/licences/qtbase/" \;)
    cache_made "$entry"
    rm -rf "$work"
    qt_say "Qt for $what is in $entry/qt"
}

# qt_use SCRIPT [ARGS...]: runs a platform's Qt script (which builds Qt where
# the cache lacks it), then holds that build for the rest of the calling
# script, so that no other run evicts it meanwhile, and sets qt_prefix.
# Should it have gone between the two, it is built again.
qt_use() {
    local attempt
    for attempt in 1 2; do
        qt_prefix="$(nice -n 10 "$@" | tail -n 1)"
        cache_hold "$(dirname "$qt_prefix")" "another run evicting or building $(dirname "$qt_prefix")" &&
            return 0
    done
    qt_say "the Qt build in $qt_prefix went away twice while being taken (attempt $attempt)"
    exit 1
}

# qt_fresh BUILD_DIR: prints --fresh when BUILD_DIR was configured against
# another Qt build than qt_prefix (one since evicted, when the Qt script or its
# package changed), for the cmake that configures it: CMake would otherwise
# keep the old toolchain file and stop at once. Both the cache and CMake's
# record of the system name the toolchain file.
qt_fresh() {
    local file
    for file in "$1"/CMakeCache.txt "$1"/CMakeFiles/*/CMakeSystem.cmake; do
        if [[ -f $file ]] && ! grep -qF "$qt_prefix/" "$file"; then
            echo --fresh
            return 0
        fi
    done
}
