# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later

# What the cross build for Windows (the windows presets, Debian's MinGW-w64)
# decides once for the tests, the deployment and the bench: the folders with
# the DLLs a cross-built program needs beside Windows' own, and how the
# cross-built tests are run.

# Qt's DLLs, and the compiler's runtime (libstdc++, libgcc, winpthread),
# which Debian keeps in the compiler's own folders.
set(MATICE_RUNTIME_DLL_FOLDERS ${QT6_INSTALL_PREFIX}/bin)
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(IS_ABSOLUTE "${dll_path}")
        get_filename_component(dll_folder ${dll_path} DIRECTORY)
        list(APPEND MATICE_RUNTIME_DLL_FOLDERS ${dll_folder})
    endif()
endforeach()
list(APPEND MATICE_RUNTIME_DLL_FOLDERS /usr/${MATICE_MINGW_TRIPLE}/lib)
list(REMOVE_DUPLICATES MATICE_RUNTIME_DLL_FOLDERS)

# The tests run under Wine (wine-run, given a --prefix), by default in a Wine
# prefix of the build's own, made afresh by the fixture test windows_prefix,
# and carry the label windows.
set(wine_paths)
foreach(folder ${MATICE_RUNTIME_DLL_FOLDERS})
    list(APPEND wine_paths --path ${folder})
endforeach()
set(MATICE_WINE_RUN ${PROJECT_SOURCE_DIR}/windows/wine-run --fonts ${CMAKE_BINARY_DIR}/fonts
    ${wine_paths})
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MATICE_WINE_RUN} --prefix ${CMAKE_BINARY_DIR}/wineprefix)
endif()
set(MATICE_TEST_FIXTURES wine)
set_property(DIRECTORY PROPERTY LABELS windows)
