// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on any screen: the canvas is sized to fit the browser's window,
// at the window's designed size where there is room and smaller where there
// is not, and the program keeps its designed size in its own pixels on it
// (src/program/screen_web.cpp). It follows the browser's window while the
// program runs: a phone turned, a window resized or zoomed, another screen.
// On a phone held upright, where turning it gives a larger window, the page
// says so. A touch the system cancels is ended without a click.
'use strict';

window.maticeScreen = (function () {
    const screen = document.getElementById('screen');
    const canvas = document.getElementById('window');
    const turn = document.getElementById('turn');
    const client = {
        width: Number(screen.dataset.clientWidth),
        height: Number(screen.dataset.clientHeight),
    };
    // Turning the phone is suggested only for a clearly larger window.
    const worthTurning = 1.2;
    let program = null;
    // The canvas's size and the pixel ratio the program was last fitted to.
    let fitted = null;

    function whole(value) {
        return Math.abs(value - Math.round(value)) < 1e-6;
    }

    // The canvas's CSS size for a zoom (CSS pixels per window pixel) of at
    // most `zoom`: whole CSS pixels, in the window's proportions closely
    // enough that Qt's rounding gives back the designed client size, and
    // where somewhat fewer pixels allow it, whole device pixels too, so that
    // the canvas's pixels fall on the screen's. (At a ratio of 2.625 only
    // every 56th width has a height that fits.) The designed size is kept
    // as it is wherever it fits.
    function canvasSize(zoom, ratio) {
        if (zoom >= 1)
            return { width: client.width, height: client.height };
        const widest = Math.max(1, Math.floor(client.width * zoom + 1e-6));
        const narrowest = Math.max(1, Math.floor(widest * 0.88));
        let fallback = null;
        for (let width = widest; width >= narrowest; --width) {
            const factor = width / client.width;
            const height = Math.round(client.height * factor);
            if (Math.round(height / factor) !== client.height)
                continue;
            if (whole(width * ratio) && whole(height * ratio))
                return { width: width, height: height };
            if (fallback === null)
                fallback = { width: width, height: height };
        }
        return fallback || { width: widest, height: Math.round(client.height * widest / client.width) };
    }

    // The zoom that fits the room: never above 1, since the window at its
    // designed size is what a desktop shows; below it, a whole number of
    // device pixels per window pixel where that costs at most a tenth of the
    // size, since the chart and the credits line are then drawn in equal
    // blocks.
    function zoomFor(roomWidth, roomHeight, ratio) {
        const most = Math.min(1, roomWidth / client.width, roomHeight / client.height);
        const device = most * ratio;
        if (most < 1 && Math.floor(device) >= 1 && Math.floor(device) / device >= 0.9)
            return Math.floor(device) / ratio;
        return Math.max(most, 0.1);
    }

    // The room for the canvas in a viewport of the given size: its width less
    // the page's margins on both sides, its height below the canvas's top
    // less a margin as wide as the side one.
    function room(viewWidth, viewHeight, left, top) {
        return { width: viewWidth - 2 * left, height: viewHeight - top - left };
    }

    // How many whole CSS pixels to move an edge at `at` by for it to fall on
    // a device pixel (at a ratio of 2.625, every 8th CSS pixel is one): back
    // into the margin where it can, since that leaves more room. A canvas
    // placed between two device pixels is drawn blended over both, and a
    // browser places it on whole CSS pixels, so a fraction would not do.
    function nudge(at, ratio) {
        for (let by = 0; by < 16; ++by) {
            if (at - by >= 0 && whole((at - by) * ratio))
                return -by;
            if (whole((at + by) * ratio))
                return by;
        }
        return 0;
    }

    function place() {
        const ratio = window.devicePixelRatio || 1;
        const viewWidth = document.documentElement.clientWidth;
        const viewHeight = window.innerHeight;
        // The canvas's place on the page, as the page's style lays it out for
        // this viewport (the margins shrink on small screens).
        screen.style.setProperty('--nudge-left', '0px');
        screen.style.setProperty('--nudge-top', '0px');
        const box = canvas.getBoundingClientRect();
        const left = box.left + window.scrollX;
        const top = box.top + window.scrollY;
        const right = nudge(left, ratio);
        const down = nudge(top, ratio);
        const here = room(viewWidth - Math.max(right, 0), viewHeight - Math.max(down, 0), left, top);
        const zoom = zoomFor(here.width, here.height, ratio);
        const size = canvasSize(zoom, ratio);
        screen.style.setProperty('--window-width', size.width + 'px');
        screen.style.setProperty('--window-height', size.height + 'px');
        screen.style.setProperty('--nudge-left', right + 'px');
        screen.style.setProperty('--nudge-top', down + 'px');

        // Turned, the viewport's sides swap; the heading then gives way to
        // the window on a short screen, so only the margins are counted.
        const upright = viewHeight > viewWidth;
        const turned = room(viewHeight, viewWidth, left, left);
        const turnedZoom = zoomFor(turned.width, turned.height, ratio);
        turn.hidden = !(upright && navigator.maxTouchPoints > 0 && turnedZoom >= worthTurning * zoom);

        // The program repaints its window whole on a fit: only for a change.
        const fit = [size.width, size.height, ratio].join(' ');
        if (program !== null && fit !== fitted) {
            fitted = fit;
            program.maticeFitScreen();
        }
    }

    let pending = false;
    function placeSoon() {
        // Once per frame, however many events a resize brings.
        if (pending)
            return;
        pending = true;
        window.requestAnimationFrame(function () {
            pending = false;
            place();
        });
    }

    // A change of the device pixel ratio without a resize (the window moved
    // to another screen) is heard through a query for the ratio now.
    function watchRatio() {
        const query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        query.addEventListener('change', function () {
            placeSoon();
            watchRatio();
        }, { once: true });
    }

    // A touch the system takes over (an edge swipe) is cancelled. The
    // program is handed it as a touch that ends, so that Qt does not keep it
    // as still down and lose the next touch, and is told that it was
    // cancelled, so that the press it made is let go without a click
    // (src/program/touch_web.cpp). This listener, on the canvas's parent in
    // the capture phase, hears the cancel before Qt's on the canvas.
    screen.addEventListener('touchcancel', function (event) {
        if (program === null)
            return;
        event.stopPropagation();
        const end = new Event('touchend');
        Object.defineProperties(end, {
            touches: { value: event.touches },
            changedTouches: { value: event.changedTouches },
            targetTouches: { value: event.targetTouches },
        });
        program.maticeEndingCancelledTouch(true);
        try {
            canvas.dispatchEvent(end);
        } finally {
            program.maticeEndingCancelledTouch(false);
        }
    }, true);

    window.addEventListener('resize', placeSoon);
    if (window.visualViewport)
        window.visualViewport.addEventListener('resize', placeSoon);
    if (window.screen.orientation)
        window.screen.orientation.addEventListener('change', placeSoon);
    watchRatio();
    place();

    return {
        // The program has started: from now on a new size is passed on to it.
        // (A program without the fit, as the bench's bare window, is left
        // at the size the page gave it at its start.)
        started: function (instance) {
            if (typeof instance.maticeFitScreen !== 'function' ||
                typeof instance.maticeEndingCancelledTouch !== 'function')
                return;
            program = instance;
            place();
        },
    };
})();
