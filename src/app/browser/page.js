// The page's half of the browser backend, run before the program starts (linked with --pre-js).
// Saved files live in IndexedDB under /save; an input script may come in the page's address
// (?script=...), and is handed to the program as a file, to be read by its own script parser.
Module.arguments = Module.arguments || [];
Module.canvas = Module.canvas || document.getElementById('canvas');

Module.timberhold = (function () {
    var syncing = false;
    var again = false;
    var waiting = [];

    function settle() {
        var ready = waiting;
        waiting = [];
        ready.forEach(function (f) { f(); });
    }
    function flushStorage() {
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
    function reportStatus(text) {
        whenFlushed(function () {
            var status = document.getElementById('status');
            if (status) status.textContent = text;
        });
    }
    function firstFrame() {
        document.body.dataset.firstFrameMs = String(Math.round(performance.now()));
    }
    return { flushStorage: flushStorage, reportStatus: reportStatus, firstFrame: firstFrame };
})();

Module.preRun = (Module.preRun || []).concat(function () {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    Module.arguments.push('--prefs', '/save/prefs.db');
    addRunDependency('timberhold-save');
    FS.syncfs(true, function (err) {
        if (err) console.warn('Timberhold: reading the save from IndexedDB failed', err);
        removeRunDependency('timberhold-save');
    });
    var script = new URLSearchParams(location.search).get('script');
    if (script !== null) {
        FS.writeFile('/address.script', script);
        Module.arguments.push('--script', '/address.script');
    }
});

// Browsers start sound only from a gesture. SDL listens for touchstart, which does not count as
// one; the end of a touch does. The context may be suspended again while the page is away.
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, function () {
        var audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state === 'suspended') audio.resume();
    }, true);
});

(function () {
    function tell(hidden) {
        if (Module.calledRun) Module._timberhold_page_visibility(hidden ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () { tell(document.visibilityState === 'hidden'); });
    window.addEventListener('pagehide', function () { tell(true); });
})();
