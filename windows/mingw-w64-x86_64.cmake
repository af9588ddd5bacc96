# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The POSIX-threads
# variant of the compiler is the one Qt needs (std::thread and friends).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MATICE_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MATICE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MATICE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${MATICE_MINGW_TRIPLE}-windres)

# Libraries and headers come from the MinGW tree only, never from the Linux
# system; programs (moc, uic, rcc) run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${MATICE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
