# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt's CMake files for the browser check emscripten's version through the
# folder layout of an emscripten SDK named by EMSDK, at every executable they
# add. Debian installs emscripten elsewhere, so unless EMSDK is set a stand-in
# of links in the build folder gives them that layout, for this configure only.
if(NOT DEFINED ENV{EMSDK})
    set(sdk ${CMAKE_BINARY_DIR}/emsdk)
    file(MAKE_DIRECTORY ${sdk}/upstream/emscripten)
    file(WRITE ${sdk}/.emscripten "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n")
    file(CREATE_LINK /usr/share/emscripten/wrapper ${sdk}/upstream/emscripten/emcc SYMBOLIC)
    set(ENV{EMSDK} ${sdk})
endif()
