# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit ARM Linux (Debian's arm64, the Raspberry Pi's
# 64-bit system) with Debian's cross compiler (crossbuild-essential-arm64)
# against Debian's own arm64 Qt, installed beside the machine's through
# multiarch (qt6-base-dev:arm64). Qt's build tools (moc, rcc, uic) are the
# machine's own, from qt6-base-dev-tools.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# Multiarch: the arm64 libraries and their CMake files live under
# /usr/lib/aarch64-linux-gnu, which find_package searches with this set.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
