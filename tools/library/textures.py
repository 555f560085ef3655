"""The images of the library. Every field that they are made of is periodic, so they tile without a seam."""

import struct

import numpy as np
from PIL import Image

MORTAR = (196, 190, 178)  # Exactly this colour lets the shader's own mortar through.


class Sheet:
    """A square of `side` pixels that stands for `span` centimetres."""

    def __init__(self, side, span, seed):
        self.side, self.pixel = side, span / side
        self.random = np.random.RandomState(seed)
        self.y, self.x = np.mgrid[:side, :side]

    def noise(self, across, down=None, roughness=0.0):
        """Features of about that many centimetres, with finer ones as `roughness` nears 1; mean 0, deviation 1."""
        waves = np.fft.fftfreq(self.side, self.pixel)
        reach = np.hypot(waves[None, :] * across, waves[:, None] * (down or across)) * 2
        spectrum = (1 + reach ** 2) ** (1.1 * roughness - 2)
        field = np.fft.ifft2(np.fft.fft2(self.random.normal(size=reach.shape)) * spectrum).real
        return (field - field.mean()) / field.std()

    def courses(self, heights, joints_of):
        """Rows of units. Gives each pixel's unit, and how many pixels lie between it and that unit's edge."""
        units, inset = np.zeros_like(self.x), np.zeros_like(self.x)
        columns, top = np.arange(self.side), 0
        for row, height in enumerate(heights):
            joints = np.sort(np.asarray(joints_of(row)) % self.side)
            index = np.searchsorted(joints, columns, side="right") - 1
            along = np.minimum((columns - joints[index]) % self.side,
                               (joints[(index + 1) % len(joints)] - columns) % self.side)
            rows = np.arange(height)[:, None]
            units[top:top + height] = units.max() + 1 + index % len(joints)
            inset[top:top + height] = np.minimum(along, np.minimum(rows, height - rows))
            top += height
        assert top == self.side
        return units, inset

    def each(self, units):
        """One random number from -1 to 1 for every unit."""
        return self.random.uniform(-1, 1, units.max() + 1)[units]

    def cut(self, field, units):
        """Every unit is cut from another part of the field."""
        shift_x, shift_y = ((self.each(units) * self.side).astype(int) for _ in range(2))
        return field[(self.y + shift_y) % self.side, (self.x + shift_x) % self.side]

    def grain(self):
        """Sawn timber, along x."""
        rings = np.sin(self.noise(150, 9) * 11)
        return 0.45 * rings + 0.55 * self.noise(45, 0.7, 0.5) + 0.4 * self.noise(70, 7)


def _mix(first, second, share):
    return np.asarray(first) + (np.asarray(second) - np.asarray(first)) * np.clip(share, 0, 1)[..., None]


def _image(colour, light):
    return Image.fromarray(np.clip(np.asarray(colour) * light[..., None], 0, 255).round().astype(np.uint8))


def _with_mortar(image, joints):
    return Image.fromarray(np.where(joints[..., None], np.uint8(MORTAR), np.asarray(image)))


def bricks(light_colour, dark_colour, seed):
    """135 cm of stretcher bond, of bricks 21.5 by 6.5 cm."""
    sheet = Sheet(360, 135, seed)
    units, inset = sheet.courses([20] * 18, lambda row: np.arange(6) * 60 + row % 2 * 30)
    colour = _mix(light_colour, dark_colour, 0.4 + 0.5 * sheet.each(units) ** 3 + 0.25 * sheet.each(units)
                  + 0.13 * sheet.cut(sheet.noise(12, 6, 0.7), units))
    light = 1 + 0.04 * sheet.each(units) + 0.035 * sheet.noise(1.2, 0.7, 0.6) - 0.1 * (inset == 2)
    return _with_mortar(_image(colour, light), inset + 0.28 * sheet.noise(2) < 1.4)


