// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Run by matice-page.js as a worker: makes the first WebGL context of the
// page's process here, so that the wait for the browser's graphics to start,
// which that first context makes, blocks this thread instead of the page's.
// Whether it found one is said, but the page asks again on its own canvas.
'use strict';

let found = false;
try {
    const probe = new OffscreenCanvas(1, 1);
    found = Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
} catch (error) {
    found = false;
}
postMessage(found);
