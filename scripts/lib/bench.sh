# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the benches (scripts/bench, scripts/bench-windows,
# scripts/bench-web): what measuring Matice against the floor, the bare Qt
# window of bench/, and writing the table take wherever the two run. Each
# bench keeps what is its own: how the programs are built and started, what
# only it measures, and the rows for that.
#
#   bench_options "$@"      --quick and --update-docs, and the run's sizes
#   bench_work / bench_cleanup / bench_display / bench_plain_environment
#                           a private folder, an Xvfb and an environment
#                           that is the same for both programs
#   bench_build_tools T...  the Linux bench tools in build/bench
#   bench_startup / bench_idle
#                           bench/startprobe's runs of matice_command and
#                           floor_command, alternately
#   record, median, minimum, maximum
#                           the figures, one file per program and key
#   bench_table_head, row, bench_startup_rows, bench_idle_rows,
#   bench_tick_rows, bench_command_rows, bench_load, bench_load_line
#                           the table, always as the program against the
#                           floor measured in the same run
#   bench_report TITLE [WHERE]
#                           the table printed and written to build/docs/,
#                           or to docs/ with --update-docs
#
# Every figure goes to "$work/PROGRAM.KEY", one value a line. A caller sets
# root (the clone) before sourcing this, and matice_command, floor_command
# and load_before before using what reads them.
# shellcheck shell=bash

# bench_options "$@": the options every bench takes, and the sizes of a run
# (fewer runs and shorter spans with --quick, to try a script).
bench_options() {
    quick=no update_docs=no
    local option
    for option in "$@"; do
        case "$option" in
        --quick) quick=yes ;;
        --update-docs) update_docs=yes ;;
        *)
            echo "usage: scripts/$(basename "$0") [--quick | --update-docs]" >&2
            exit 64
            ;;
        esac
    done
    if [[ $quick == yes && $update_docs == yes ]]; then
        echo "$(basename "$0"): a quick run has too few samples for docs/; run without --quick" >&2
        exit 64
    fi
    startup_runs=21 idle_runs=3 settle_seconds=2 idle_seconds=10
    # shellcheck disable=SC2034 # for the benches' own steps
    tick_count=320 command_repetitions=1000
    if [[ $quick == yes ]]; then
        # shellcheck disable=SC2034
        startup_runs=3 idle_runs=1 idle_seconds=2 tick_count=32 command_repetitions=50
    fi
}

