"""Smooth-edged drawing, and the picture files that hold the result."""

import io
import itertools
import math
import struct

from PIL import Image, ImageDraw

from .theme import WINDOW

OVERSAMPLING = 8


class Canvas:
    """Draws large and reduces. Coordinates are in pixels of the result, with (0, 0) at the first pixel's corner."""

    def __init__(self, width, height, background=WINDOW):
        """Without a background the picture is transparent."""
        self.width, self.height = width, height
        size = width * OVERSAMPLING, height * OVERSAMPLING
        self._image = Image.new("RGB", size, background.rgb) if background else Image.new("RGBA", size)
        self._draw = ImageDraw.Draw(self._image)

    def box(self, x, y, width, height, fill, border=None, radius=0):
        """A filled rectangle, whose border is its outermost pixel."""
        if border:
            self.box(x, y, width, height, border, radius=radius)
            return self.box(x + 1, y + 1, width - 2, height - 2, fill, radius=max(radius - 1, 0))
        self._draw.rounded_rectangle(_bounds(x, y, width, height), round(radius * OVERSAMPLING), fill.rgb)
        return self

    def disc(self, x, y, radius, fill, border=None):
        if border:
            return self.disc(x, y, radius, border).disc(x, y, radius - 1, fill)
        self._draw.ellipse(_bounds(x - radius, y - radius, 2 * radius, 2 * radius), fill.rgb)
        return self

    def polygon(self, points, fill):
        self._draw.polygon(_enlarged(points), fill.rgb)
        return self

    def stroke(self, points, colour, width):
        """A line through the points, with round ends and joints."""
        self._draw.line(_enlarged(points), colour.rgb, round(width * OVERSAMPLING))
        for x, y in points:
            self.disc(x, y, width / 2, colour)
        return self

    def icon(self, strokes, colour, size=16, centre=None, width=1.4):
        """Draws an icon of icons.py, by default in the middle."""
        centre_x, centre_y = centre or (self.width / 2, self.height / 2)
        scale = size / 16
        for points in strokes:
            self.stroke([(centre_x + (x - 8) * scale, centre_y + (y - 8) * scale) for x, y in points], colour, width)
        return self

    def image(self):
        return self._image.reduce(OVERSAMPLING)


def _enlarged(points):
    return [(x * OVERSAMPLING - 0.5, y * OVERSAMPLING - 0.5) for x, y in points]


def _bounds(x, y, width, height):
    left, top, right, bottom = (round(edge * OVERSAMPLING) for edge in (x, y, x + width, y + height))
    return left, top, right - 1, bottom - 1


def arc(x, y, radius_x, radius_y=None, start=0, end=360):
    """Points along an ellipse; angles are in degrees, clockwise from the right."""
    steps = 48
    angles = (math.radians(start + (end - start) * step / steps) for step in range(steps + 1))
    return [(x + radius_x * math.cos(angle), y + (radius_y or radius_x) * math.sin(angle)) for angle in angles]


def targa(image):
    """A run-length Targa file of 24 bits a pixel, bottom row first."""
    longest_packet = 128
    data = bytearray(struct.pack("<2xB9xHHBx", 10, image.width, image.height, 24))
    pixels = image.tobytes("raw", "BGR")
    for y in reversed(range(image.height)):
        row = (pixels[at:at + 3] for at in range(3 * y * image.width, 3 * (y + 1) * image.width, 3))
        runs = [(pixel, len(list(run))) for pixel, run in itertools.groupby(row)]
        for single, group in itertools.groupby(runs, key=lambda run: run[1] == 1):
            if single:
                literals = [pixel for pixel, _ in group]
                for at in range(0, len(literals), longest_packet):
                    packet = literals[at:at + longest_packet]
                    data += bytes([len(packet) - 1]) + b"".join(packet)
                continue
            for pixel, length in group:
                for at in range(0, length, longest_packet):
                    data += bytes([0x80 | min(length - at, longest_packet) - 1]) + pixel
    return bytes(data)


def png(image):
    file = io.BytesIO()
    image.save(file, "PNG", optimize=True)
    return file.getvalue()
