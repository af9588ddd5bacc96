// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Registers the folder's service worker (matice-worker.js), which keeps the
// program for use without a network, and offers a new version once the
// browser has it whole. Where the browser has no service workers (a page
// opened from a file, a browser with them switched off or an insecure
// origin) the page works as before, only not offline.
'use strict';

(function () {
    if (!('serviceWorker' in navigator))
        return;
    const container = navigator.serviceWorker;
    const offer = document.getElementById('update');
    const take = document.getElementById('update-take');
    let taking = false;

    // A new version waits beside the one that serves this page; it is
    // offered only to a page it did not start, and never on the first visit
    // (nothing is there to replace).
    function offerUpdate(worker) {
        if (!container.controller)
            return;
        take.onclick = function () {
            taking = true;
            take.disabled = true;
            worker.postMessage('take-update');
        };
        offer.hidden = false;
    }

    function watch(registration) {
        if (registration.waiting)
            offerUpdate(registration.waiting);
        registration.addEventListener('updatefound', function () {
            const worker = registration.installing;
            worker.addEventListener('statechange', function () {
                if (worker.state === 'installed')
                    offerUpdate(worker);
            });
        });
    }

    // The new version serves this page from now on: this page asked for it,
    // or another one did while this one had not yet started the program
    // (it would get the new version's files under its old page). A page
    // already running the program keeps it and is offered the reload.
    container.addEventListener('controllerchange', function () {
        if (taking || document.documentElement.dataset.state !== 'running') {
            location.reload();
            return;
        }
        offer.hidden = false;
        take.onclick = function () { location.reload(); };
    });

    function register() {
        container.register('matice-worker.js').then(watch, function (error) {
            console.warn('Matice will not work offline:', error);
        });
    }

    // Only once the page has its program: the worker's first fetches then
    // come from the browser's HTTP cache instead of a second download
    // competing with the first.
    const page = document.documentElement;
    const started = function () { return page.dataset.state === 'running' || page.dataset.state === 'failed'; };
    if (started()) {
        register();
    } else {
        const observer = new MutationObserver(function () {
            if (started()) {
                observer.disconnect();
                register();
            }
        });
        observer.observe(page, { attributes: true, attributeFilter: ['data-state'] });
    }
})();
