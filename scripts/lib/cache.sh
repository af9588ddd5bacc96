# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The one keyed cache that Matice's long-made things live in (Qt for Windows
# and for the browser, the Debian 12 test beds), shared by every clone and run
# on a machine. It keeps, locks and evicts; what goes in is the caller's.
#
# An entry is PARENT/NAME-KEY[SUFFIX], a folder or a file, with beside it
#   ENTRY.lock      held exclusively while the entry is made or evicted, and
#                   shared by a run while it uses the entry;
#   ENTRY.complete  written once the entry is whole: an entry without it is
#                   half made (an interrupted run's) and is made again.
# KEY is the first 12 hex digits of the SHA-256 of the key text, which names
# everything the entry is made from, so that a change to any of it makes a new
# entry; making one removes the older entries that no run holds. PARENT is scripts/lib/cache-root's folder CACHE, or the folder named by
# MATICE_<CACHE>_CACHE (CACHE upper-cased, '-' as '_'; relative to the
# current folder). Deleting any of it is always safe.
source "$(dirname "${BASH_SOURCE[0]}")/locks.sh"

# cache_entry VAR CACHE NAME KEY_TEXT [SUFFIX]: sets VAR to the entry's path.
cache_entry() {
    local -n entry_path="$1"
    local cache="$2" name="$3" key_text="$4" suffix="${5:-}" override parent hash
    override="MATICE_$(tr 'a-z-' 'A-Z_' <<<"$cache")_CACHE"
    if [[ -n ${!override:-} ]]; then
        parent="$(realpath -m "${!override}")"
        mkdir -p "$parent"
    else
        parent="$("$(dirname "${BASH_SOURCE[0]}")/cache-root" "$cache")"
    fi
    hash="$(printf '%s' "$key_text" | sha256sum)"
    # shellcheck disable=SC2034 # the caller's variable, through the reference
    entry_path="$parent/$name-${hash:0:12}$suffix"
}

cache_complete() { [[ -f $1.complete ]]; }

# cache_take_for_making ENTRY WHAT MINUTES: the entry's lock, exclusive, on
# file descriptor 9, for making it; fails after MINUTES. Whoever gets it
# checks cache_complete again: the run it waited for may have made it.
cache_take_for_making() {
    exec 9>>"$1.lock"
    lock_take 9 "$2" "$3"
}

# cache_made ENTRY: marks the entry whole.
cache_made() { : >"$1.complete"; }

# cache_hold ENTRY WHAT: the entry's lock, shared, for the rest of the calling
# script, so that no other run evicts the entry meanwhile. Fails when the
# entry is not whole once held (it went away between its making and this).
cache_hold() {
    local fd
    exec {fd}>>"$1.lock" || return 1
    # Held exclusively only while another run makes or evicts it.
    lock_take "$fd" "$2" 150 -s || return 1
    cache_complete "$1" || { exec {fd}>&-; return 1; }
}

# cache_evict_others ENTRY PATTERN: removes the other entries in ENTRY's
# folder that match the glob PATTERN and that no run holds: a lock taken at
# once means nobody needs that entry.
cache_evict_others() {
    local entry="$1" pattern="$2" lock other
    for lock in "$(dirname "$entry")"/$pattern.lock; do
        [[ -e $lock && $lock != "$entry.lock" ]] || continue
        other="${lock%.lock}"
        # shellcheck disable=SC2094 # the lock is only held open, never read
        (
            flock -n 8 || exit 0
            echo "$(basename "$0"): removing $other, which no run holds" >&2
            rm -rf "$other" "$other.complete" "$other.build" "$other.new"
            rm -f "$lock"
        ) 8<"$lock"
    done
}
