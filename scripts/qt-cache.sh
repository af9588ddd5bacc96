# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that build Qt's base for another platform from
# Debian's own qt6-base source package (windows-qt, web-qt) and by those that
# use such a build. It owns what they share: the version check against the
# installed qt6-base-dev, the cache folder and its key, the locks, the
# eviction of stale builds and the source download. It builds nothing itself.
#
# A cache folder is CACHE_PARENT/<Qt version>-<key>/ with qt/ (the prefix) and
# a file `complete`; CACHE_PARENT/<Qt version>-<key>.lock is held exclusively
# while that folder is built or evicted and shared while a build of Matice
# uses it.
source "$(dirname "${BASH_SOURCE[0]}")/lib/locks.sh"

# The build machine's own architecture: with another one's Qt installed too
# (the arm64 build's, through multiarch), dpkg-query would print both.
qt_package_version="$(dpkg-query -W -f='${Version}' "qt6-base-dev:$(dpkg --print-architecture)")"
qt_upstream_version="${qt_package_version%%+*}"
qt_upstream_version="${qt_upstream_version%%-*}"
qt_cache_say() { echo "$(basename "$0"): $*" >&2; }
# The installed Qt's CMake files, for Qt's host tools: wherever this machine's
# architecture puts them. The package is named with the architecture, since
# another one's (the arm64 build's, through multiarch) may be installed
# beside it. The whole list is read before it is searched: a reader that
# stops at the first match would leave dpkg writing into a closed pipe.
qt_host_cmake_dir="$(dpkg-query -L "qt6-base-dev:$(dpkg --print-architecture)")"
qt_host_cmake_dir="$(grep -m1 '/cmake/Qt6/Qt6Config.cmake$' <<<"$qt_host_cmake_dir")" ||
    { qt_cache_say "qt6-base-dev installs no Qt6Config.cmake"; exit 1; }
qt_host_cmake_dir="${qt_host_cmake_dir%/Qt6/Qt6Config.cmake}"

# qt_cache_key NAME KEY_TEXT: sets qt_cache_parent, qt_cache, qt_prefix and
# qt_lock. The key covers the Qt package, KEY_TEXT (compiler, options,
# toolchain) and the building script, so that any change to how Qt is built
# builds it afresh; this file only fetches and keeps builds, and is left out.
# MATICE_QT_<NAME>_CACHE (NAME upper-cased, '-' as '_') moves the parent
# folder; a relative one is taken from the current folder.
qt_cache_key() {
    local name="$1" key_text="$2" override
    override="MATICE_QT_$(tr 'a-z-' 'A-Z_' <<<"${name#qt-}")_CACHE"
    if [[ -n ${!override:-} ]]; then
        qt_cache_parent="$(realpath -m "${!override}")"
        mkdir -p "$qt_cache_parent"
    else
        qt_cache_parent="$("$(dirname "${BASH_SOURCE[0]}")/cache-root" "$name")"
    fi
    local hash
    hash="$( (printf '%s\n' "$qt_package_version" "$key_text"; cat "$0") |
        sha256sum | cut -c1-12)"
    qt_cache="$qt_cache_parent/$qt_upstream_version-$hash"
    qt_prefix="$qt_cache/qt"
    qt_lock="$qt_cache.lock"
}

# qt_cache_answer [--cached]: with --cached, ends the building script at once,
# with status 0 when its build is complete in the cache and 1 when a run
# would build it; without, returns and the script goes on.
qt_cache_answer() {
    case "${1:-}" in
    "") return 0 ;;
    --cached) [[ -f $qt_cache/complete ]]; exit ;;
    *) echo "usage: $(basename "$0") [--cached]" >&2; exit 2 ;;
    esac
}

# Takes the key's lock for building (exclusive) on file descriptor 9.
# A build on two busy cores takes up to about 70 minutes; a wait beyond twice
# that is for a run that no longer builds.
qt_cache_lock_for_build() {
    exec 9>"$qt_lock"
    lock_take 9 "another run building Qt in $qt_cache" 150 || exit 1
}

