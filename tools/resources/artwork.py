"""The pictures that are not faces of controls: cursors, icons and the About picture."""

import math

from . import icons
from .canvas import Canvas
from .theme import ACCENT, FACE, FAINT, INK, RULE, WHITE, Colour

ABOUT_SIZE = 416, 176
CURSOR_SIZE = 32
CURSORS = {"move": icons.MOVE, "hammer": icons.HAMMER, "disk": icons.DISK, "zoom_in": icons.ZOOM_IN,
           "zoom_out": icons.ZOOM_OUT, "pipette": icons.PIPETTE}

SUN = Colour("sun", 0xFFD27A)
LIT = Colour("lit", 0xCFE0F4)
SHADED = Colour("shaded", 0x86ADDA)
SHADOW = Colour("shadow", 0x1F4C80)


def cursor(strokes):
    """Dark strokes with a white edge, which show on any picture. The hot spot is the middle, or the pipette's tip."""
    canvas = Canvas(CURSOR_SIZE, CURSOR_SIZE, None)
    return canvas.icon(strokes, WHITE, CURSOR_SIZE, width=4.4).icon(strokes, INK, CURSOR_SIZE, width=1.8).image()


def missing_icon():
    return Canvas(80, 80).box(0, 0, 80, 80, FACE, RULE).icon(icons.PICTURE, FAINT, size=40, width=1.6).image()


def _blocks(canvas, origin, unit, blocks):
    """Sunlit blocks (x, z, width, depth, height) in isometric view, given from the back to the front."""
    def face(colour, *corners):
        across = unit * math.cos(math.radians(30))
        points = [(origin[0] + (x - z) * across, origin[1] + ((x + z) / 2 - y) * unit) for x, y, z in corners]
        canvas.polygon(points, colour)

    for x, z, width, depth, height in blocks:
        reach = x + width + 0.7 * height
        face(SHADOW, (x, 0, z), (reach, 0, z), (reach, 0, z + depth), (x, 0, z + depth))
    for x, z, width, depth, top in blocks:
        right, front = x + width, z + depth
        face(LIT, (x, 0, front), (right, 0, front), (right, top, front), (x, top, front))
        face(SHADED, (right, 0, z), (right, 0, front), (right, top, front), (right, top, z))
        face(WHITE, (x, top, z), (right, top, z), (right, top, front), (x, top, front))


def program_icon():
    canvas = Canvas(128, 128, None).box(4, 4, 120, 120, ACCENT, radius=26).disc(29, 29, 11, SUN)
    _blocks(canvas, (60, 68), 33, [(0, 0, 1, 1, 1.1)])
    return canvas.image()


def about_picture():
    """The name is drawn in the icons' own strokes, so that the picture does not depend on a font."""
    letters = [  # Each on a grid six high, with its width.
        (3.2, [[(0, 0), (0, 6), (3.2, 6)]]),
        (4, [[(4, 0), *icons.arc(2, 4, 2, start=0, end=180), (0, 0)]]),
        (5, [[(0, 6), (0, 0), (2.5, 4.4), (5, 0), (5, 6)]]),
        (0, [[(0, 0), (0, 6)]]),
        (4.4, [[(0, 0), (2.2, 6), (4.4, 0)]]),
        (3.4, [[(3.4, 0), (0, 0), (0, 6), (3.4, 6)], [(0, 3), (2.8, 3)]]),
        (4.2, [[(0, 0), (4.2, 6)], [(4.2, 0), (0, 6)]]),
    ]
    canvas = Canvas(*ABOUT_SIZE, ACCENT).disc(232, 36, 13, SUN)
    _blocks(canvas, (306, 88), 24, [(0, 0, 1.2, 1.2, 2.6), (1.6, 0, 1.2, 1.2, 1.3), (0, 1.6, 2.8, 1.3, 0.7)])
    left, top, unit = 26, 78, 4
    for width, strokes in letters:
        for points in strokes:
            canvas.stroke([(left + x * unit, top + y * unit) for x, y in points], WHITE, 2.6)
        left += (width + 2.2) * unit
    return canvas.image()
