#!/usr/bin/env python3
"""Draws setup.ico, the installer's program icon: a yellow arrow bringing a program down
from a disc onto a computer, drawn on the launcher's grid and palette.

Run it again after changing the drawing: python3 draw_setup_icon.py > setup.ico"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../launcher/resources"))
import draw_icon as grid  # noqa: E402  the launcher's palette and icon writer

BLACK, NAVY, TEAL, SILVER, GRAY, YELLOW, AQUA, WHITE = 0, 4, 6, 7, 8, 11, 14, 15


def pixel(x, y):
    """The palette index at (x, y), or None where the icon is transparent."""
    # The arrow, from the top down to the screen.
    if 12 <= x <= 19 and 0 <= y <= 9:
        return BLACK if x in (12, 19) or y == 0 else YELLOW
    if 10 <= y <= 16 and abs(x - 15.5) <= 16 - y:
        return BLACK if abs(x - 15.5) > 15 - y else YELLOW
    # The computer: a screen in a silver case on a stand.
    if 4 <= x <= 27 and 13 <= y <= 27:
        if x in (4, 27) or y in (13, 27):
            return BLACK
        if 7 <= x <= 24 and 16 <= y <= 24:
            return AQUA if (x + y) % 7 == 0 else TEAL if y > 20 else NAVY
        return WHITE if x == 5 or y == 14 else GRAY if x == 26 or y == 26 else SILVER
    if 11 <= x <= 20 and 28 <= y <= 30:
        return BLACK if y == 30 or x in (11, 20) else GRAY
    return None


if __name__ == "__main__":
    grid.pixel = pixel
    sys.stdout.buffer.write(grid.ico())
