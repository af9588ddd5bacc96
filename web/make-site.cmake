# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts the web page's folder together (see CMakeLists.txt, which passes
# program_folder, page_folder, site, source_folder, version, client_width,
# client_height, qt_licences, icons_folder).
file(REMOVE_RECURSE "${site}")
file(MAKE_DIRECTORY "${site}/licences")

file(COPY "${program_folder}/matice.js" "${program_folder}/matice.wasm"
          "${page_folder}/matice-page.js" "${page_folder}/matice-webgl-probe.js"
          "${page_folder}/matice-screen.js"
     DESTINATION "${site}")
# The window's outline on the page is the client size the program is built
# with.
set(MATICE_CLIENT_WIDTH "${client_width}")
set(MATICE_CLIENT_HEIGHT "${client_height}")
configure_file("${page_folder}/matice-page.css.in" "${site}/matice-page.css" @ONLY)
file(COPY_FILE "${source_folder}/resources/icons/matice-32.png" "${site}/matice.png")
# Installing from the page and using it offline: the manifest with its
# icons (rendered by the build from the icon's source), the script that
# registers the service worker; the worker itself is written last.
file(COPY "${page_folder}/matice.webmanifest" "${page_folder}/matice-offline.js"
          "${icons_folder}/matice-192.png" "${icons_folder}/matice-512.png"
          "${icons_folder}/matice-maskable-512.png"
     DESTINATION "${site}")
# The loader's progress bar counts the uncompressed bytes.
file(SIZE "${site}/matice.wasm" MATICE_WASM_BYTES)
# The page asks for its files under a name that changes whenever one of them
# does (NAME?v=BUILD), so that a server may let browsers keep them for long
# while the page itself, which names them, is checked at every visit.
set(build_text "")
foreach(name matice.wasm matice.js matice-page.js matice-screen.js matice-page.css)
    file(SHA256 "${site}/${name}" hash)
    string(APPEND build_text "${hash}")
endforeach()
string(SHA256 MATICE_BUILD "${build_text}")
string(SUBSTRING "${MATICE_BUILD}" 0 16 MATICE_BUILD)
set(MATICE_VERSION "${version}")

# The licences of everything in the folder: the program's, Qt's and those of
# the libraries bundled into it, the faces', and emscripten's (its runtime
# and C and C++ libraries are in matice.js and matice.wasm).
file(COPY "${source_folder}/LICENSES/GPL-3.0-or-later.txt" DESTINATION "${site}/licences")
if(EXISTS "${qt_licences}/qtbase")
    file(COPY "${qt_licences}/qtbase" DESTINATION "${site}/licences")
else()
    message(FATAL_ERROR "Qt's licence texts are missing from ${qt_licences} (web/qt-build keeps them)")
endif()
foreach(package fonts-liberation2 emscripten)
    file(COPY_FILE "/usr/share/doc/${package}/copyright" "${site}/licences/${package}.copyright")
endforeach()
# The machine's own architecture's Qt: a cross build may have installed
# another's too.
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE architecture
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev:${architecture}
                OUTPUT_VARIABLE QT_PACKAGE_VERSION COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} emscripten
                OUTPUT_VARIABLE EMSCRIPTEN_PACKAGE_VERSION COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND dpkg-query -W -f=\${Version} fonts-liberation2
                OUTPUT_VARIABLE FONTS_PACKAGE_VERSION COMMAND_ERROR_IS_FATAL ANY)

# The program's own source, as committed: what the folder was built from,
# short of uncommitted changes, which the page then says.
set(SOURCE_ARCHIVE "matice-${version}-source.tar.gz")
set(SOURCE_NOTE "")
find_program(GIT git)
if(GIT AND EXISTS "${source_folder}/.git")
    execute_process(COMMAND "${GIT}" -C "${source_folder}" archive --format=tar.gz
                            --prefix=matice-${version}/ -o "${site}/${SOURCE_ARCHIVE}" HEAD
                    COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${GIT}" -C "${source_folder}" rev-parse HEAD
                    OUTPUT_VARIABLE SOURCE_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE)
    execute_process(COMMAND "${GIT}" -C "${source_folder}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE changes)
    if(changes)
        set(SOURCE_NOTE " Pozor: program byl sestaven z pracovní kopie se změnami, které archiv neobsahuje.")
    endif()
else()
    message(FATAL_ERROR "The web folder must offer the program's source: build from a git clone")
endif()

configure_file("${page_folder}/index.html.in" "${site}/index.html" @ONLY)
configure_file("${page_folder}/licence.html.in" "${site}/licence.html" @ONLY)
# With every file it keeps in place, and before the compressed copies, which
# it does not keep.
include("${page_folder}/offline-worker.cmake")

# Compressed copies for servers that send them as they are (nginx's
# gzip_static and brotli_static, Apache's MultiViews): brotli's for browsers
# that accept it, about a fifth smaller than gzip's for the program, and
# gzip's for the others. Brotli at its best, with the largest window every
# browser decodes.
find_program(BROTLI brotli)
if(NOT BROTLI)
    message(FATAL_ERROR "brotli is missing (apt-get install brotli)")
endif()
file(GLOB_RECURSE site_files "${site}/*.wasm" "${site}/*.js" "${site}/*.html" "${site}/*.css")
foreach(path IN LISTS site_files)
    execute_process(COMMAND gzip -9 -n -k -f "${path}" COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND "${BROTLI}" -q 11 -w 24 -k -f "${path}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
