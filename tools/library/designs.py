"""What each shader does: every function puts controls on a panel and returns the tree that they drive."""

import math

from . import textures
from .tree import FLOOR, WALL, Checker, Leaf, Map, Turbulence, clouds, grey, rgb, shaded

NO_TINT = ("Tint", (127, 127, 127))
# Models favour round numbers; a face that lay in a joint of the grid would be all joint.
OFF_GRID = (-3.37, -4.63, -2.71)


def _sheen(panel, value):
    return grey(panel.slider("Sheen", value, ends=("Matt", "Glossy")))


def _reflection(panel, value, most):
    return grey(panel.slider("Reflection", value, 0, most, ("None", f"{most * 100:g} %")))


def _highlight(panel, value):
    return panel.slider("Highlight", value, 2, 100, ("Broad", "Sharp"))


def _relief(panel, value, depth):
    return panel.slider("Relief", value, ends=("Flat", "Deep")) * depth


def _patches(panel, label, size, low, high):
    """The frequency of a noise whose features have a size that the panel sets."""
    return grey(1 / panel.length(label, size, low, high))


def _pattern_size(panel, span, unit):
    """The side of an image of `span` cm, set through the true size of something that it shows: (label, cm)."""
    label, size = unit
    return panel.length(label, size, size / 2, size * 2) * (span / size)


def _step(middle, width):
    return lambda at: 0.5 + 0.5 * math.tanh((at - middle) / width)


def paint(panel):
    return Leaf(panel.swatches(("Colour", (238, 234, 226))), _sheen(panel, 0.04), 8)


def chart_paint(panel):
    return Leaf(panel.swatches(("Colour", (150, 168, 146))), _sheen(panel, 0.04), 8)


def lacquer(panel):
    colour, highlight = panel.swatches(("Colour", (168, 40, 34))), _highlight(panel, 60)
    red, green, blue = _reflection(panel, 0.1, 0.4)
    return Leaf(colour, grey(0.8), highlight, (red, green, panel.lamp("Shows with ray tracing", blue, 0.008)))


def luminous(panel):
    glow = panel.swatches(("Colour", (255, 236, 196)))
    return Leaf(grey(0.1), glow=glow, glow_exponent=panel.slider("Rim", 0.3, 0, 3, ("Even", "Dark")))


def metal(colour, reflectance, highlight):
    def design(panel):
        tone = panel.swatches(("Colour", colour))
        return Leaf(shaded(tone, 0.9 - reflectance), tone, _highlight(panel, highlight), shaded(tone, reflectance))

    return design


def coated_metal(panel):
    return Leaf(panel.swatches(("Colour", (56, 59, 63))), _sheen(panel, 0.22), _highlight(panel, 14))


def mirror(panel):
    return Leaf(grey(0.02), grey(0.6), 100, panel.swatches(("Colour", (228, 234, 232))))


def glass(colour, reflection):
    def design(panel):
        return Leaf(rgb(3, 6, 6), grey(0.3), 100, transparency=panel.swatches(("Colour", colour)),
                    reflection=_reflection(panel, reflection, 0.6))

    return design


def frosted_glass(panel, image):
    colour = panel.swatches(("Colour", (128, 140, 140)))
    clarity = panel.slider("Transparency", 0.45, 0, 0.8, ("None", "80 %"))
    pane = Leaf(colour, grey(0.25), 10, transparency=grey(clarity), refraction=1.15)
    return Map(image, 12, WALL, (pane,), bump=_relief(panel, 0.6, 12), bump_only=True)


def water(panel, image):
    colour = panel.swatches(("Colour", (120, 168, 172)))
    body = Leaf(rgb(6, 20, 24), grey(0.8), 100, _reflection(panel, 0.4, 0.8), colour, 1.33)
    return Map(image, _pattern_size(panel, 300, ("Ripple length", 30)), FLOOR, (body,),
               bump=panel.slider("Ripples", 0.4, ends=("Still", "Choppy")) * 14, bump_only=True)


def textured(span, unit, axes, relief, shown=False):
    """A matt image."""

    def design(panel, image):
        tint = panel.swatches(NO_TINT)
        if shown:
            panel.picture("Image", image)
        return Map(image, _pattern_size(panel, span, unit), axes, tint=tint, bump=_relief(panel, relief, 6),
                   angle=panel.dial("Angle"))

    return design


def brick(mortar_colour):
    def design(panel, image):
        tint, mortar = panel.swatches(NO_TINT, ("Mortar", mortar_colour))
        return Map(image, _pattern_size(panel, 135, ("Course height", 7.5)), WALL, (Leaf(mortar),), tint=tint,
                   bump=_relief(panel, 0.3, -5), angle=panel.dial("Angle"), key=textures.MORTAR)

    return design


