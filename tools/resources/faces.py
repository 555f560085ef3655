"""The faces of the controls. The toolkit never scales a picture, so each face is drawn at the size that it is used."""

import math
from dataclasses import dataclass, field
from functools import cache

from PIL import Image

from . import icons
from .canvas import Canvas
from .theme import (ACCENT, ACCENT_DARK, ACCENT_PALE, FACE, FAINT, HAIRLINE, INK, MUTED, PLACEHOLDER, RULE, WHITE,
                    WINDOW, Colour)

RADIUS = 4
MARK = 16  # The side of a check box or a radio button.
CHEVRON_WIDTH = 18
SCROLL_BAR_WIDTH = 12


@dataclass(frozen=True)
class Picture:
    name: str
    image: Image.Image = field(compare=False)
    replace: Colour = None  # The colour that the program replaces by one of its own.
    key: Colour = None  # The colour that is transparent in a thumb.


@dataclass(frozen=True)
class Look:
    name: str
    normal: Picture = None
    pressed: Picture = None  # Of a bar: the filled part.
    thumb: Picture = None
    inset: int = 0  # Of a bar or pad: its margin. Of a text: its indent or, when negative, the room kept on its right.


PLAIN = Look("plain")


def _look(name, normal, pressed=None, thumb=None, inset=0, replace=None):
    """A look from the canvases of its two states, named after their size."""
    name = f"{name}_{normal.width}x{normal.height}"
    return Look(name, Picture(name, normal.image(), replace),
                pressed and Picture(f"{name}_on", pressed.image(), replace), thumb, inset)


def thumb_picture(name, canvas):
    """The window's own colour is the transparent one, as it is the only colour that greying out leaves alone."""
    return Picture(name, canvas.image(), key=WINDOW)


def _slab(width, height, fill, border):
    return Canvas(width, height).box(0, 0, width, height, fill, border, RADIUS)


@cache
def button(width, height):
    return _look("button", _slab(width, height, FACE, HAIRLINE), _slab(width, height, ACCENT_PALE, ACCENT))


@cache
def primary_button(width, height):
    return _look("primary", _slab(width, height, ACCENT, ACCENT), _slab(width, height, ACCENT_DARK, ACCENT_DARK))


def accent_twins(looks):
    """The accented look of each plain button's size and the plain look of each accented one's: the program trades a
    button's two looks when the accent, which marks what Enter presses, goes to it or leaves it."""
    twins = {"button": primary_button, "primary": button}
    plain = [twins[look.name.split("_")[0]](*look.normal.image.size) for look in looks
             if look and look.name.split("_")[0] in twins and look.name.count("_") == 1]
    layers = [layers_button(*look.normal.image.size, look.name.startswith("layers_some"), accented=True)
              for look in looks if look and look.name.startswith("layers_")]
    return plain + layers


@cache
def icon_button(icon_name, width, height):
    strokes = getattr(icons, icon_name.upper())
    return _look(icon_name, _slab(width, height, FACE, HAIRLINE).icon(strokes, INK),
                 _slab(width, height, ACCENT_PALE, ACCENT).icon(strokes, ACCENT_DARK))


@cache
def segment(place, width, height):
    """The "first", a "middle" or the "last" button of a joined row."""
    left = 0 if place == "first" else -2 * RADIUS
    right = width if place == "last" else width + 2 * RADIUS

    def face(fill, border):
        canvas = Canvas(width, height).box(left, 0, right - left, height, fill, border, RADIUS)
        if place != "last":
            canvas.box(width - 1, 0, 1, height, border)
        if place != "first" and border == ACCENT:
            canvas.box(0, 0, 1, height, border)
        return canvas

    return _look(f"segment_{place}", face(FACE, HAIRLINE), face(ACCENT_PALE, ACCENT))


@cache
def row_button(width, height):
    """Bare text until it is chosen."""
    return _look("row", Canvas(width, height), _slab(width, height, ACCENT_PALE, ACCENT_PALE), inset=8)


@cache
def popup(width, height):
    """The inside of a popup button; its frame draws the rest."""
    def face(fill, colour):
        return Canvas(width, height, fill).icon(icons.DOWN, colour, centre=(width - CHEVRON_WIDTH / 2, height / 2))

    return _look("popup", face(WHITE, MUTED), face(ACCENT, WHITE), inset=-CHEVRON_WIDTH)


@cache
def popup_icon(icon_name, width, height):
    """An icon on white, which serves both in a popup's rows and on its button."""
    canvas = Canvas(width, height, WHITE).icon(getattr(icons, icon_name.upper()), ACCENT, size=20)
    picture = Picture(f"mode_{icon_name}", canvas.image())
    return Look(picture.name, picture, picture)


