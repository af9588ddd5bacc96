# SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# How a program served by the project's page is linked. The page's
# Content-Security-Policy allows no eval(): without DYNAMIC_EXECUTION=0, a
# program's script stops at its first eval() and the page shows its failure
# message instead of a window. Emscripten's bindings then name their
# functions without building them from text.
#
# For size, since the page downloads all of it before the window shows: the
# link optimises the whole program for size (-Oz, after the build type's -O3,
# so it wins; wasm-opt runs with it), and the script carries only what a
# browser's page runs (no Node.js or worker start-up).
function(matice_link_for_page target)
    target_link_options(${target} PRIVATE "-sDYNAMIC_EXECUTION=0" "-Oz" "-sENVIRONMENT=web")
endfunction()
