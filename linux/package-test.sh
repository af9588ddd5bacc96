# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the package tests (test-package, test-package-cross), which set
# root (the checkout) and work (their folder) first, and unpacked_source (the
# unpacked source package) before building: the steps both take.
# shellcheck disable=SC2154 # root, work and unpacked_source are the caller's

started=$SECONDS
source "$root/scripts/lib/cache.sh"
took() { echo "== $1 after $((SECONDS - started)) s"; }

# hold_debian12_tarball VAR KIND [ARGS...]: sets VAR to the Debian 12 tarball
# that linux/debian12-tarball KIND ARGS... makes or finds in the cache.
# Checkouts that share the machine share that cache: the tarball's lock is
# held, shared, until the calling script ends, so that no other run evicts it
# meanwhile; one evicted between its making and the lock is made again.
hold_debian12_tarball() {
    local -n held="$1"
    local kind="$2"
    shift 2
    for _ in 1 2; do
        held="$("$root/linux/debian12-tarball" "$kind" "$@" 2>>"$work/tarball.log")" ||
            { cat "$work/tarball.log"; exit 1; }
        cache_hold "$held" "another run making or evicting $held" && return 0
    done
    echo "the $kind tarball $held went away twice while being taken"
    exit 1
}

# sbuild_clean_room DIR DSC TARBALL [SBUILD_OPTIONS...]: builds DSC's binary
# packages in a fresh Debian 12 unpacked from TARBALL, into DIR. The build's
# log is the one sbuild keeps in DIR; DIR.log holds only what sbuild prints
# besides, which is nothing when it is not run from a terminal, so a failure
# shows the end of both.
sbuild_clean_room() {
    local dir="$1" dsc="$2" tarball="$3" distribution build_log
    shift 3
    distribution="$(dpkg-parsechangelog -l "$unpacked_source/debian/changelog" -S Distribution)"
    if ! (cd "$dir" && nice sbuild --chroot-mode=unshare --chroot="$tarball" \
            --dist="$distribution" --no-source --no-run-lintian --no-run-piuparts \
            --no-run-autopkgtest --jobs=2 "$@" "$dsc" >"$dir.log" 2>&1); then
        # The log itself, not the link sbuild adds beside it.
        build_log="$(find "$dir" -maxdepth 1 -type f -name '*.build')"
        tail -n 80 ${build_log:+"$build_log"} "$dir.log" || true
        echo "the clean-room build in $dir failed; its log: ${build_log:-none}"
        exit 1
    fi
}

# lint_packages DSC CHANGES: every lintian tag counts, down to pedantic ones,
# except those that debian/ overrides with its reason.
lint_packages() {
    lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$1" "$2"
    took "Checked with lintian"
}
