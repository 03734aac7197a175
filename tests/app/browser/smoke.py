#!/usr/bin/env python3
"""The browser build in headless Chromium, as a phone player meets it, served by tools/web_server.py
as a web host would (gzip, cache headers):

- a first visit plays an input script from the page's address (walk, chop, pay a site): it must
  pass, download at most 2.0 MB, draw the world, start sound at the first touch, ask for the save
  to be kept, and leave an installable page with a service worker;
- a reload a second after chopping keeps the wood chopped since the last periodic save;
- a thumb on the stick keeps walking while a second finger is pressed and lifted;
- a malformed address script shows its reason on the page and in the console;
- a phone held sideways gets a cover asking for it upright, with the game paused under it;
- an address script on a page served from elsewhere plays on a store of its own;
- a browser without WebGL 2 gets a message and no game;
- a new build served makes a new worker that replaces the old one's cache;
- with the server gone, a reload still plays.

usage: smoke.py SITE_DIR OUT_DIR [--measure]

Screenshots go to OUT_DIR. --measure instead reports the time to the first world frame at 9 and
1.6 Mbit/s (DevTools throttling) and the frame rate at 390x844.
Chromium is driven over its DevTools pipe (no extra packages); the page is served on 127.0.0.1.
"""
import base64
import fcntl
import gzip
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'tools'))
import web_server  # noqa: E402

FIRST_VISIT_LIMIT = 2_000_000  # bytes on the wire
# The page aims to draw within 3 s of opening; a loaded CI machine gets more room, so this only
# catches a page that stalls. The time is printed either way.
FIRST_FRAME_LIMIT_MS = 10000
SCRIPT_TIMEOUT_S = 240
# A name the browser is told lives on this machine, for a page that does not know it.
ELSEWHERE = 'timberhold.test'


class DevTools:
    """Chromium's DevTools protocol over --remote-debugging-pipe: JSON messages ending in NUL."""

    def __init__(self, chromium, profile, extra=()):
        to_chromium_r, self.to_chromium = os.pipe()
        self.from_chromium, from_chromium_w = os.pipe()
        args = [chromium, '--headless', '--remote-debugging-pipe', f'--user-data-dir={profile}',
                '--window-size=540,960', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio',
                f'--host-resolver-rules=MAP {ELSEWHERE} 127.0.0.1', *extra, 'about:blank']
        # Chromium will not start as root without this; other users keep its sandbox.
        if hasattr(os, 'geteuid') and os.geteuid() == 0:
            args.insert(1, '--no-sandbox')

        def pipe_fds():  # Chromium reads fd 3 and writes fd 4
            high = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (to_chromium_r, from_chromium_w)]
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=pipe_fds,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_chromium_r)
        os.close(from_chromium_w)
        self.buffer = b''
        self.next_id = 0
        self.session = None
        self.target = None
        self.events = []

    def call(self, method, session=True, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if session and self.session:
            message['sessionId'] = self.session
        os.write(self.to_chromium, json.dumps(message).encode() + b'\0')
        while True:
            reply = self._read()
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError(f'{method}: {reply["error"]}')
                return reply.get('result', {})
            if 'method' in reply:
                self.events.append(reply)

    def _read(self):
        while b'\0' not in self.buffer:
            chunk = os.read(self.from_chromium, 1 << 20)
            if not chunk:
                raise RuntimeError('Chromium closed its DevTools pipe')
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(message)

    def open_page(self, width=540, height=960, context=None):
        """A new tab in place of the last one (in a fresh browser context when asked) as a phone
        held upright."""
        if self.target:
            self.call('Target.closeTarget', session=False, targetId=self.target)
        self.events = []
        params = {'url': 'about:blank'}
        if context:
            params['browserContextId'] = self.call('Target.createBrowserContext', session=False)['browserContextId']
        self.target = self.call('Target.createTarget', session=False, **params)['targetId']
        self.session = self.call('Target.attachToTarget', session=False, targetId=self.target,
                                 flatten=True)['sessionId']
        self.call('Page.enable')
        self.call('Runtime.enable')
        self.call('Network.enable')
        self.portrait(width, height)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True)

    def portrait(self, width=540, height=960):
        self.call('Emulation.setDeviceMetricsOverride', width=width, height=height, deviceScaleFactor=1,
                  mobile=True, screenOrientation={'type': 'portraitPrimary', 'angle': 0})

    def evaluate(self, expression, wait=False):
        return self.call('Runtime.evaluate', expression=expression, returnByValue=True,
                         awaitPromise=wait)['result'].get('value')

    def pump(self, seconds):
        """Lets `seconds` pass while events are collected."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.evaluate('0')
            time.sleep(0.05)

    def take(self, method):
        found = [e for e in self.events if e['method'] == method]
        self.events = [e for e in self.events if e['method'] != method]
        return found

    def close(self):
        # Asked to close, Chromium ends its helper processes before leaving the profile.
        try:
            self.session = None
            self.call('Browser.close')
            self.process.wait(timeout=15)
        except (RuntimeError, OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait()
        os.close(self.to_chromium)
        os.close(self.from_chromium)


def address(base, script=None):
    return base + ('?' + urllib.parse.urlencode({'script': script}) if script is not None else '')


def read_script(name):
    with open(os.path.join(HERE, name), encoding='utf-8') as f:
        return f.read()


def status_of(devtools, timeout=SCRIPT_TIMEOUT_S):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        status = devtools.evaluate("(document.getElementById('status') || {}).textContent || ''")
        if status:
            return status
        time.sleep(0.25)
    return f'no status after {timeout} s'


def play(devtools, base, script):
    """Loads the page with the script in its address; the page's status line once it has one."""
    devtools.call('Page.navigate', url=address(base, script))
    return status_of(devtools)


