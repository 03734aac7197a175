#!/usr/bin/env python3
"""The browser build in headless Chromium: plays an input script passed in the page's address,
checks the page reports its success and the screen shows the world, then reloads in the same
browser profile and plays a second script against what the first one saved.

usage: smoke.py WEB_DIR SCRIPT AFTER_RELOAD_SCRIPT SCREENSHOT.png

Chromium is driven over its DevTools pipe (no extra packages); the page is served on 127.0.0.1.
"""
import base64
import fcntl
import functools
import http.server
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

# The page aims to draw within 3 s of opening; a loaded CI machine gets more room, so this only
# catches a page that stalls. The time is printed either way.
FIRST_FRAME_LIMIT_MS = 10000
SCRIPT_TIMEOUT_S = 240


class DevTools:
    """Chromium's DevTools protocol over --remote-debugging-pipe: JSON messages ending in NUL."""

    def __init__(self, chromium, profile):
        to_chromium_r, self.to_chromium = os.pipe()
        self.from_chromium, from_chromium_w = os.pipe()
        args = [chromium, '--headless', '--remote-debugging-pipe', f'--user-data-dir={profile}',
                '--window-size=540,960', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio', 'about:blank']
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

    def call(self, method, **params):
        self.next_id += 1
        message = {'id': self.next_id, 'method': method, 'params': params}
        if self.session:
            message['sessionId'] = self.session
        os.write(self.to_chromium, json.dumps(message).encode() + b'\0')
        while True:
            reply = self._read()
            if reply.get('id') == self.next_id:
                if 'error' in reply:
                    raise RuntimeError(f'{method}: {reply["error"]}')
                return reply.get('result', {})

    def _read(self):
        while b'\0' not in self.buffer:
            chunk = os.read(self.from_chromium, 1 << 20)
            if not chunk:
                raise RuntimeError('Chromium closed its DevTools pipe')
            self.buffer += chunk
        message, self.buffer = self.buffer.split(b'\0', 1)
        return json.loads(message)

    def open_page(self):
        target = self.call('Target.createTarget', url='about:blank')['targetId']
        self.session = self.call('Target.attachToTarget', targetId=target, flatten=True)['sessionId']
        self.call('Page.enable')
        # A phone held upright.
        self.call('Emulation.setDeviceMetricsOverride', width=540, height=960, deviceScaleFactor=1, mobile=True)
        self.call('Emulation.setTouchEmulationEnabled', enabled=True)

    def evaluate(self, expression):
        return self.call('Runtime.evaluate', expression=expression, returnByValue=True)['result'].get('value')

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


def serve(directory):
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, '.wasm': 'application/wasm'}

    def log_message(self, *args):
        pass


def play(devtools, base_url, script_path):
    """Loads the page with the script in its address; the page's status line once it has one."""
    with open(script_path, encoding='utf-8') as f:
        script = f.read()
    devtools.call('Page.navigate', url=base_url + '?' + urllib.parse.urlencode({'script': script}))
    deadline = time.monotonic() + SCRIPT_TIMEOUT_S
    status = ''
    while time.monotonic() < deadline:
        status = devtools.evaluate("(document.getElementById('status') || {}).textContent || ''")
        if status:
            break
        time.sleep(0.25)
    first_frame = devtools.evaluate('document.body && document.body.dataset.firstFrameMs')
    return status or f'no status after {SCRIPT_TIMEOUT_S} s', first_frame


def first_touch_sound(devtools):
    """Taps the bottom of the screen (the joystick's area) and returns the sound's state after it."""
    state = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'no audio'"
    before = devtools.evaluate(state)
    if before != 'suspended':
        return f'{before} before any touch'
    devtools.call('Input.dispatchTouchEvent', type='touchStart', touchPoints=[{'x': 270, 'y': 860}])
    devtools.call('Input.dispatchTouchEvent', type='touchEnd', touchPoints=[])
    for _ in range(20):
        if devtools.evaluate(state) == 'running':
            break
        time.sleep(0.1)
    return devtools.evaluate(state)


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


def main():
    web_dir, script, after_reload, screenshot = sys.argv[1:5]
    chromium = os.environ.get('CHROMIUM') or shutil.which('chromium') or shutil.which('chromium-browser')
    if not chromium:
        print('web.smoke: no chromium on PATH (set CHROMIUM)')
        return 1
    server = serve(web_dir)
    base_url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    failures = []
    with tempfile.TemporaryDirectory(prefix='timberhold-web-', ignore_cleanup_errors=True) as profile:
        devtools = DevTools(chromium, profile)
        try:
            devtools.open_page()
            started = time.monotonic()
            status, first_frame = play(devtools, base_url, script)
            print(f'web.smoke: {os.path.basename(script)}: "{status}" after {time.monotonic() - started:.1f} s;'
                  f' first frame at {first_frame} ms')
            if status != 'script passed':
                failures.append(f'{script}: {status}')
            if first_frame is None or int(first_frame) > FIRST_FRAME_LIMIT_MS:
                failures.append(f'first frame at {first_frame} ms, over {FIRST_FRAME_LIMIT_MS} ms')
            shot = base64.b64decode(devtools.call('Page.captureScreenshot', format='png')['data'])
            with open(screenshot, 'wb') as f:
                f.write(shot)
            colours = len(png_colours(shot))
            print(f'web.smoke: screenshot {screenshot}: {colours} colours')
            if colours < 16:
                failures.append(f'the screenshot is nearly flat ({colours} colours)')
            sound = first_touch_sound(devtools)
            print(f'web.smoke: sound after the first touch: {sound}')
            if sound != 'running':
                failures.append(f'sound did not start with the first touch ({sound})')
            # The same profile: whatever the first page saved must be in IndexedDB now.
            status, _ = play(devtools, base_url, after_reload)
            print(f'web.smoke: after reload, {os.path.basename(after_reload)}: "{status}"')
            if status != 'script passed':
                failures.append(f'{after_reload}: {status}')
        finally:
            devtools.close()
            server.shutdown()
    for failure in failures:
        print(f'web.smoke: FAILED: {failure}')
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
