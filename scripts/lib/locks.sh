# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by every script that waits for one of the locks that runs on one
# machine share (the Qt builds' caches, the Debian test beds, binfmt_misc).
# A wait says what it waits for and which process holds the lock, and gives
# up after a limit with an error, so that a run left over from an earlier
# one (or a hung one) is named instead of stalling the next without a word.

# lock_take FD WHAT MINUTES [FLOCK_OPTION...]: takes the lock on the open file
# descriptor FD (flock -s for a shared one); fails after MINUTES.
lock_take() {
    local fd="$1" what="$2" minutes="$3"
    shift 3
    flock -n "$@" "$fd" && return 0
    local file holders
    file="$(readlink -f "/proc/$BASHPID/fd/$fd")"
    holders="$(lock_holders "$file")"
    echo "$(basename "$0"): waiting up to $minutes min for $what ($file${holders:+, held by $holders})" >&2
    flock -w "$((minutes * 60))" "$@" "$fd" && return 0
    echo "$(basename "$0"): gave up after $minutes min waiting for $what ($file," \
        "held by ${holders:-an unknown process}); end that process if no run of it is still going" >&2
    return 1
}

# lock_holders FILE: the processes holding a lock on FILE, as "PID (COMMAND)",
# from the kernel's list of locks, which names a file by device and inode.
lock_holders() {
    local id pid pids cmdline described=()
    id="$(stat -L -c '%Hd %Ld %i' "$1" 2>/dev/null)" || return 0
    # shellcheck disable=SC2086 # three numbers, split on purpose
    id="$(printf '%02x:%02x:%d' $id)"
    mapfile -t pids < <(awk -v id="$id" '$2 != "->" && $6 == id { print $5 }' /proc/locks | sort -u)
    for pid in "${pids[@]}"; do
        cmdline="$(tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline")"
        described+=("$pid${cmdline:+ (${cmdline:0:80})}")
    done
    local IFS=,
    echo "${described[*]}"
}