def wait_for(devtools, expression, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = devtools.evaluate(expression)
        if value:
            return value
        time.sleep(0.1)
    return None


def frames(devtools):
    return devtools.evaluate("Module._timberhold_frames ? Module._timberhold_frames() : -1")


def screenshot(devtools, path):
    shot = base64.b64decode(devtools.call('Page.captureScreenshot', format='png')['data'])
    with open(path, 'wb') as f:
        f.write(shot)
    return shot


def first_touch(devtools):
    """Taps the bottom of the screen (the joystick's area); the sound's state and whether the
    browser was asked to keep the save, after it."""
    state = "((Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'no audio')"
    before = devtools.evaluate(state)
    devtools.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': 270, 'y': 860, 'id': 9}])
    devtools.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[{'x': 270, 'y': 860, 'id': 9}])
    wait_for(devtools, f"{state} === 'running' && document.body.dataset.persisted", 5)
    sound = devtools.evaluate(state) if before == 'suspended' else f'{before} before any touch'
    persisted = devtools.evaluate('navigator.storage.persisted()', wait=True)
    return sound, persisted


def touch(devtools, kind, *points):
    devtools.call('Input.dispatchTouchEvent', type=kind,
                  touchPoints=[{'x': x, 'y': y, 'id': i} for i, x, y in points])


def hold_for_frames(devtools, count):
    start = frames(devtools)
    while frames(devtools) < start + count:
        time.sleep(0.01)


