# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the folder's service worker (matice-worker.js from
# matice-worker.js.in) with the files it keeps offline and their SHA-256;
# its version is a hash of that list, so that it changes with any of them.
# Run by make-site.cmake once the folder's files are in place, before their
# compressed copies are made; on its own:
#   cmake -D site=FOLDER -D page_folder=web -P web/offline-worker.cmake
# The page's own files at the folder's top, none of the compressed copies,
# and not the worker itself; the licence texts and the source archive are
# left to the network.
file(GLOB listed RELATIVE "${site}"
     "${site}/*.html" "${site}/*.css" "${site}/*.js" "${site}/*.wasm" "${site}/*.png"
     "${site}/*.webmanifest")
list(REMOVE_ITEM listed matice-worker.js)
list(SORT listed)
set(entries "")
set(summary "")
foreach(name IN LISTS listed)
    file(SHA256 "${site}/${name}" hash)
    list(APPEND entries "    \"${name}\": \"${hash}\"")
    string(APPEND summary "${name} ${hash}\n")
endforeach()
list(JOIN entries ",\n" entries)
set(MATICE_OFFLINE_FILES "{\n${entries}\n}")
# The build's name the page asks for its files under (NAME?v=BUILD), where
# the browser's HTTP cache has them after the first visit.
file(STRINGS "${site}/index.html" build_line REGEX "data-build=\"[0-9a-f]*\"" LIMIT_COUNT 1)
string(REGEX REPLACE ".*data-build=\"([0-9a-f]*)\".*" "\\1" MATICE_PAGE_BUILD "${build_line}")
string(SHA256 version "${summary}")
string(SUBSTRING "${version}" 0 16 MATICE_OFFLINE_VERSION)
configure_file("${page_folder}/matice-worker.js.in" "${site}/matice-worker.js" @ONLY)
