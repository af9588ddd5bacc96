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

    class DownloadError extends Error {}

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

    async function start() {
        if (!webAssemblyAvailable())
            return fail(messages.noWebAssembly);
        if (!webGLAvailable())
            return fail(messages.noWebGL);
        let code;
        try {
            // Under the build's name (see make-site.cmake), which servers may cache for long.
            const build = '?v=' + encodeURIComponent(screen.dataset.build || '');
            [code] = await Promise.all([download('matice.wasm' + build), loadScript('matice.js' + build)]);
        } catch (error) {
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
        try {
            await window.createQtAppInstance({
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
        canvas.focus();
        document.documentElement.dataset.state = 'running';
    }

    start();
})();