def two_fingers(devtools):
    """The thumb walks up for 60 frames, then down for 60 while a second finger beside it is
    pressed and lifted; two_fingers.script checks the character came back."""
    wait_for(devtools, 'document.body.dataset.firstFrameMs')
    start = frames(devtools)
    while frames(devtools) < start + 90:  # the script's first second
        time.sleep(0.05)
    thumb, other = 1, 2
    touch(devtools, 'touchStart', (thumb, 270, 780))
    touch(devtools, 'touchMove', (thumb, 270, 560))
    hold_for_frames(devtools, 60)
    touch(devtools, 'touchEnd', (thumb, 270, 560))
    hold_for_frames(devtools, 10)
    touch(devtools, 'touchStart', (thumb, 270, 560))
    touch(devtools, 'touchMove', (thumb, 270, 780))
    hold_for_frames(devtools, 15)
    # Chromium's touchEnd lifts the points it lists.
    touch(devtools, 'touchStart', (thumb, 270, 780), (other, 430, 860))
    hold_for_frames(devtools, 10)
    touch(devtools, 'touchEnd', (other, 430, 860))
    hold_for_frames(devtools, 35)
    touch(devtools, 'touchEnd', (thumb, 270, 780))


def visible(devtools, element_id):
    return devtools.evaluate(f"""(function () {{
        var e = document.getElementById('{element_id}');
        return !!e && getComputedStyle(e).display !== 'none' && !e.hidden ? e.textContent : null;
    }})()""")


def saved_state(devtools, base):
    """The save IndexedDB and localStorage hold for the page's site: a fingerprint of each file."""
    devtools.call('Page.navigate', url=base.rsplit('/', 1)[0] + '/no-such-page')
    wait_for(devtools, "document.readyState === 'complete'", 10)
    return devtools.evaluate("""new Promise(function (done) {
        var open = indexedDB.open('/save');
        open.onerror = function () { done('no database'); };
        open.onsuccess = function () {
            var db = open.result, out = {journal: localStorage.getItem('timberhold.journal')};
            if (!db.objectStoreNames.contains('FILE_DATA')) { done(JSON.stringify(out)); return; }
            var store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
            var keys = store.getAllKeys(), values = store.getAll();
            values.onsuccess = function () {
                keys.result.forEach(function (key, i) {
                    var bytes = values.result[i].contents, hash = 7;
                    if (bytes) for (var j = 0; j < bytes.length; j++) hash = (hash * 31 + bytes[j]) >>> 0;
                    out[key] = bytes ? bytes.length + ':' + hash : 'folder';
                });
                done(JSON.stringify(out));
            };
        };
    })""", wait=True)


