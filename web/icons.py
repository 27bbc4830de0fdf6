#!/usr/bin/env python3
"""Draws the page's icon, a twenty-sided die on the page's accent colour,
as web/icon.svg and as the PNGs an installed app needs (web/icon-192.png,
web/icon-512.png and web/icon-maskable-512.png, whose background fills the
square because the system cuts its own shape out of it). The PNGs are kept
in the repository, so that a build needs no image library: run this again
after changing the drawing.
    python3 web/icons.py"""
import math
import struct
import zlib
from pathlib import Path

ACCENT = (0x7A, 0x2E, 0x14)
PAPER = (0xFB, 0xF7, 0xEF)
STROKE = 0.036  # of the side
CORNER = 0.2    # corner radius of the rounded square, of the side


def die(scale):
    """The die's lines, in a unit square, drawn `scale` times its size
    around the centre."""
    hexagon = [(0.5 + 0.33 * math.cos(math.radians(a)), 0.5 + 0.33 * math.sin(math.radians(a)))
               for a in (-90, -30, 30, 90, 150, 210)]
    top, upper_right, lower_right, bottom, lower_left, upper_left = hexagon
    t0, t1, t2 = (0.5, 0.355), (0.345, 0.615), (0.655, 0.615)
    lines = [(hexagon[i], hexagon[(i + 1) % 6]) for i in range(6)]
    lines += [(t0, t1), (t1, t2), (t2, t0)]
    lines += [(top, t0), (upper_right, t0), (upper_right, t2), (lower_right, t2),
              (bottom, t2), (bottom, t1), (lower_left, t1), (upper_left, t1), (upper_left, t0)]

    def at(p):
        return (0.5 + (p[0] - 0.5) * scale, 0.5 + (p[1] - 0.5) * scale)
    return [(at(a), at(b)) for a, b in lines]


def svg():
    size = 512
    path = ' '.join(f'M{a[0] * size:.1f} {a[1] * size:.1f}L{b[0] * size:.1f} {b[1] * size:.1f}' for a, b in die(1))
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size} {size}">'
            f'<rect width="{size}" height="{size}" rx="{CORNER * size:.0f}" fill="#{"%02x%02x%02x" % ACCENT}"/>'
            f'<path d="{path}" fill="none" stroke="#{"%02x%02x%02x" % PAPER}" stroke-width="{STROKE * size:.1f}" '
            'stroke-linecap="round" stroke-linejoin="round"/></svg>\n')


def segment_distance(px, py, a, b):
    ax, ay = a
    dx, dy = b[0] - ax, b[1] - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def rounded_square_distance(px, py, radius):
    """Signed distance to the edge of the unit square with rounded corners."""
    qx = abs(px - 0.5) - (0.5 - radius)
    qy = abs(py - 0.5) - (0.5 - radius)
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - radius


def png(size, corner, scale):
    lines = die(scale)
    pixel = 1.0 / size
    rows = []
    for y in range(size):
        row = bytearray([0])
        py = (y + 0.5) * pixel
        for x in range(size):
            px = (x + 0.5) * pixel
            # Coverage from the distance to an edge: smooth over one pixel.
            background = max(0.0, min(1.0, 0.5 - rounded_square_distance(px, py, corner) / pixel))
            near = min(segment_distance(px, py, a, b) for a, b in lines)
            ink = max(0.0, min(1.0, 0.5 - (near - STROKE * scale / 2) / pixel))
            colour = [round(ACCENT[i] + (PAPER[i] - ACCENT[i]) * ink) for i in range(3)]
            row += bytes(colour + [round(255 * max(background, 0.0))])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


if __name__ == '__main__':
    here = Path(__file__).resolve().parent
    (here / 'icon.svg').write_text(svg(), encoding='utf-8')
    (here / 'icon-192.png').write_bytes(png(192, CORNER, 1))
    (here / 'icon-512.png').write_bytes(png(512, CORNER, 1))
    # The system masks it to a circle or a squircle: the die inside the
    # middle 80 %, the background to the edges.
    (here / 'icon-maskable-512.png').write_bytes(png(512, 0.0, 0.8))
