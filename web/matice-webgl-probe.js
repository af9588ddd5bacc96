// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Run by matice-page.js as a worker: whether this browser gives WebGL, which
// Qt draws the window with, asked here so that the wait for the browser's
// graphics to start, which the first context of a page makes, blocks this
// thread instead of the page's.
'use strict';

let found = false;
try {
    const probe = new OffscreenCanvas(1, 1);
    found = Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
} catch (error) {
    found = false;
}
postMessage(found);