def stone_wall():
    """180 cm of coursed limestone."""
    sheet = Sheet(384, 180, 4)

    def joints(_):
        lengths = sheet.random.uniform(1, 2.6, sheet.random.randint(3, 6))
        return (np.cumsum(lengths) / lengths.sum() * sheet.side).astype(int) + sheet.random.randint(sheet.side)

    units, inset = sheet.courses([34, 18, 44, 24, 16, 38, 28, 20, 46, 16, 32, 24, 44], joints)
    inset = inset + 0.5 * sheet.noise(7, roughness=0.6)
    colour = _mix((190, 176, 150), (146, 142, 134), 0.45 + 0.5 * sheet.each(units) + 0.15 * sheet.noise(14))
    light = 1 + 0.09 * sheet.each(units) + 0.055 * sheet.cut(sheet.noise(12, 4, 0.9), units)
    return _image(colour, light * np.interp(inset, [0, 1.2, 3.5], [0.42, 0.8, 1]))


def concrete():
    """240 cm: two by four sheets of formwork, with their tie holes."""
    sheet = Sheet(480, 240, 5)
    units, inset = sheet.courses([120] * 4, lambda row: [0, 240])
    hole = np.hypot((sheet.x % 80) - 40, (sheet.y % 60) - 30)
    light = (1 + 0.022 * sheet.each(units) + 0.022 * sheet.cut(sheet.noise(45, roughness=0.9), units)
             + 0.008 * sheet.noise(4, 50, 0.6) + 0.008 * sheet.noise(0.6) - 0.12 * (sheet.noise(0.9) > 3))
    return _image((180, 179, 174), light * np.where(inset == 0, 0.82, 1) * np.interp(hole, [1.4, 3], [0.58, 1]))


def travertine():
    """240 cm of vein-cut slabs, 120 by 60 cm."""
    sheet = Sheet(480, 240, 6)
    units, inset = sheet.courses([120] * 4, lambda row: np.array([0, 240]) + row % 2 * 120)
    beds = sheet.cut(sheet.noise(50, 9, 0.9), units)
    pores = (sheet.noise(4, 0.7) + 0.5 * beds) > 2.5
    light = 1 + 0.025 * sheet.each(units) + 0.01 * sheet.noise(2, roughness=0.7) - 0.1 * pores
    return _image(_mix((236, 228, 212), (210, 197, 174), 0.35 + 0.13 * beds), light * np.where(inset == 0, 0.74, 1))


def paving():
    """120 cm of granite setts, 20 by 10 cm."""
    sheet = Sheet(288, 120, 7)
    units, inset = sheet.courses([24] * 12, lambda row: np.arange(6) * 48 + row % 2 * 24)
    light = 1 + 0.1 * sheet.each(units) + 0.05 * sheet.noise(0.6) + 0.03 * sheet.noise(8, roughness=0.7)
    edge = np.interp(inset + 0.35 * sheet.noise(3), [0.3, 1.4, 3], [0.5, 0.88, 1])
    return _image(_mix((158, 156, 152), (150, 140, 128), sheet.each(units)), light * edge)


def plaster():
    """60 cm of floated render."""
    sheet = Sheet(256, 60, 8)
    return _image((230, 226, 217), 1 + 0.018 * sheet.noise(0.7, roughness=0.5) + 0.007 * sheet.noise(9, roughness=0.7))