# bench_work: a private folder for the figures and the logs, removed on exit
# with the X server bench_display starts; the last messages are shown when a
# step fails. A bench with more to end defines its own cleanup, which calls
# bench_cleanup, and sets it as the EXIT trap.
bench_work() {
    work="$(mktemp -d)"
    chmod 700 "$work"
    server_pid=""
    trap bench_cleanup EXIT
    trap 'echo "$(basename "$0"): the step at line $LINENO failed; the last messages:" >&2
          tail -n 20 "$work"/*.log >&2 2>/dev/null' ERR
}

bench_cleanup() {
    if [[ -n "$server_pid" ]]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}

# The same environment for both programs: no session bus, no desktop
# settings, a runtime folder of the run's own.
bench_plain_environment() {
    unset DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER XDG_CURRENT_DESKTOP DESKTOP_SESSION
    unset QT_QPA_PLATFORMTHEME QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI
    export XDG_RUNTIME_DIR="$work"
}

# bench_display: an Xvfb of the run's own, as DISPLAY; its process id in
# server_pid, for the idle runs, which measure the server too.
bench_display() {
    local started
    # shellcheck disable=SC2154 # root, set by the caller
    started="$("$root/scripts/lib/start-xvfb" 1280x1024x24 "$work/xvfb.log")"
    server_pid="${started#* }"
    export DISPLAY=":${started% *}"
}

# bench_build_tools TARGET...: the bench tools built for Linux in release
# mode in build/bench (bench_build, the folder), startprobe among them.
bench_build_tools() {
    bench_build="$root/build/bench"
    (cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target "$@" >/dev/null)
    probe="$bench_build/bench/startprobe"
}

# record [NAME]: appends each KEY=VALUE line read to $work/NAME.KEY, or to
# $work/KEY where the key names the program itself. A Windows program's
# lines end in a carriage return, which is not part of the value.
record() {
    local prefix="${1:+$1.}" key value
    while IFS='=' read -r key value; do
        value="${value%$'\r'}"
        if [[ -n "$key" && -n "$value" ]]; then
            echo "$value" >>"$work/$prefix$key"
        fi
    done
}

# Median, minimum and maximum of the numbers in a file.
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
minimum() { sort -g "$1" | sed -n 1p; }
maximum() { sort -g "$1" | tail -n 1; }

# probe_run ARGUMENT...: bench/startprobe on the run's display. Its messages
# and the programs' go to a log, shown if the probe fails.
probe_run() {
    if ! "$probe" "$@" 2>>"$work/probe.log"; then
        echo "$(basename "$0"): startprobe $1 failed:" >&2
        tail -n 20 "$work/probe.log" >&2
        exit 1
    fi
}

# bench_startup and bench_idle run the commands in the arrays matice_command
# and floor_command, one after the other, so that a change in the machine's
# load falls on both.
# shellcheck disable=SC2154 # the arrays are the caller's
bench_startup() {
    echo "Start-up: 1 warm-up and $startup_runs measured runs of each, alternating" >&2
    probe_run startup -- "${matice_command[@]}" >/dev/null
    probe_run startup -- "${floor_command[@]}" >/dev/null
    local run
    for ((run = 0; run < startup_runs; run++)); do
        probe_run startup -- "${matice_command[@]}" | record matice
        probe_run startup -- "${floor_command[@]}" | record floor
    done
}

bench_idle() {
    echo "Idle: $idle_runs runs of each, ${settle_seconds} s to settle, then ${idle_seconds} s" >&2
    local run
    for ((run = 0; run < idle_runs; run++)); do
        probe_run idle "$settle_seconds" "$idle_seconds" "$server_pid" -- "${matice_command[@]}" |
            record idle-matice
        probe_run idle "$settle_seconds" "$idle_seconds" "$server_pid" -- "${floor_command[@]}" |
            record idle-floor
    done
}

# bench_table_head MEASURE [TARGET]: the table's first two lines; MEASURE
# heads the first column (and may say under what the figures were taken).
bench_table_head() {
    echo "| $1 | Matice | Floor | Ratio | ${2:-Target} | Met |"
    echo "|---|---|---|---|---|---|"
}

# row LABEL PROGRAM FLOOR SHOWN-PROGRAM SHOWN-FLOOR TARGET [CHECK]: one table
# row, the ratio PROGRAM / FLOOR worked out here. The check is an awk
# condition on p (program), f (floor) and r (ratio); an empty check marks a
# figure shown for context, an empty FLOOR a figure with no floor to it.
row() {
    local label="$1" program="$2" floor="$3" shown_program="$4" shown_floor="$5" target="$6"
    local check="${7:-}" has_check=1
    [[ -n "$check" ]] || check=0 has_check=0
    awk -v label="$label" -v p="$program" -v f="$floor" -v sp="$shown_program" \
        -v sf="$shown_floor" -v target="$target" -v has_check="$has_check" "BEGIN {
        r = (f + 0 != 0) ? p / f : 0
        shown = (f + 0 != 0) ? sprintf(\"%.2f\", r) : \"\"
        met = \"\"
        if (has_check) met = ($check) ? \"yes\" : \"**no**\"
        printf \"| %s | %s | %s | %s | %s | %s |\n\", label, sp, sf, shown, target, met
    }"
}

# How figures are shown: from KiB, µs and ns, and a plain count.
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MiB", k / 1024 }'; }
ms() { awk -v u="$1" 'BEGIN { printf "%.1f ms", u / 1000 }'; }
us() { awk -v n="$1" 'BEGIN { printf "%.1f µs", n / 1000 }'; }
count() {
    awk -v n="$1" 'BEGIN {
        if (n >= 10000000) printf "%.1f M", n / 1000000
        else if (n >= 100000) printf "%.0f k", n / 1000
        else printf "%d", n
    }'
}
# spread FILE [SHOW]: "median (minimum–maximum)", each shown by SHOW (ms).
spread() {
    local show="${2:-ms}"
    echo "$("$show" "$(median "$1")") ($("$show" "$(minimum "$1")")–$("$show" "$(maximum "$1")"))"
}

# The rows of bench_startup's figures.
bench_startup_rows() {
    local m f
    m="$(median "$work/matice.mapped_us")" f="$(median "$work/floor.mapped_us")"
    row "Start-up to window mapped, median (min–max) of $startup_runs" "$m" "$f" \
        "$(spread "$work/matice.mapped_us")" "$(spread "$work/floor.mapped_us")" "" ""
    m="$(median "$work/matice.painted_us")" f="$(median "$work/floor.painted_us")"
    row "Start-up to first paint, median (min–max) of $startup_runs" "$m" "$f" \
        "$(spread "$work/matice.painted_us")" "$(spread "$work/floor.painted_us")" "≤ 1.10 ×" \
        "r <= 1.10"
    m="$(median "$work/matice.startup_cpu_us")" f="$(median "$work/floor.startup_cpu_us")"
    row "CPU time of the program to first paint, median" "$m" "$f" "$(ms "$m")" "$(ms "$f")" "" ""
}

# The rows of bench_idle's figures.
bench_idle_rows() {
    local key label m f
    for key in vmhwm_kib vmrss_kib; do
        m="$(median "$work/idle-matice.$key")" f="$(median "$work/idle-floor.$key")"
        label="Peak resident memory (VmHWM)"
        [[ $key == vmrss_kib ]] && label="Steady resident memory (VmRSS)"
        row "$label" "$m" "$f" "$(mib "$m")" "$(mib "$f")" "≤ 1.10 ×" "r <= 1.10"
    done
    m="$(median "$work/idle-matice.anon_kib")" f="$(median "$work/idle-floor.anon_kib")"
    row "Anonymous resident memory (heap, stacks)" "$m" "$f" "$(mib "$m")" "$(mib "$f")" \
        "≤ floor + 1 MiB" "p - f <= 1024"
    m="$(median "$work/idle-matice.cpu_percent")" f="$(median "$work/idle-floor.cpu_percent")"
    row "Idle CPU over ${idle_seconds} s, % of one core" "$m" "$f" "$m %" "$f %" \
        "≤ floor + 0.15" "p - f <= 0.15"
    m="$(median "$work/idle-matice.wakeups_per_s")" f="$(median "$work/idle-floor.wakeups_per_s")"
    row "Idle wake-ups (context switches) per second" "$m" "$f" "$m" "$f" "" ""
    m="$(median "$work/idle-matice.server_cpu_percent")"
    f="$(median "$work/idle-floor.server_cpu_percent")"
    row "X server CPU meanwhile, % of one core" "$m" "$f" "$m %" "$f %" "" ""
}

# bench_tick_rows LABEL KEY SHOW: a tick's cost, KEY of tick-matice,
# tick-floor and tick-floor-whole (the floor repainting its whole window),
# against its two targets.
bench_tick_rows() {
    local label="$1" key="$2" show="$3" m f w
    m="$(cat "$work/tick-matice.$key")" f="$(cat "$work/tick-floor.$key")"
    w="$(cat "$work/tick-floor-whole.$key")"
    row "$label" "$m" "$f" "$("$show" "$m")" "$("$show" "$f")" "≤ 1.5 ×" "r <= 1.5"
    row "… against the floor repainting its whole window" "$m" "$w" "$("$show" "$m")" \
        "$("$show" "$w")" "< 0.2 ×" "r < 0.2"
}

# The button handlers' rows, from matice_bench's commands; with the
# instructions callgrind counted where there are any.
bench_command_rows() {
    local handler t i p
    for handler in Button1Click Button2Click Button3Click Button4Click; do
        t="$(cat "$work/commands.$handler.median_ns")"
        p="$(cat "$work/commands.$handler.repaint_median_ns")"
        i=""
        if [[ -f "$work/commands.$handler.instructions" ]]; then
            i=", $(count "$(cat "$work/commands.$handler.instructions")") instr."
        fi
        row "\`$handler\` at size 5, median of $command_repetitions" "$t" "" "$(us "$t")$i" "–" \
            "< 1 ms" "p < 1000000"
        row "… the repaint it causes" "$p" "" "$(us "$p")" "–" "" ""
    done
}

# The load average now, which a bench reads into load_before as it starts
# measuring; bench_load_line gives it with the one at the end.
bench_load() { cut -d' ' -f1-3 /proc/loadavg; }
bench_load_line() {
    # shellcheck disable=SC2154 # the caller's, read as it started measuring
    echo "Load average before and after: $load_before; $(bench_load) ($(nproc) cores)"
}

# bench_report TITLE [WHERE]: prints the table in $work/table.md and writes
# it, under a header that says when, at which commit and on how many cores
# (and WHERE, e.g. in which browser) it was measured, to build/docs/NAME.md
# for scripts/NAME, or with --update-docs to docs/NAME.md, which
# docs/performance.md links. A clone stays as it was unless asked.
bench_report() {
    local title="$1" where="${2:+, $2}" folder="$root/build/docs" commit report
    [[ $update_docs == no ]] || folder="$root/docs"
    report="$folder/$(basename "$0").md"
    # Read before the report is rewritten, which would mark the tree changed.
    commit="$(git -C "$root" describe --always --dirty 2>/dev/null || echo unknown)"
    echo
    [[ $quick == no ]] || echo "(quick run: too few samples for the figures to mean much)"
    cat "$work/table.md"
    mkdir -p "$folder"
    # The report's own licence header, which the REUSE tool is not to take
    # for this file's.
    # REUSE-IgnoreStart
    {
        echo "<!-- SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>"
        echo "     SPDX-License-Identifier: GPL-3.0-or-later -->"
        echo
        echo "# $title"
        echo
        echo "Written by \`scripts/$(basename "$0")\`; docs/performance.md says what each row measures"
        echo "and how."
        echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') at commit $commit, on $(nproc) cores$where."
        [[ $quick == no ]] || echo "A quick run (--quick): too few samples for the figures to mean much."
        echo
        cat "$work/table.md"
    } >"$report"
    # REUSE-IgnoreEnd
    echo "Table written to $report" >&2
}
