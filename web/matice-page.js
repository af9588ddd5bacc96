// SPDX-FileCopyrightText: 2026 The Matice developers <matice@matice.example>
// SPDX-License-Identifier: GPL-3.0-or-later

// Downloads and starts the program in the page's canvas. Qt's own loader runs
// the program's script through eval(), which a Content-Security-Policy can
// only allow for every script; this one loads it as a script file of this
// folder and shows the download's progress in bytes.
'use strict';

(function () {
    const screen = document.getElementById('screen');
    const canvas = document.getElementById('window');
    const loading = document.getElementById('loading');
    const statusText = document.getElementById('status');
    const progress = document.getElementById('progress');
    const failure = document.getElementById('failure');
    const failureText = document.getElementById('failure-text');

    const messages = {
        noWebAssembly: 'Tento prohlížeč neumí spouštět WebAssembly, nebo je v něm vypnuté. ' +
            'Matice potřebuje aktuální prohlížeč (Firefox, Chromium, Chrome, Edge nebo Safari) ' +
            's povoleným WebAssembly.',
        noWebGL: 'Tento prohlížeč nemá k dispozici WebGL, které Matice potřebuje ke kreslení okna. ' +
            'Zapněte v prohlížeči hardwarovou akceleraci nebo WebGL, případně zkuste jiný prohlížeč.',
        download: 'Program se nepodařilo stáhnout. Zkontrolujte připojení k síti a stránku načtěte znovu.',
        start: 'Program se nepodařilo spustit. Stránku načtěte znovu; pokud chyba trvá, zkuste jiný prohlížeč.',
        stopped: 'Program skončil s chybou. Stránku načtěte znovu.',
    };

    function fail(message, detail) {
        if (detail !== undefined)
            console.error(detail);
        loading.hidden = true;
        canvas.hidden = true;
        failureText.textContent = message;
        failure.hidden = false;
        document.documentElement.dataset.state = 'failed';
    }

    function say(text) {
        statusText.textContent = text;
    }

    function webAssemblyAvailable() {
        return typeof WebAssembly === 'object' && typeof WebAssembly.compile === 'function';
    }

    function webGLAvailable() {
        try {
            const probe = document.createElement('canvas');
            return Boolean(probe.getContext('webgl2') || probe.getContext('webgl'));
        } catch (error) {
            return false;
        }
    }

    // The first WebGL context a page makes waits for the browser's graphics to
    // start (a few hundred ms in software), on the thread that asks. A worker
    // makes that first one, beside the download; the page's own check after
    // it is then quick. The page's answer is the one taken: a worker's canvas
    // may have WebGL where the page's has none (chromium with WebGL switched
    // off), or lack it where the page has it.
    function webGLFound() {
        return new Promise(function (resolve) {
            let worker;
            let answered = false;
            const answer = function () {
                if (answered)
                    return;
                answered = true;
                if (worker)
                    worker.terminate();
                resolve(webGLAvailable());
            };
            try {
                if (typeof OffscreenCanvas !== 'function')
                    throw new Error('no OffscreenCanvas');
                worker = new Worker('matice-webgl-probe.js');
            } catch (error) {
                return answer();
            }
            worker.onmessage = answer;
            worker.onerror = function (event) {
                event.preventDefault();
                answer();
            };
            // A worker that never answers does not hold the program back.
            setTimeout(answer, 5000);
        });
    }

    class DownloadError extends Error {}
    class NoWebGL extends Error {}

    // "1,2 MB": megabytes of a million bytes, to a tenth, with the Czech
    // decimal comma and a no-break space before the unit.
    const megabytes = new Intl.NumberFormat('cs-CZ', { minimumFractionDigits: 1, maximumFractionDigits: 1 });
    function inMegabytes(bytes) {
        return megabytes.format(bytes / 1e6) + '\u00a0MB';
    }

    function sayReceived(received, expected) {
        say('Staženo ' + inMegabytes(received) + (expected > 0 ? ' z ' + inMegabytes(expected) : ''));
    }

    // The program's code, with the progress bar following the bytes received.
    // The size is the uncompressed one, written into the page by the build,
    // since a server that compresses reports the compressed length.
    async function download(url) {
        let response;
        try {
            response = await fetch(url);
        } catch (error) {
            throw new DownloadError(String(error));
        }
        if (!response.ok)
            throw new DownloadError(response.status + ' ' + response.statusText + ' ' + url);
        const expected = Number(screen.dataset.wasmBytes) || 0;
        if (expected > 0)
            progress.max = expected;
        sayReceived(0, expected);
        const reader = response.body.getReader();
        const parts = [];
        let received = 0;
        for (;;) {
            let chunk;
            try {
                chunk = await reader.read();
            } catch (error) {
                throw new DownloadError(String(error));
            }
            if (chunk.done)
                break;
            parts.push(chunk.value);
            received += chunk.value.length;
            if (expected > 0)
                progress.value = Math.min(received, expected);
            sayReceived(Math.min(received, expected || received), expected);
        }
        const bytes = new Uint8Array(received);
        let offset = 0;
        for (const part of parts) {
            bytes.set(part, offset);
            offset += part.length;
        }
        return bytes;
    }

    function loadScript(url) {
        return new Promise(function (resolve, reject) {
            const script = document.createElement('script');
            script.src = url;
            script.onload = resolve;
            script.onerror = function () {
                reject(new DownloadError('cannot load ' + url));
            };
            document.head.appendChild(script);
        });
    }

    // Qt's clipboard asks for the clipboard permissions as it starts and
    // drops the answer. WebKit knows neither name and rejects the question,
    // which its console then reports as an unhandled error on every start;
    // the answer is marked as heard, and still rejects for whoever awaits it.
    function quietClipboardPermissions() {
        const permissions = navigator.permissions;
        if (!permissions || typeof permissions.query !== 'function')
            return;
        const query = permissions.query.bind(permissions);
        permissions.query = function (descriptor) {
            const answer = query(descriptor);
            if (descriptor && /^clipboard-(read|write)$/.test(descriptor.name))
                answer.catch(function () {});
            return answer;
        };
    }

    async function start() {
        if (!webAssemblyAvailable())
            return fail(messages.noWebAssembly);
        const webGL = webGLFound();
        let code;
        try {
            // Under the build's name (see make-site.cmake), which servers may cache for long.
            const build = '?v=' + encodeURIComponent(screen.dataset.build || '');
            [code] = await Promise.all([download('matice.wasm' + build), loadScript('matice.js' + build),
                webGL.then(function (found) {
                    if (!found)
                        throw new NoWebGL();
                })]);
        } catch (error) {
            if (error instanceof NoWebGL)
                return fail(messages.noWebGL);
            return fail(messages.download, error);
        }
        say('Program se spouští…');
        progress.removeAttribute('value');
        let compiled;
        try {
            compiled = await WebAssembly.compile(code);
        } catch (error) {
            return fail(messages.start, error);
        }
        quietClipboardPermissions();
        let instance;
        try {
            instance = await window.createQtAppInstance({
                qtContainerElements: [canvas],
                qtFontDpi: 96,
                instantiateWasm: function (imports, done) {
                    WebAssembly.instantiate(compiled, imports).then(
                        function (instance) { done(instance, compiled); },
                        function (error) { fail(messages.start, error); });
                    return {};
                },
                locateFile: function (name) { return name; },
                print: function (text) { console.log(text); },
                printErr: function (text) { console.warn(text); },
                onAbort: function (text) { fail(messages.stopped, text); },
                quit: function (status, error) {
                    if (status !== 0)
                        fail(messages.stopped, error);
                },
            });
        } catch (error) {
            return fail(messages.start, error);
        }
        if (document.documentElement.dataset.state === 'failed')
            return;
        loading.hidden = true;
        window.maticeScreen.started(instance);
        canvas.focus();
        document.documentElement.dataset.state = 'running';
    }

    // Qt adds a text field of its own to the page where there is a touch
    // screen, for the on-screen keyboard to type into (to the body, or to the
    // canvas while the keyboard is up); it has no name, and a screen reader
    // that reaches it says only "edit text".
    function nameKeyboardFields(added) {
        for (const node of added) {
            if (node instanceof HTMLInputElement && !node.hasAttribute('aria-label'))
                node.setAttribute('aria-label', 'Psaní do okna Matice');
        }
    }
    const fieldWatch = new MutationObserver(function (changes) {
        for (const change of changes)
            nameKeyboardFields(change.addedNodes);
    });
    fieldWatch.observe(document.body, {childList: true});
    fieldWatch.observe(canvas, {childList: true});

    // The page's own text is painted before the loader starts: the download
    // and the program's start would otherwise hold back the first paint, and
    // the text (the help, the progress bar) is what the reader has meanwhile.
    // In a tab opened in the background, which paints nothing, or a browser
    // without paint timing, it starts at once; otherwise within a second.
    function afterFirstPaint(then) {
        let begun = false;
        const once = function () {
            if (!begun) {
                begun = true;
                then();
            }
        };
        const types = window.PerformanceObserver && PerformanceObserver.supportedEntryTypes;
        if (document.visibilityState !== 'visible' || !types || !types.includes('paint'))
            return once();
        new PerformanceObserver(function (list, observer) {
            if (list.getEntriesByName('first-contentful-paint').length > 0) {
                observer.disconnect();
                once();
            }
        }).observe({type: 'paint', buffered: true});
        setTimeout(once, 1000);
    }

    afterFirstPaint(start);
})();