@cache
def check_box():
    return _look("check", Canvas(MARK, MARK).box(0, 0, MARK, MARK, WHITE, FAINT, 3),
                 Canvas(MARK, MARK).box(0, 0, MARK, MARK, ACCENT, radius=3).icon(icons.TICK, WHITE, width=1.8))


@cache
def radio_button():
    middle = MARK / 2
    return _look("radio", Canvas(MARK, MARK).disc(middle, middle, middle, WHITE, FAINT),
                 Canvas(MARK, MARK).disc(middle, middle, middle, ACCENT).disc(middle, middle, 3, WHITE))


@cache
def lamp():
    return _look("lamp", Canvas(12, 12).disc(6, 6, 5, WINDOW, FAINT), Canvas(12, 12).disc(6, 6, 5, ACCENT))


@cache
def swatch(width, height):
    """The colour has square corners, since only pixels of exactly the placeholder's colour are replaced."""
    def face(canvas):
        return canvas.box(4, 4, width - 8, height - 8, PLACEHOLDER)

    chosen = _slab(width, height, ACCENT, ACCENT).box(2, 2, width - 4, height - 4, WHITE, radius=2)
    return _look("swatch", face(_slab(width, height, FACE, HAIRLINE)), face(chosen), replace=PLACEHOLDER)


@cache
def slider(width, height):
    def track(colour):
        if width > height:
            return Canvas(width, height).box(1, height / 2 - 2, width - 2, 4, colour, radius=2)
        return Canvas(width, height).box(width / 2 - 2, 1, 4, height - 2, colour, radius=2)

    knob = Canvas(14, 14).disc(7, 7, 7, ACCENT).disc(7, 7, 5.4, WHITE)
    return _look("slider", track(HAIRLINE), track(ACCENT), thumb_picture("slider_knob", knob))


@cache
def progress_bar(width, height):
    return _look("progress", *(Canvas(width, height).box(0, 0, width, height, colour, radius=height / 2)
                               for colour in (RULE, ACCENT)))


@cache
def scroll_bar():
    """The toolkit cuts the track to the bar's height, so one look serves the tallest list and all others."""
    width, tallest = SCROLL_BAR_WIDTH, 500
    thumb = Canvas(width, 16).box(3, 0, width - 6, 16, MUTED, radius=3)  # Still travels in the shortest list.
    track = Canvas(width, tallest).box(5, 0, 2, tallest, RULE)
    return _look("scroll", track, thumb=thumb_picture("scroll_thumb", thumb))


@cache
def scroll_arrow(icon_name):
    side = SCROLL_BAR_WIDTH
    return _look(icon_name, *(Canvas(side, side).icon(getattr(icons, icon_name.upper()), colour)
                              for colour in (MUTED, ACCENT)))


@cache
def dial(side):
    middle = side / 2
    canvas = Canvas(side, side).disc(middle, middle, middle, WHITE, HAIRLINE)
    for degrees in range(0, 360, 30):
        x, y = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        length = 5 if degrees % 90 == 0 else 3.5
        canvas.stroke([(middle + x * reach, middle + y * reach) for reach in (middle - 2.5, middle - length)], FAINT, 1)
    return _look("dial", canvas)


@cache
def wells(width, height, boxes):
    """The frames of several fields that are one control."""
    canvas = Canvas(width, height)
    for box in boxes:
        canvas.box(*box, WHITE, HAIRLINE)
    return _look("wells", canvas)


@cache
def layers_button(width, height, has_layers, accented=False):
    """Keeps a margin above and below, which makes the band that holds it taller. The accented look is the one that it
    wears when Tab has reached it, as Enter then presses it."""
    def face(fill, border, icon):
        canvas = Canvas(width, height).box(0, 4, width, height - 8, fill, border, RADIUS)
        return canvas.icon(icons.LAYERS, icon, centre=(width - 16, height / 2))

    name = "layers_some" if has_layers else "layers_none"
    if accented:
        return _look(f"primary_{name}", face(ACCENT, ACCENT, WHITE if has_layers else ACCENT_PALE),
                     face(ACCENT_DARK, ACCENT_DARK, WHITE), inset=-20)
    icon = ACCENT if has_layers else FAINT
    return _look(name, face(FACE, HAIRLINE, icon), face(ACCENT_PALE, ACCENT, icon), inset=-20)


@cache
def rule(width):
    return Picture(f"rule_{width}", Canvas(width, 1, RULE).image())


@cache
def badge(icon_name, colour):
    """The round sign at the left of a dialog's message."""
    canvas = Canvas(32, 32).disc(16, 16, 16, colour).icon(getattr(icons, icon_name.upper()), WHITE, size=32, width=2.6)
    return Picture(f"badge_{icon_name}", canvas.image())