def fabric():
    """16 cm of plain weave."""
    sheet = Sheet(128, 16, 9)
    warp_on_top = (sheet.x // 2 + sheet.y // 2) % 2
    threads = np.where(warp_on_top, sheet.noise(0.2, 4), sheet.noise(4, 0.2))
    return _image((176, 172, 164), 0.98 + 0.04 * warp_on_top + 0.05 * threads)


def _timber(sheet, units, grain, colours, edge):
    colour = _mix(*colours, 0.45 + 0.3 * sheet.each(units) + 0.17 * grain)
    return _image(colour, (1 + 0.03 * sheet.each(units)) * edge)


def boards(colours, seed, gap):
    """192 cm of boards 12 cm wide: close-laid, or with a gap."""
    sheet = Sheet(384, 192, seed)
    units, inset = sheet.courses([24] * 16, lambda row: [row * 151 + sheet.random.randint(40)])
    edge = np.where(inset == 0, 0.72, 1)
    if gap:
        edge = edge * np.interp(sheet.y % 24, [0, 1, 2, 3], [0.6, 0.6, 0.94, 1])
    return _timber(sheet, units, sheet.cut(sheet.grain(), units), colours, edge)


def herringbone(colours, seed):
    """192 cm of blocks 48 by 12 cm."""
    sheet, width, ratio = Sheet(384, 192, seed), 24, 4
    count = sheet.side // width
    column, row = sheet.x // width, sheet.y // width
    step = (column - row) % (2 * ratio)
    lying = step < ratio
    along = np.where(lying, step, 2 * ratio - 1 - step)
    units = (column - along * lying) % count * count + (row - along * ~lying) % count
    grain = sheet.grain()
    joints = (units != np.roll(units, 1, 0)) | (units != np.roll(units, 1, 1))
    grain = np.where(lying, sheet.cut(grain, units), sheet.cut(grain.T, units) + 0.6)
    return _timber(sheet, units, grain, colours, np.where(joints, 0.78, 1))


def grass():
    """150 cm of mown lawn."""
    sheet = Sheet(320, 150, 10)
    colour = _mix((100, 128, 66), (142, 158, 88), 0.45 + 0.1 * sheet.noise(16, roughness=0.8) + 0.2 * sheet.noise(1.5))
    return _image(colour, 1 + 0.06 * sheet.noise(0.5, 2.2) + 0.05 * sheet.noise(2, 0.6))


def gravel():
    """64 cm of pebbles, each one the pixels that are nearest to its centre."""
    sheet, pitch = Sheet(256, 64, 11), 8
    count = sheet.side // pitch
    centres = sheet.random.uniform(0, pitch, (2, count, count))
    distances, owners = [], []
    for down, across in np.ndindex(3, 3):
        row, column = sheet.y // pitch + down - 1, sheet.x // pitch + across - 1
        centre_y, centre_x = centres[:, row % count, column % count]
        distances.append(np.hypot(row * pitch + centre_y - sheet.y, column * pitch + centre_x - sheet.x))
        owners.append(row % count * count + column % count)
    units = np.choose(np.argmin(distances, axis=0), owners)
    nearest, second = np.sort(distances, axis=0)[:2]
    rounding = np.interp(second - nearest, [0, 2.5], [0.72, 1]) - 0.018 * nearest
    return _image(_mix((216, 206, 188), (176, 175, 172), sheet.each(units) + 0.4),
                  rounding * (1.04 + 0.12 * sheet.each(units)))


def relief(across, down, seed):
    """Heights for a bump map; the sizes of its features are in hundredths of its side."""
    return _image((128, 128, 128), 1 + 0.28 * Sheet(256, 100, seed).noise(across, down))


def poster():
    """A composition of overlapping discs, to stand in for the user's own picture."""
    sheet = Sheet(256, 100, 12)
    x, y = sheet.x * sheet.pixel, sheet.y * sheet.pixel
    colour = _mix((236, 229, 214), (222, 208, 184), (y - 62) * 2)
    for centre_x, centre_y, radius, ink in [(36, 40, 25, (196, 96, 62)), (64, 60, 22, (46, 78, 98)),
                                            (72, 25, 9, (222, 170, 70)), (27, 78, 6, (40, 40, 42))]:
        colour = _mix(colour, ink, np.clip((radius - np.hypot(x - centre_x, y - centre_y)) * 2, 0, 0.92))
    return _image(colour, 1 + 0.01 * sheet.noise(0.6))


def targa(image):
    """A colour-mapped Targa file. The renderer never shows the last row and column, so they repeat the first."""
    pixels = np.pad(np.asarray(image), ((0, 1), (0, 1), (0, 0)), mode="wrap")
    mapped = Image.fromarray(pixels).quantize(255, dither=Image.Dither.NONE)
    palette = np.uint8((mapped.getpalette() + [0] * 765)[:765] + list(MORTAR)).reshape(256, 3)
    indices = np.where((pixels == MORTAR).all(axis=2), np.uint8(255), np.asarray(mapped))
    header = struct.pack("<xBBHHB4xHHBx", 1, 1, 0, len(palette), 24, *mapped.size, 8)
    return header + palette[:, ::-1].tobytes() + indices[::-1].tobytes()
