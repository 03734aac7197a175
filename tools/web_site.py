#!/usr/bin/env python3
"""Finishes the browser build's site folder after the link: draws the icons, writes index.html and
sw.js with the build's file names (each carries a hash of its contents, so a browser may keep it
for good and a new build is fetched anew), copies the manifest and writes a gzip copy beside each
file that compresses, for web_server.py to send.

usage: web_site.py SITE_DIR PAGE_DIR

SITE_DIR holds timberhold.js, .wasm and .data; PAGE_DIR is src/app/browser.
"""
import gzip
import hashlib
import json
import os
import struct
import sys
import zlib

PROGRAM = ('timberhold.js', 'timberhold.wasm', 'timberhold.data')
COMPRESSED = ('index.html', 'sw.js', 'manifest.webmanifest') + PROGRAM


def versioned(site, name):
    with open(os.path.join(site, name), 'rb') as f:
        return f'{name}?v={hashlib.sha256(f.read()).hexdigest()[:16]}'


# The icon: a pine on a meadow under the sky, drawn in a unit square (y down), four sub-rows to a
# pixel with exact coverage along each row.
SKY, GRASS, TRUNK = (126, 200, 235), (92, 170, 74), (120, 78, 46)
PINE = [(40, 110, 60), (48, 128, 68), (56, 146, 76)]


def shapes(inset):
    """Convex polygons with their colours, the picture shrunk towards the centre by `inset`."""
    def fit(points):
        return [(0.5 + (x - 0.5) * (1 - 2 * inset), 0.5 + (y - 0.5) * (1 - 2 * inset)) for x, y in points]
    out = [(GRASS, fit([(-1, 0.72), (2, 0.72), (2, 2), (-1, 2)]))]
    out.append((TRUNK, fit([(0.45, 0.62), (0.55, 0.62), (0.55, 0.84), (0.45, 0.84)])))
    for i, (top, bottom, half) in enumerate([(0.12, 0.42, 0.17), (0.24, 0.56, 0.23), (0.38, 0.70, 0.29)]):
        out.append((PINE[i], fit([(0.5, top), (0.5 + half, bottom), (0.5 - half, bottom)])))
    return out


def span(polygon, y):
    """Where the horizontal line at y crosses a convex polygon: (x0, x1) or None."""
    xs = []
    for (ax, ay), (bx, by) in zip(polygon, polygon[1:] + polygon[:1]):
        if (ay <= y < by) or (by <= y < ay):
            xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
    return (min(xs), max(xs)) if len(xs) >= 2 else None


def icon(size, inset, rounded):
    """RGBA rows: each shape laid over the ones before, its coverage of a pixel as its alpha."""
    sub = 4
    pixels = bytearray(size * size * 4)
    polygons = shapes(inset)
    radius = 0.2 * size if rounded else 0
    for row in range(size):
        rgb = [[0.0, 0.0, 0.0] for _ in range(size)]  # premultiplied, summed over the sub-rows
        alpha = [0.0] * size
        for s in range(sub):
            y = row + (s + 0.5) / sub
            # The sky fills the square, less its rounded corners when asked.
            cut = 0.0
            if radius and (y < radius or y > size - radius):
                dy = radius - y if y < radius else y - (size - radius)
                cut = radius - (radius * radius - dy * dy) ** 0.5
            layers = [(SKY, (cut, size - cut))]
            for colour, polygon in polygons:
                hit = span(polygon, y / size)
                if hit:
                    layers.append((colour, (max(hit[0] * size, cut), min(hit[1] * size, size - cut))))
            line = [[0.0, 0.0, 0.0, 0.0] for _ in range(size)]
            for colour, (x0, x1) in layers:
                for x in range(max(0, int(x0)), min(size, int(x1) + 1)):
                    cover = min(x + 1, x1) - max(x, x0)
                    if cover > 0:
                        p = line[x]
                        for c in range(3):
                            p[c] = p[c] * (1 - cover) + colour[c] * cover
                        p[3] = p[3] * (1 - cover) + cover
            for x in range(size):
                for c in range(3):
                    rgb[x][c] += line[x][c]
                alpha[x] += line[x][3]
        for x in range(size):
            i = (row * size + x) * 4
            if alpha[x] > 0:
                pixels[i:i + 3] = bytes(min(255, round(rgb[x][c] / alpha[x])) for c in range(3))
            pixels[i + 3] = min(255, round(alpha[x] / sub * 255))
    return pixels


def png(size, pixels):
    raw = b''.join(b'\0' + bytes(pixels[r * size * 4:(r + 1) * size * 4]) for r in range(size))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


ICONS = {  # name: size, how far the picture keeps off the edge, rounded corners
    'icon-192.png': (192, 0.0, True),
    'icon-512.png': (512, 0.0, True),
    # Launchers cut maskable icons to their own shape, keeping the middle 80%.
    'icon-maskable-512.png': (512, 0.12, False),
    'apple-touch-icon.png': (180, 0.0, False),
}


def write_if_changed(path, data):
    try:
        with open(path, 'rb') as f:
            if f.read() == data:
                return
    except OSError:
        pass
    with open(path, 'wb') as f:
        f.write(data)


def main():
    site, page = sys.argv[1:3]
    script = os.path.abspath(__file__)
    for name, (size, inset, rounded) in ICONS.items():
        path = os.path.join(site, name)
        if not os.path.exists(path) or os.path.getmtime(path) < os.path.getmtime(script):
            write_if_changed(path, png(size, icon(size, inset, rounded)))
    files = {'js': versioned(site, PROGRAM[0]), 'wasm': versioned(site, PROGRAM[1]),
             'data': versioned(site, PROGRAM[2]),
             'wasmBytes': os.path.getsize(os.path.join(site, PROGRAM[1])),
             'dataBytes': os.path.getsize(os.path.join(site, PROGRAM[2]))}
    with open(os.path.join(page, 'index.html'), encoding='utf-8') as f:
        html = f.read().replace('@FILES@', json.dumps(files))
    write_if_changed(os.path.join(site, 'index.html'), html.encode())
    with open(os.path.join(page, 'manifest.webmanifest'), 'rb') as f:
        write_if_changed(os.path.join(site, 'manifest.webmanifest'), f.read())
    kept = ['index.html', 'manifest.webmanifest', files['js'], files['wasm'], files['data']] + list(ICONS)
    build = hashlib.sha256(html.encode() + b''.join(k.encode() for k in kept)).hexdigest()[:16]
    with open(os.path.join(page, 'sw.js'), encoding='utf-8') as f:
        worker = f.read().replace('@CACHE@', 'timberhold-' + build).replace('@FILES@', json.dumps(kept))
    write_if_changed(os.path.join(site, 'sw.js'), worker.encode())
    for name in COMPRESSED:
        with open(os.path.join(site, name), 'rb') as f:
            # No name or time in the header: the same file always compresses to the same bytes.
            write_if_changed(os.path.join(site, name + '.gz'), gzip.compress(f.read(), 9, mtime=0))


if __name__ == '__main__':
    main()