def png_colours(data):
    """The distinct colours of an 8-bit RGB or RGBA PNG (what Chromium's screenshots are)."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    assert depth == 8 and colour_type in (2, 6) and interlace == 0, f'unexpected PNG format {header}'
    channels = 3 if colour_type == 2 else 4
    raw, stride = zlib.decompress(idat), width * channels
    previous, colours, pos = bytearray(stride), set(), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        colours.update(bytes(line[i:i + 3]) for i in range(0, stride, channels * 4))
        previous = line
    return colours


class Smoke:
    def __init__(self, chromium, site, out):
        self.chromium, self.site, self.out = chromium, site, out
        self.failures = []

    def check(self, ok, what):
        if not ok:
            self.failures.append(what)

    def run(self):
        with tempfile.TemporaryDirectory(prefix='timberhold-site-') as site:
            # A copy, which the update check then changes as a new build would.
            shutil.copytree(self.site, site, dirs_exist_ok=True)
            self.site = site
            return self.run_on_copy()

    def run_on_copy(self):
        server = web_server.serve(self.site)
        port = server.server_address[1]
        base = f'http://127.0.0.1:{port}/index.html'
        with tempfile.TemporaryDirectory(prefix='timberhold-web-', ignore_cleanup_errors=True) as profile:
            devtools = DevTools(self.chromium, profile)
            try:
                devtools.open_page()
                self.first_visit(devtools, base)
                self.reload_keeps_count(devtools, base)
                self.malformed_script(devtools, base)
                self.sideways(devtools, base)
                self.script_from_elsewhere(devtools, f'http://{ELSEWHERE}:{port}/index.html')
                self.new_build(devtools, base)
                devtools.open_page(context=True)
                self.second_finger(devtools, base)
                self.no_webgl2(base)
                # Offline: the same browser, with the server gone.
                devtools.open_page()
                server.shutdown()
                server.server_close()
                status = play(devtools, base, read_script('after_reload.script'))
                print(f'web.smoke: offline reload: "{status}"')
                self.check(status == 'script passed', f'offline reload: {status}')
            finally:
                devtools.close()
                server.shutdown()
        for failure in self.failures:
            print(f'web.smoke: FAILED: {failure}')
        return 1 if self.failures else 0

    def first_visit(self, devtools, base):
        sent_before = web_server.SiteHandler.sent
        devtools.call('Browser.grantPermissions', session=False, permissions=['durableStorage'],
                      origin=base.rsplit('/', 1)[0])
        started = time.monotonic()
        devtools.call('Page.navigate', url=address(base, read_script('walk_chop_pay.script')))
        bar = wait_for(devtools, "document.getElementById('fill') ? 'bar' : null", 5)
        self.check(bar == 'bar', 'no progress bar while loading')
        status = status_of(devtools)
        first_frame = devtools.evaluate('document.body && document.body.dataset.firstFrameMs')
        print(f'web.smoke: walk_chop_pay.script: "{status}" after {time.monotonic() - started:.1f} s;'
              f' first world frame at {first_frame} ms')
        self.check(status == 'script passed', f'walk_chop_pay.script: {status}')
        self.check(first_frame is not None and int(first_frame) <= FIRST_FRAME_LIMIT_MS,
                   f'first world frame at {first_frame} ms, over {FIRST_FRAME_LIMIT_MS} ms')
        shot = screenshot(devtools, os.path.join(self.out, 'smoke.png'))
        colours = len(png_colours(shot))
        print(f'web.smoke: screenshot: {colours} colours')
        self.check(colours >= 16, f'the screenshot is nearly flat ({colours} colours)')
        sound, persisted = first_touch(devtools)
        print(f'web.smoke: after the first touch: sound {sound}, save kept: {persisted}')
        self.check(sound == 'running', f'sound did not start with the first touch ({sound})')
        self.check(persisted is True, 'the first touch did not ask for the save to be kept')
        worker = wait_for(devtools, 'navigator.serviceWorker.controller && navigator.serviceWorker.controller.state', 20)
        manifest = devtools.call('Page.getAppManifest')
        install = devtools.call('Page.getInstallabilityErrors')['installabilityErrors']
        print(f'web.smoke: service worker {worker}; manifest errors {manifest.get("errors")};'
              f' installability errors {install}')
        self.check(worker == 'activated', f'no service worker controls the page ({worker})')
        self.check(manifest.get('url', '').endswith('manifest.webmanifest') and not manifest.get('errors'),
                   f'manifest: {manifest.get("errors")}')
        self.check(install == [], f'not installable: {install}')
        # Everything the tab fetched, as it came down the line (headers included).
        wire = sum(e['params']['encodedDataLength'] for e in devtools.take('Network.loadingFinished'))
        served = web_server.SiteHandler.sent - sent_before
        print(f'web.smoke: first visit: {wire} bytes transferred ({served} bytes served, worker included)')
        self.check(0 < wire <= FIRST_VISIT_LIMIT and served <= FIRST_VISIT_LIMIT,
                   f'first visit transferred {wire} bytes ({served} served), over {FIRST_VISIT_LIMIT}')

    def reload_keeps_count(self, devtools, base):
        # The first script ended a second after its last chop: this navigation is the reload.
        status = play(devtools, base, read_script('after_reload.script'))
        print(f'web.smoke: reload a second after chopping, after_reload.script: "{status}"')
        self.check(status == 'script passed', f'after_reload.script: {status}')

    def malformed_script(self, devtools, base):
        devtools.take('Runtime.consoleAPICalled')
        devtools.call('Page.navigate', url=address(base, 'wait 1\ndance 3\n'))
        shown = wait_for(devtools, "(function () { var m = document.getElementById('message');"
                                   " return m && !m.hidden ? m.textContent : null; })()", 30)
        devtools.pump(0.3)
        logged = [' '.join(str(a.get('value', '')) for a in e['params']['args'])
                  for e in devtools.take('Runtime.consoleAPICalled') if e['params']['type'] == 'error']
        print(f'web.smoke: a malformed address script shows "{shown}"; console errors {logged}')
        self.check(shown is not None and 'address.script:2: dance: unknown command' in shown,
                   f'a malformed script shows {shown!r}')
        self.check(any('dance: unknown command' in line for line in logged), 'the console says nothing of it')

    def sideways(self, devtools, base):
        devtools.call('Page.navigate', url=base)
        wait_for(devtools, 'document.body.dataset.firstFrameMs')
        devtools.call('Emulation.setDeviceMetricsOverride', width=844, height=390, deviceScaleFactor=1,
                      mobile=True, screenOrientation={'type': 'landscapePrimary', 'angle': 90})
        wait_for(devtools, "document.body.dataset.paused === 'true'", 5)
        before = frames(devtools)
        devtools.pump(0.5)
        stalled = frames(devtools) == before
        cover = visible(devtools, 'upright')
        screenshot(devtools, os.path.join(self.out, 'sideways.png'))
        devtools.portrait()
        wait_for(devtools, "document.body.dataset.paused === 'false'", 5)
        before = frames(devtools)
        devtools.pump(0.5)
        going = frames(devtools) > before
        print(f'web.smoke: held sideways: cover "{cover}", game paused: {stalled}; upright again: goes on {going}')
        self.check(cover is not None and 'upright' in cover, 'no cover asks for the phone upright')
        self.check(stalled, 'the game goes on under the sideways cover')
        self.check(going, 'the game does not go on when the phone is upright again')
        self.check(visible(devtools, 'upright') is None, 'the cover stays when the phone is upright')

    def script_from_elsewhere(self, devtools, base):
        devtools.call('Page.navigate', url=base)
        wait_for(devtools, 'document.body.dataset.firstFrameMs')
        devtools.pump(1)
        before = saved_state(devtools, base)
        status = play(devtools, base, 'frames 2\npref Wood_resource int 999\nexpect Wood_resource == 999\n')
        notice = visible(devtools, 'notice')
        after = saved_state(devtools, base)
        print(f'web.smoke: an address script from {ELSEWHERE}: "{status}", notice "{notice}";'
              f' the save {"untouched" if after == before else "changed"}')
        self.check(status == 'script passed', f'the script from elsewhere: {status}')
        self.check(notice is not None, 'the page does not say the script plays on a game of its own')
        self.check('prefs.db' in before and after == before,
                   f'the save changed under a script from elsewhere: {before} -> {after}')

    def new_build(self, devtools, base):
        """A build whose worker differs (as each build's does: it names the build's files and its
        cache): the next visit installs it, and it drops the old cache."""
        caches = "caches.keys().then(function (names) { return names.join(' '); })"
        devtools.call('Page.navigate', url=base)
        wait_for(devtools, 'document.body.dataset.firstFrameMs')
        old = devtools.evaluate(caches, wait=True)
        worker = os.path.join(self.site, 'sw.js')
        with open(worker, encoding='utf-8') as f:
            text = f.read().replace(old, old + '-next')
        for name, data in (('sw.js', text.encode()), ('sw.js.gz', gzip.compress(text.encode()))):
            with open(os.path.join(self.site, name), 'wb') as f:
                f.write(data)
        devtools.call('Page.navigate', url=base)
        new, deadline = None, time.monotonic() + 30
        while time.monotonic() < deadline and new != old + '-next':
            new = devtools.evaluate(caches, wait=True)
            time.sleep(0.2)
        print(f'web.smoke: a new build: the worker\'s cache went from "{old}" to "{new}"')
        self.check(old.startswith('timberhold-') and ' ' not in old, f'the worker keeps {old!r}')
        self.check(new == old + '-next', f'after a new build the caches are {new!r}')

    def second_finger(self, devtools, base):
        devtools.call('Page.navigate', url=address(base, read_script('two_fingers.script')))
        two_fingers(devtools)
        status = status_of(devtools)
        print(f'web.smoke: two_fingers.script: "{status}"')
        self.check(status == 'script passed', f'a second finger: {status}')

    def no_webgl2(self, base):
        with tempfile.TemporaryDirectory(prefix='timberhold-web-', ignore_cleanup_errors=True) as profile:
            devtools = DevTools(self.chromium, profile, ['--disable-webgl2'])
            try:
                devtools.open_page()
                devtools.call('Page.navigate', url=base)
                shown = wait_for(devtools, "(function () { var m = document.getElementById('message');"
                                           " return m && !m.hidden ? m.textContent : null; })()", 10)
                devtools.pump(0.5)
                started = devtools.evaluate("typeof FS !== 'undefined' || !!Module.calledRun")
                fetched = [e['params']['request']['url'] for e in devtools.take('Network.requestWillBeSent')]
                screenshot(devtools, os.path.join(self.out, 'no-webgl2.png'))
            finally:
                devtools.close()
        print(f'web.smoke: without WebGL 2: "{shown}"; the game started: {started}')
        self.check(shown == 'This browser cannot show the game: WebGL 2 is off or missing',
                   f'without WebGL 2 the page shows {shown!r}')
        self.check(not started and not any('timberhold.' in url for url in fetched),
                   'without WebGL 2 the game still loads')


def measure(chromium, site, out):
    """The first visit's time to the world at a phone's speeds (with a picture of the progress bar
    half-way at the slower one), and the frame rate at 390x844."""
    server = web_server.serve(site)
    base = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    for label, bits in (('9 Mbit/s', 9e6), ('1.6 Mbit/s', 1.6e6)):
        with tempfile.TemporaryDirectory(prefix='timberhold-web-', ignore_cleanup_errors=True) as profile:
            devtools = DevTools(chromium, profile)
            try:
                devtools.open_page()
                devtools.call('Network.emulateNetworkConditions', offline=False, latency=40,
                              downloadThroughput=bits / 8, uploadThroughput=bits / 8)
                devtools.call('Page.navigate', url=base)
                if bits < 2e6:
                    wait_for(devtools, "parseFloat(document.getElementById('fill').style.width) > 40", 60)
                    screenshot(devtools, os.path.join(out, 'progress.png'))
                first = wait_for(devtools, 'document.body && document.body.dataset.firstFrameMs', 120)
                wire = sum(e['params']['encodedDataLength'] for e in devtools.take('Network.loadingFinished'))
                print(f'web.smoke: at {label}: first world frame at {first} ms ({wire} bytes so far)')
            finally:
                devtools.close()
    with tempfile.TemporaryDirectory(prefix='timberhold-web-', ignore_cleanup_errors=True) as profile:
        devtools = DevTools(chromium, profile)
        try:
            devtools.open_page(390, 844)
            devtools.call('Page.navigate', url=base)
            wait_for(devtools, 'document.body.dataset.firstFrameMs', 60)
            devtools.pump(2)
            start, begun = frames(devtools), time.monotonic()
            devtools.pump(5)
            fps = (frames(devtools) - start) / (time.monotonic() - begun)
            print(f'web.smoke: at 390x844: {fps:.1f} frames a second')
        finally:
            devtools.close()
    server.shutdown()
    return 0


def main():
    site, out = sys.argv[1:3]
    chromium = os.environ.get('CHROMIUM') or shutil.which('chromium') or shutil.which('chromium-browser')
    if not chromium:
        print('web.smoke: no chromium on PATH (set CHROMIUM)')
        return 1
    if '--measure' in sys.argv[3:]:
        return measure(chromium, site, out)
    return Smoke(chromium, site, out).run()


if __name__ == '__main__':
    sys.exit(main())
