// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The seed in a browser. Its clock counts from the page's load, which takes
// much the same time each time, so the seed comes from the browser's random
// source (crypto.getRandomValues, behind std::random_device) instead.
// A departure: docs/behaviour.md, "The browser's seed".
#include "workspace.h"

#include <random>

void SeedRandom()
{
    std::random_device source;
    RandomSeed = source();
}
