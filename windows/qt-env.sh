# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by the scripts that cross-build Matice for Windows
# (scripts/windows, windows/test, scripts/bench-windows), or by hand before
# using the windows presets: takes Qt for Windows from its cache, building it
# there the first time (windows/qt-build), and holds it for the rest of the
# calling script. Sets and exports what the windows presets read:
#   MATICE_QT_WINDOWS            Qt's prefix (bin/, lib/, plugins/)
#   MATICE_QT_WINDOWS_LICENCES   the licence texts of Qt and of what it bundles
#   MATICE_QT_PACKAGE_VERSION    the Debian qt6-base version it was built from
root="${root:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
source "$root/scripts/lib/qt.sh"
qt_use "$root/windows/qt-build"
MATICE_QT_WINDOWS="$qt_prefix"
# windows/qt-build keeps the licence texts beside the prefix.
MATICE_QT_WINDOWS_LICENCES="$(dirname "$qt_prefix")/licences/qtbase"
MATICE_QT_PACKAGE_VERSION="$qt_package_version"
export MATICE_QT_WINDOWS MATICE_QT_WINDOWS_LICENCES MATICE_QT_PACKAGE_VERSION
