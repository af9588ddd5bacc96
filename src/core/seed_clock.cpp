// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The seed on a desktop: the high-resolution clock, which differs at every
// start.
#include "workspace.h"

#include <chrono>

void SeedRandom()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    RandomSeed = static_cast<std::uint32_t>(ticks);
}
