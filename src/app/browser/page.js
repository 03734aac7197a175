// The page's half of the browser backend, run before the program starts (linked with --pre-js).
// The save lives in IndexedDB under /save. IndexedDB takes a moment to land, and a page being
// closed does not wait for it, so the store is also kept as text in localStorage, written at once
// each time the store changes, and handed back to the program at the next start. An input script
// may come in the page's address (?script=...), and is handed to the program as a file.
Module.arguments = Module.arguments || [];
Module.canvas = Module.canvas || document.getElementById('canvas');

Module.timberhold = (function () {
    var JOURNAL = 'timberhold.journal';
    var script = new URLSearchParams(location.search).get('script');
    // A script from the address plays on the player's own save only on a page served from this
    // machine (a developer's); from anywhere else it gets a store of its own that nothing keeps.
    var local = /^(localhost|127(\.\d+){3}|\[::1\])$/.test(location.hostname);
    var keepsSave = script === null || local;
    var syncing = false;
    var again = false;
    var waiting = [];

    function settle() {
        var ready = waiting;
        waiting = [];
        ready.forEach(function (f) { f(); });
    }
    function flushStorage() {
        if (!keepsSave) return;
        if (syncing) { again = true; return; }
        syncing = true;
        FS.syncfs(false, function done(err) {
            if (err) console.warn('Timberhold: saving to IndexedDB failed', err);
            if (again) { again = false; FS.syncfs(false, done); return; }
            syncing = false;
            settle();
        });
    }
    function whenFlushed(f) {
        if (syncing) waiting.push(f); else f();
    }
    // Written before the flush starts, so it is never older than what IndexedDB holds; a copy
    // that cannot be written is removed rather than left behind stale.
    function saveStore(journal) {
        if (!keepsSave) return;
        try {
            localStorage.setItem(JOURNAL, journal);
        } catch (e) {
            console.warn('Timberhold: keeping the save in localStorage failed', e);
            try { localStorage.removeItem(JOURNAL); } catch (ignored) {}
        }
        flushStorage();
    }
    function journal() {
        if (!keepsSave) return null;
        try { return localStorage.getItem(JOURNAL); } catch (e) { return null; }
    }
    function show(id, text) {
        var element = document.getElementById(id);
        if (!element) return;
        element.textContent = text;
        element.hidden = false;
    }
    function reportStatus(text) {
        whenFlushed(function () {
            var status = document.getElementById('status');
            if (status) status.textContent = text;
        });
    }
    function reportFailure(text) {
        console.error('Timberhold: ' + text);
        show('message', text);
        reportStatus(text);
    }
    function firstFrame() {
        document.body.dataset.firstFrameMs = String(Math.round(performance.now()));
        var loading = document.getElementById('loading');
        if (loading) loading.remove();
        // Registered once the game's files are in, so its copies come from the browser's cache
        // rather than down the line a second time.
        if ('serviceWorker' in navigator)
            navigator.serviceWorker.register('sw.js').catch(function (e) {
                console.warn('Timberhold: no offline play', e);
            });
    }
    return {
        script: script, keepsSave: keepsSave, flushStorage: flushStorage, saveStore: saveStore,
        journal: journal, reportStatus: reportStatus, reportFailure: reportFailure, firstFrame: firstFrame
    };
})();

Module.preRun = (Module.preRun || []).concat(function () {
    var page = Module.timberhold;
    if (page.keepsSave) {
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        Module.arguments.push('--prefs', '/save/prefs.db');
        addRunDependency('timberhold-save');
        FS.syncfs(true, function (err) {
            if (err) console.warn('Timberhold: reading the save from IndexedDB failed', err);
            removeRunDependency('timberhold-save');
        });
    } else {
        Module.arguments.push('--prefs', '/tmp/address-script.db');
        var notice = document.getElementById('notice');
        notice.textContent = 'This address plays a script on a game of its own; your save is left as it was.';
        notice.hidden = false;
    }
    if (page.script !== null) {
        FS.writeFile('/address.script', page.script);
        Module.arguments.push('--script', '/address.script');
    }
});

// Browsers start sound only from a gesture. SDL listens for touchstart, which does not count as
// one; the end of a touch does. The context may be suspended again while the page is away. The
// first gesture also asks that the save be kept when the browser runs short of space.
(function () {
    var askedToPersist = false;
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
        document.addEventListener(type, function () {
            var audio = Module.SDL2 && Module.SDL2.audioContext;
            if (audio && audio.state === 'suspended') audio.resume();
            if (askedToPersist || !Module.timberhold.keepsSave || !(navigator.storage && navigator.storage.persist))
                return;
            askedToPersist = true;
            navigator.storage.persist().then(function (granted) {
                document.body.dataset.persisted = String(granted);
            });
        }, true);
    });
})();

// The game pauses (and saves) while the page is hidden or left, and while a phone is held
// sideways under the cover that asks for it upright.
(function () {
    var hidden = false;
    // The same test as the cover's in index.html: a touch screen less tall than wide, and short.
    var sideways = matchMedia('(orientation: landscape) and (max-height: 540px) and (hover: none) and (pointer: coarse)');
    var told = false;
    function tell() {
        var paused = hidden || sideways.matches;
        if (paused === told || !Module.calledRun) return;
        told = paused;
        document.body.dataset.paused = String(paused);
        Module._timberhold_page_paused(paused ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () {
        hidden = document.visibilityState === 'hidden';
        tell();
    });
    window.addEventListener('pagehide', function () { hidden = true; tell(); });
    window.addEventListener('pageshow', function () { hidden = document.visibilityState === 'hidden'; tell(); });
    sideways.addEventListener('change', tell);
    Module.postRun = (Module.postRun || []).concat(tell);
})();
