"""Icons of the online-resource buttons (24 x 24 RGBA PNG), drawn from simple shapes.

Each icon is a list of filled shapes painted in order; every pixel is sampled 4 x 4 times so the
edges are smooth. The PNG files are written with zlib alone.
"""

import math
import struct
import zlib

SIZE = 24
SUBSAMPLES = 4


def _png(pixels):
    """pixels: SIZE rows of SIZE (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def _render(shapes):
    pixels = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    px = x + (sx + 0.5) / SUBSAMPLES
                    py = y + (sy + 0.5) / SUBSAMPLES
                    cr = cg = cb = ca = 0.0
                    for inside, (sr, sg, sb, sa) in shapes:
                        if inside(px, py):
                            alpha = sa / 255.0
                            cr = sr * alpha + cr * (1 - alpha)
                            cg = sg * alpha + cg * (1 - alpha)
                            cb = sb * alpha + cb * (1 - alpha)
                            ca = alpha + ca * (1 - alpha)
                    r, g, b, a = r + cr, g + cg, b + cb, a + ca
            n = SUBSAMPLES * SUBSAMPLES
            if a > 0:
                row.append((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row.append((0, 0, 0, 0))
        pixels.append(row)
    return pixels


def rect(x0, y0, x1, y1, radius=0.0):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2 + 1e-9
    return inside


def circle(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ring(cx, cy, radius, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - radius) <= width / 2


def ellipse_ring(cx, cy, rx, ry, width):
    def inside(x, y):
        d = math.hypot((x - cx) / rx, (y - cy) / ry)
        return abs(d - 1) * min(rx, ry) <= width / 2
    return inside


def line(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2
    return inside


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def clipped(shape, clip):
    return lambda x, y: shape(x, y) and clip(x, y)


NAVY = (38, 70, 120, 255)
BLUE = (66, 133, 199, 255)
TEAL = (32, 140, 140, 255)
GREEN = (76, 160, 90, 255)
SUN = (244, 180, 40, 255)
SKY = (190, 222, 245, 255)
PAPER = (252, 250, 244, 255)
INK = (90, 96, 110, 255)
RED = (206, 80, 70, 255)


def dictionary():
    """A closed book with a bookmark."""
    return [
        (rect(4, 2.5, 20, 21.5, 2), NAVY),
        (rect(6.5, 4.5, 19, 19.5, 1), PAPER),
        (rect(4, 2.5, 8, 21.5, 1.5), BLUE),
        (rect(10, 8, 17, 9.2), INK),
        (rect(10, 11, 17, 12.2), INK),
        (rect(10, 14, 15, 15.2), INK),
        (polygon([(15, 2.5), (18, 2.5), (18, 8), (16.5, 6.5), (15, 8)]), RED),
    ]


def thesaurus():
    """Two cards, one behind the other, linked by an equals sign."""
    return [
        (rect(2.5, 3, 15, 15.5, 2), TEAL),
        (rect(9, 8.5, 21.5, 21, 2), NAVY),
        (rect(10.5, 10, 20, 19.5, 1), PAPER),
        (rect(12.5, 12.6, 18, 13.8), TEAL),
        (rect(12.5, 15.6, 18, 16.8), TEAL),
    ]


def pictures():
    """A framed landscape: sky, sun and a green hill."""
    frame = rect(2.5, 4, 21.5, 20, 2)
    inner = rect(4.5, 6, 19.5, 18, 0.5)
    return [
        (frame, NAVY),
        (inner, SKY),
        (clipped(circle(15.5, 9.5, 2.3), inner), SUN),
        (clipped(circle(9, 25, 10), inner), GREEN),
        (clipped(circle(19, 27, 9), inner), (56, 130, 72, 255)),
    ]


def sentences():
    """A speech bubble with three lines of text."""
    return [
        (rect(2.5, 3.5, 21.5, 16.5, 3.5), BLUE),
        (polygon([(6, 15), (11, 15), (5.5, 21)]), BLUE),
        (rect(6, 7, 18, 8.2), PAPER),
        (rect(6, 9.9, 18, 11.1), PAPER),
        (rect(6, 12.8, 13, 14), PAPER),
    ]


def translation():
    """A globe with its meridians and parallels."""
    globe = circle(12, 12, 9.3)
    return [
        (globe, TEAL),
        (clipped(ellipse_ring(12, 12, 4, 9.3, 1.2), globe), PAPER),
        (clipped(line(12, 2, 12, 22, 1.2), globe), PAPER),
        (clipped(line(2, 12, 22, 12, 1.2), globe), PAPER),
        (clipped(line(3, 7.5, 21, 7.5, 1.1), globe), PAPER),
        (clipped(line(3, 16.5, 21, 16.5, 1.1), globe), PAPER),
        (ring(12, 12, 9.3, 1.4), NAVY),
    ]


def all_icons():
    """File name -> PNG bytes."""
    drawings = {
        "dictionary.png": dictionary,
        "thesaurus.png": thesaurus,
        "pictures.png": pictures,
        "sentences.png": sentences,
        "translation.png": translation,
    }
    return {name: _png(_render(draw())) for name, draw in drawings.items()}
