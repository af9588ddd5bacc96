# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The program's resource on Windows, for the folder that defines the program
# (src/program/): the icon made from the PNGs, the version details, the
# manifest; and a program with a window and no console. Sets
# MATICE_WINDOWS_ICON globally, for the installer's icon (CMakeLists.txt).
set(MATICE_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows-resource/matice.ico CACHE INTERNAL
    "The program's icon for Windows")

function(matice_windows_resources target)
    find_program(MATICE_PYTHON python3 REQUIRED)
    set(folder ${CMAKE_BINARY_DIR}/windows-resource)
    set(icon ${MATICE_WINDOWS_ICON})
    set(icon_images)
    foreach(size 16 24 32 48 256)
        list(APPEND icon_images ${PROJECT_SOURCE_DIR}/resources/icons/matice-${size}.png)
    endforeach()
    add_custom_command(OUTPUT ${icon}
        COMMAND ${MATICE_PYTHON} ${PROJECT_SOURCE_DIR}/windows/make-ico.py ${icon} ${icon_images}
        DEPENDS ${PROJECT_SOURCE_DIR}/windows/make-ico.py ${icon_images}
        COMMENT "The program's icon for Windows"
        VERBATIM)
    add_custom_target(matice_icon DEPENDS ${icon})
    add_dependencies(${target} matice_icon)
    # What matice.rc.in names.
    set(MATICE_ICO ${icon})
    set(MATICE_MANIFEST ${folder}/matice.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/windows/matice.manifest.in ${MATICE_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/windows/matice.rc.in ${folder}/matice.rc @ONLY)
    set_source_files_properties(${folder}/matice.rc PROPERTIES
        OBJECT_DEPENDS "${icon};${MATICE_MANIFEST}")
    target_sources(${target} PRIVATE ${folder}/matice.rc)
    # Started from Explorer, a console program would open a console beside
    # its window; the command line's answers find their way without one
    # (textout_windows.cpp).
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE TRUE)
endfunction()
