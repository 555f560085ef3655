"""The colour picker: the looks that its code finds by name, its swatches, and its place in a palette."""

import colorsys
import math

from PIL import Image

from . import faces, messages, theme
from .canvas import Canvas
from .faces import Look, Picture
from .layout import Box
from .theme import HAIRLINE, MUTED, PLACEHOLDER, WHITE, WINDOW

AREA_WIDTH = 160
HEIGHT = 105
SWATCH_COLUMNS, SWATCH_ROWS, SWATCH_PITCH = 15, 10, 10
GREY_STRIP = 10  # The width of the greys at the right of the spectrum.


def _bytes(rgb):
    return tuple(round(255 * component) for component in rgb)


def _handle(name, width, height):
    return faces.thumb_picture(name, Canvas(width, height).box(0, 0, width, height, WHITE, MUTED, 3))


def _channel_slider(channel):
    """The program paints a gradient into the middle half, so each channel needs a picture of its own."""
    width, height = AREA_WIDTH, 28
    track = Canvas(width, height).box(0, height // 4 - 1, width, height // 2 + 2, WHITE, HAIRLINE)
    # The fill is only a line above the gradient, which it would otherwise hide.
    fill = Canvas(width, 5).box(0, 3, width, 2, PLACEHOLDER)
    return Look(f"picker_slider{channel}", Picture(f"picker_track_{channel.lower()}", track.image()),
                Picture("picker_fill", fill.image(), PLACEHOLDER), _handle("picker_handle", 8, 22), inset=1)


def _wheel():
    side = HEIGHT - 1
    radius = side / 2
    colours = Image.new("RGB", (side, side))
    for y in range(side):
        for x in range(side):
            right, up = x + 0.5 - radius, radius - y - 0.5
            hue, saturation = math.atan2(up, right) / math.tau % 1, min(math.hypot(right, up) / radius, 1)
            colours.putpixel((x, y), _bytes(colorsys.hsv_to_rgb(hue, saturation, 1)))
    mask = Canvas(side, side, None).disc(radius, radius, radius, WHITE).image()
    wheel = Image.composite(colours, Image.new("RGB", colours.size, WINDOW.rgb), mask)
    return Look("hls_picker", Picture("picker_wheel", wheel))


def _wheel_slider():
    width, height = 28, HEIGHT - 1
    track = Canvas(width, height).box(width // 4 - 1, 0, width // 2 + 2, height, WHITE, HAIRLINE)
    return Look("picker_hls_slider", Picture("picker_value_track", track.image()),
                thumb=_handle("picker_handle_flat", 22, 8), inset=1)


def _spectrum():
    """Hue runs across and lightness down, from white to black; the slider beside it gives the saturation."""
    width, height = AREA_WIDTH - 23, HEIGHT
    image = Image.new("RGB", (width, height), HAIRLINE.rgb)
    hues = width - 2 - GREY_STRIP
    for y in range(height - 2):
        for x in range(width - 2):
            colour = colorsys.hls_to_rgb(x / hues, 1 - y / (height - 3), 1 if x < hues else 0)
            image.putpixel((x + 1, y + 1), _bytes(colour))
    return Look("korvel_picker", Picture("picker_spectrum", image), inset=1)


def _spectrum_slider():
    width, height, inset = 22, HEIGHT, 4
    track = Canvas(width, height).box(*Box(0, 0, width, height).grown(1 - inset), WHITE, HAIRLINE)
    return Look("korvel_pickerb", Picture("picker_saturation_track", track.image()),
                thumb=_handle("picker_handle_flat", 22, 8), inset=inset)


def _swatch_grid():
    inset = 3
    width, height = (count * SWATCH_PITCH - 1 + 2 * inset for count in (SWATCH_COLUMNS, SWATCH_ROWS))
    grid = Canvas(width, height).box(0, 0, width, height, WHITE, HAIRLINE)
    return Look("palette_picker", Picture("picker_swatches", grid.image()), inset=inset)


def looks():
    return [*map(_channel_slider, "RGB"), _wheel(), _wheel_slider(), _spectrum(), _spectrum_slider(), _swatch_grid()]


def swatch_file():
    """A column for each tone, light to dark: greys, then the muted colours of building materials, then clear ones."""
    tones = [(0, 0), (40, 0.12), (215, 0.12), (42, 0.42), (28, 0.42), (12, 0.48), (85, 0.3), (200, 0.32),
             (0, 0.7), (28, 0.85), (50, 0.85), (125, 0.45), (180, 0.5), (212, 0.65), (275, 0.4)]
    assert len(tones) == SWATCH_COLUMNS
    lines = []
    for row in range(SWATCH_ROWS):
        depth = row / (SWATCH_ROWS - 1)
        for hue, saturation in tones:
            lightness = 0.92 - 0.78 * depth if saturation else 1 - depth
            lines.append("%d %d %d\n" % _bytes(colorsys.hls_to_rgb(hue / 360, lightness, saturation)))
    return "".join(lines)


def add_to(window):
    """Takes the window's next row: the area on the left, the kind button over the three numbers on the right."""
    area, side = window.row(HEIGHT).split(AREA_WIDTH, None)
    window.item(9000, area)
    window.popup(9009, side.with_height(24), ("Picker type", "Sélecteur"))
    labels, fields = Box(side.x, side.y + 27, side.width, HEIGHT - 27).split(None, 38, gap=4)
    offsets = (0, 27, 54)
    window.fields(9001, [Box(fields.x, fields.y + offset, fields.width, 24) for offset in offsets])
    window.item(9005, labels, style=theme.LABEL)
    channels = messages.named("red", "green", "blue", "hue", "saturation", "value", "cyan", "magenta", "yellow")
    for item, offset in enumerate(offsets, 9006):
        box = Box(labels.x, labels.y + offset + 4, labels.width, 16)
        window.item(item, box, style=theme.LABEL, may_show=channels, unchecked=True)
