#!/usr/bin/env python3
"""Draws tuvo.ico, the launcher's program icon: a silver disc with a green start arrow,
32x32 in the 16 colours of the classic display palette, with a transparency mask.

Run it again after changing the drawing: python3 draw_icon.py > tuvo.ico"""

import math
import struct
import sys

PALETTE = [  # (r, g, b) in the order of the classic 16-colour palette
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, GREEN, TEAL, SILVER, GRAY, LIME, YELLOW, AQUA, WHITE = 0, 2, 6, 7, 8, 10, 11, 14, 15
SIZE = 32


def pixel(x, y):
    """The palette index at (x, y), or None where the icon is transparent."""
    cx = cy = 15.5
    dx, dy = x - cx, y - cy
    r = math.hypot(dx, dy)
    # The start arrow in the lower right, over the disc.
    ax, ay = x - 19, y - 17
    if 0 <= ax <= 11 and abs(ay - 6) <= 6 - ax / 2:
        edge = ax == 0 or abs(ay - 6) > 6 - ax / 2 - 1.2
        return BLACK if edge else LIME
    if r > 15:
        return None
    if r > 14:
        return GRAY
    if r < 2.5:
        return None  # the centre hole
    if r < 3.5:
        return GRAY
    if r < 5.5:
        return WHITE  # the clamping ring
    angle = math.degrees(math.atan2(dy, dx)) % 360
    if 200 <= angle < 235:
        return AQUA  # light caught in the grooves
    if 235 <= angle < 255:
        return YELLOW
    if 20 <= angle < 45:
        return TEAL
    return SILVER if r < 13 else WHITE if angle < 180 else GRAY


def ico():
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    colour = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bitmaps run bottom-up
        for x in range(0, SIZE, 2):
            hi, lo = (row[x] or 0), (row[x + 1] or 0)
            colour.append(hi << 4 | lo)
        bits = 0
        for x, p in enumerate(row):
            if p is None:
                bits |= 1 << (SIZE - 1 - x)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0, len(colour) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    image = header + palette + bytes(colour) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 22)
    return directory + image


if __name__ == "__main__":
    sys.stdout.buffer.write(ico())
