# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Qt's CMake files for the browser, at Qt's own configure and at every
# executable Matice adds, check emscripten's version through the folder
# layout of an emscripten SDK named by EMSDK. Debian installs emscripten
# elsewhere, so a stand-in of links gives them that layout:
#   included by Matice's configure, it makes one in the build folder for that
#   configure, unless EMSDK is set;
#   run as cmake -DSDK=FOLDER -P web/emscripten-sdk.cmake, it makes one in
#   FOLDER (web/qt-build, for Qt's configure).
function(matice_emscripten_sdk sdk)
    set(emscripten ${sdk}/upstream/emscripten)
    file(MAKE_DIRECTORY ${emscripten})
    # Qt reads the root as emsdk's own configuration writes it, relative to
    # the SDK folder.
    file(WRITE ${sdk}/.emscripten "EMSCRIPTEN_ROOT = emsdk_path + '/upstream/emscripten'\n")
    foreach(tool emcc em++ emar emranlib em-config)
        file(CREATE_LINK /usr/share/emscripten/wrapper ${emscripten}/${tool} SYMBOLIC)
    endforeach()
    file(CREATE_LINK /usr/share/emscripten/cmake ${emscripten}/cmake SYMBOLIC)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
    matice_emscripten_sdk(${SDK})
elseif(NOT DEFINED ENV{EMSDK})
    matice_emscripten_sdk(${CMAKE_BINARY_DIR}/emsdk)
    set(ENV{EMSDK} ${CMAKE_BINARY_DIR}/emsdk)
endif()
