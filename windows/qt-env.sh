# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that cross-build Matice for Windows
# (scripts/windows, windows/test, scripts/bench-windows): takes Qt for Windows
# from its cache, building it there the first time (windows/qt-build, which
# also links it as build/qt-windows for the windows presets), and holds it
# for the rest of the calling script, so that no other run evicts it
# meanwhile. Sets and exports MATICE_QT_WINDOWS, Qt's prefix (bin/, lib/,
# plugins/).
root="${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
source "$root/scripts/lib/qt.sh"
qt_use "$root/windows/qt-build"
MATICE_QT_WINDOWS="$qt_prefix"
export MATICE_QT_WINDOWS
