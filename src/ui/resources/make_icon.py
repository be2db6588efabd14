#!/usr/bin/env python3
"""Draws the Kestrovan application icon (standard library only).

The picture: a base (orange block) in the lower left, its shifted copy (orange outline) in the upper right,
and a line of equally spaced points between them, on a dark blue rounded square.
Run it from this directory to regenerate the PNG files: 16, 32 and 48 pixels for the window (listed in
kestrovan.qrc), 48, 128 and 256 pixels for the desktop's icon theme; kestrovan.svg, the same picture drawn
as shapes for the theme's scalable size; and kestrovan.ico, the Windows icon named by kestrovan.rc (16, 24,
32, 48, 64 and 256 pixels).
"""
import struct
import zlib

SUPERSAMPLE = 4
BACKGROUND = (31, 64, 96)
BORDER = (14, 32, 52)
BASE = (240, 144, 40)
POINT = (245, 245, 235)


def inside_rounded_square(x, y, radius):
    # Unit square with rounded corners; coordinates run from 0 to 1.
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    if not inside_rounded_square(x, y, 0.18):
        return None
    if not inside_rounded_square((x - 0.05) / 0.9, (y - 0.05) / 0.9, 0.16):
        return BORDER
    # The base: a filled block, lower left.
    if 0.16 <= x <= 0.40 and 0.60 <= y <= 0.84:
        return BASE
    # Its copy: an outlined block, upper right.
    if 0.60 <= x <= 0.84 and 0.16 <= y <= 0.40:
        if not (0.67 <= x <= 0.77 and 0.23 <= y <= 0.33):
            return BASE
    # The point line between them.
    for k in range(3):
        px = 0.40 + 0.10 * (k + 1)
        py = 0.60 - 0.10 * (k + 1)
        if (x - px) ** 2 + (y - py) ** 2 <= 0.045 ** 2:
            return POINT
    return BACKGROUND


def render(size):
    rows = []
    n = SUPERSAMPLE
    for j in range(size):
        row = bytearray([0])  # filter type 0 for the row
        for i in range(size):
            r = g = b = a = 0
            for sj in range(n):
                for si in range(n):
                    c = colour_at((i + (si + 0.5) / n) / size, (j + (sj + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes([r // a, g // a, b // a, round(255 * a / (n * n))])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return b"".join(rows)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png_bytes(size):
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(render(size), 9))
            + chunk(b"IEND", b""))


def write_png(path, size):
    with open(path, "wb") as out:
        out.write(png_bytes(size))


def write_ico(path, sizes):
    # An icon directory whose images are PNG files, which Windows reads since Vista; 0 stands for 256 pixels.
    images = [png_bytes(size) for size in sizes]
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip(sizes, images):
        side = size % 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(path, "wb") as out:
        out.write(directory)
        for image in images:
            out.write(image)


def hex_colour(colour):
    return "#%02x%02x%02x" % colour


def rounded_square_path(left, top, size, radius):
    # A square with quarter-circle corners, as SVG path data.
    right, bottom = left + size, top + size
    r = radius
    return (
        f"M{left + r:g},{top:g} H{right - r:g} A{r:g},{r:g} 0 0 1 {right:g},{top + r:g} "
        f"V{bottom - r:g} A{r:g},{r:g} 0 0 1 {right - r:g},{bottom:g} H{left + r:g} "
        f"A{r:g},{r:g} 0 0 1 {left:g},{bottom - r:g} V{top + r:g} A{r:g},{r:g} 0 0 1 {left + r:g},{top:g} Z"
    )


def write_svg(path):
    # The shapes of colour_at on a 256-unit square, drawn in the order that gives the same picture:
    # the copy's outline lies over the points, as colour_at tests it first.
    s = 256

    def u(value):
        return round(value * s, 3)

    points = "".join(
        f'  <circle cx="{u(0.40 + 0.10 * (k + 1)):g}" cy="{u(0.60 - 0.10 * (k + 1)):g}" r="{u(0.045):g}" '
        f'fill="{hex_colour(POINT)}"/>\n'
        for k in range(3)
    )
    copy_outer = f"M{u(0.60):g},{u(0.16):g} H{u(0.84):g} V{u(0.40):g} H{u(0.60):g} Z"
    copy_inner = f"M{u(0.67):g},{u(0.23):g} V{u(0.33):g} H{u(0.77):g} V{u(0.23):g} Z"
    svg = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
        f'  <path d="{rounded_square_path(0, 0, s, u(0.18))}" fill="{hex_colour(BORDER)}"/>\n'
        f'  <path d="{rounded_square_path(u(0.05), u(0.05), u(0.90), u(0.16 * 0.90))}" '
        f'fill="{hex_colour(BACKGROUND)}"/>\n'
        f'  <rect x="{u(0.16):g}" y="{u(0.60):g}" width="{u(0.24):g}" height="{u(0.24):g}" '
        f'fill="{hex_colour(BASE)}"/>\n'
        f"{points}"
        f'  <path d="{copy_outer} {copy_inner}" fill="{hex_colour(BASE)}" fill-rule="evenodd"/>\n'
        "</svg>\n"
    )
    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(svg)


if __name__ == "__main__":
    for size in (16, 32, 48, 128, 256):
        write_png("kestrovan-%d.png" % size, size)
    write_svg("kestrovan.svg")
    write_ico("kestrovan.ico", (16, 24, 32, 48, 64, 256))