def flooring(span, unit, reflection):
    def design(panel, image):
        return Map(image, tint=panel.swatches(NO_TINT), size=_pattern_size(panel, span, unit), axes=FLOOR,
                   specular=_sheen(panel, 0.1), shininess=24, reflection=_reflection(panel, reflection, 0.4),
                   angle=panel.dial("Angle"))

    return design


def cladding(panel, image):
    return Map(image, tint=panel.swatches(NO_TINT), size=_pattern_size(panel, 192, ("Board width", 12)), axes=WALL,
               angle=panel.choice("Boards", "Horizontal", "Vertical") * 90, bump=_relief(panel, 0.2, 5))


def picture(panel, image):
    return Map(image, tint=panel.swatches(NO_TINT), size=panel.length("Size", 100, 20, 400), axes=WALL,
               specular=_sheen(panel, 0), angle=panel.dial("Angle"))


def tiles(colours, size, joint, polished):
    """A grid in space, so that the joints of floors and walls meet."""

    def design(panel):
        *tones, grout = panel.swatches(*zip(("Colour", "Second colour", "Joints"), colours))
        side = panel.length("Tile size", size, size / 4, size * 2)
        share = panel.length("Joint width", joint, 0, joint * 3) / side
        polish = panel.check_box("Polished", polished)
        highlight, reflection = grey(polish * 0.5), grey(polish * 0.1)
        face = clouds(*(Leaf(tone, highlight, 60, reflection) for tone in tones), grey(2 / size),
                      panel.curve("Colour blend", _step(0.5, 0.3)))
        return Checker((Leaf(grout), face), grey(side), grey(share), OFF_GRID, shape="S")

    return design


def chequer(panel):
    tones = panel.swatches(("Colour", (232, 229, 220)), ("Second colour", (48, 48, 52)))
    period, reflection = panel.length("Tile size", 30, 5, 100) * 2, _reflection(panel, 0.08, 0.4)
    return Checker(tuple(Leaf(tone, grey(0.4), 60, reflection) for tone in tones), grey(period), grey(0.5), OFF_GRID)


def marble(ground, veins):
    def design(panel):
        tones = panel.swatches(("Colour", ground), ("Veins", veins))
        spacing = panel.length("Vein spacing", 45, 10, 150)
        swirl = panel.slider("Swirl", 30, 0, 100, ("Straight", "Wild"))
        reflection = grey(panel.check_box("Polished", True) * 0.1)
        profile = panel.curve("Vein profile", lambda at: 0.9 * math.exp(-abs(at - 0.5) * 17)
                              + 0.35 * math.exp(-abs(at - 0.125) * 26) + 0.14 * math.sin(math.pi * at) ** 2)
        across = (0.6, 0.64, 0.48)
        beds = Checker(tuple(Leaf(tone, grey(0.5), 70, reflection) for tone in tones), (spacing, 0, 0),
                       axes=(across, (0.8, -0.48, -0.36), (0, 0.6, -0.8)), ramp=profile)
        return Turbulence((beds,), grey(0.022), swirl, across)

    return design


def mottled(colours, unit, contrast, sheen):
    """Two colours in patches; `unit` is the label and the size of those."""

    def design(panel):
        tones = panel.swatches(*zip(("Colour", "Second colour"), colours))
        label, size = unit
        frequency, highlight = _patches(panel, label, size, size / 4, size * 4), _sheen(panel, sheen)
        return clouds(*(Leaf(tone, highlight, 30) for tone in tones), frequency,
                      panel.curve("Colour blend", _step(0.5, 1 / contrast)))

    return design


def solid_wood(panel):
    tones = panel.swatches(("Colour", (200, 158, 108)), ("Grain", (160, 114, 70)))
    panel.scale()
    highlight = _sheen(panel, 0.12)
    panel.turn_button("Grain direction", "Next axis")
    profile = panel.curve("Ring profile", lambda at: at ** 2.5 if at < 0.9 else (1 - at) * 7.5)
    across = (0, 0.6, 0.8)
    rings = Checker(tuple(Leaf(tone, highlight, 20) for tone in tones), (0, 2.4, 0),
                    axes=((1, 0, 0), across, (0, -0.8, 0.6)), ramp=profile)
    return Turbulence((rings,), (0.008, 0.07, 0.07), 5, across)


def lawn(panel, image):
    """Two layers of the image, at odds in size and angle, hide its repetition."""
    tints = panel.swatches(("Tint", (116, 122, 116)), ("Dry patches", (146, 138, 124)))
    layers = Map(image, 150, FLOOR, tint=tints[0]), Map(image, 190, FLOOR, angle=37, tint=tints[1])
    return clouds(*layers, _patches(panel, "Patch size", 400, 50, 1000), panel.curve("Colour blend", _step(0.52, 0.25)))