# Removes the other builds in the parent folder that no run holds: a build
# or a user holds its lock, so a lock taken at once means nobody needs it.
qt_cache_evict_others() {
    local lock other
    for lock in "$qt_cache_parent"/*.lock; do
        [[ -e $lock && $lock != "$qt_lock" ]] || continue
        other="${lock%.lock}"
        (
            flock -n 8 || exit 0
            qt_cache_say "removing the stale build $other"
            rm -rf "$other" "$other.build"
            rm -f "$lock"
        ) 8<"$lock"
    done
}

# qt_cache_apt_source WORK [APT_SOURCE_OPTIONS...]: `apt-get source` of
# exactly the installed qt6-base version, run in WORK. apt uses a private
# configuration: a deb-src list for the Debian archive the machine's own
# lists name, with its own index folder in WORK/apt, so the machine's APT
# sources stay as they are while apt checks the archive's signature and
# every file's hash as usual.
qt_cache_apt_source() {
    local work="$1" apt="$1/apt"
    shift
    rm -rf "$apt"
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
    local uri suite component release_file
    while IFS='|' read -r uri suite component; do
        release_file="/var/lib/apt/lists/$(sed -e 's|^[a-z]*://||' -e 's|/*$||' -e 's|/|_|g' <<<"$uri")_dists_${suite//\//_}_InRelease"
        grep -qx 'Origin: Debian' "$release_file" 2>/dev/null || continue
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
            "$uri" "$suite" "$component"
    done < <(apt-get indextargets --format '$(REPO_URI)|$(RELEASE)|$(COMPONENT)' 'Created-By: Packages' | sort -u) \
        >"$apt/sources.list.d/debian-source.sources"
    if [[ ! -s "$apt/sources.list.d/debian-source.sources" ]]; then
        qt_cache_say "no Debian archive found in the machine's APT lists (run apt-get update?)"
        exit 1
    fi
    local apt_options=(-o "Dir::Etc::SourceList=/dev/null"
        -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
        -o "APT::Get::List-Cleanup=false")
    apt-get "${apt_options[@]}" -qq update
    if ! (cd "$work" && apt-get "${apt_options[@]}" -q source "$@" "qt6-base=$qt_package_version") >"$work/source.log" 2>&1; then
        cat "$work/source.log" >&2
        qt_cache_say "the archive has no qt6-base $qt_package_version source to match the installed" \
            "qt6-base-dev; where the archive has a newer one, apt-get install --only-upgrade qt6-base-dev" \
            "brings the machine's Qt to it"
        exit 1
    fi
    rm -rf "$apt"
}

# qt_cache_fetch_source WORK: the qt6-base source of exactly the installed
# version, unpacked in WORK/source.
qt_cache_fetch_source() {
    local work="$1"
    rm -rf "$work/source"
    # What an interrupted download or unpacking left would stop apt-get source.
    rm -rf "$work"/qt6-base-* "$work"/qt6-base_*
    qt_cache_apt_source "$work"
    local folders=("$work/qt6-base-$qt_upstream_version"*/)
    [[ -x ${folders[0]}configure ]] || { qt_cache_say "unpacked source not found in $work"; exit 1; }
    mv "${folders[0]}" "$work/source"
}

# qt_cache_use SCRIPT [ARGS...]: runs the building SCRIPT (which prints the
# prefix last), then holds that build's lock shared on file descriptor 7 for
# the rest of the calling script, so that no other run evicts it meanwhile,
# and sets qt_prefix. Should it have gone between the two, it is built again.
qt_cache_use() {
    local attempt
    for attempt in 1 2; do
        qt_prefix="$(nice -n 10 "$@" | tail -n 1)"
        exec 7>>"$(dirname "$qt_prefix").lock"
        # Held exclusively only while another run evicts or builds it.
        lock_take 7 "another run evicting or building $(dirname "$qt_prefix")" 150 -s || exit 1
        [[ -f "$(dirname "$qt_prefix")/complete" ]] && return 0
        exec 7<&-
    done
    qt_cache_say "the Qt build in $qt_prefix went away twice while being taken"
    exit 1
}

# qt_cache_fresh BUILD_DIR: prints --fresh when BUILD_DIR was configured
# against another Qt build than qt_prefix (one since evicted, when the Qt
# script or its package changed), for the cmake that configures it: CMake
# would otherwise keep the old toolchain file and stop at once.
# Both the cache and CMake's record of the system name the toolchain file.
qt_cache_fresh() {
    local file
    for file in "$1"/CMakeCache.txt "$1"/CMakeFiles/*/CMakeSystem.cmake; do
        if [[ -f $file ]] && ! grep -qF "$qt_prefix/" "$file"; then
            echo --fresh
            return 0
        fi
    done
}
