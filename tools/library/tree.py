"""Property trees. Any number in one may be a node of the graph, which then drives it from the panel.

Lengths are in centimetres, and colours are three channels from 0 to 1.
"""

from dataclasses import dataclass

from .graph import Kind, numbers, value_of

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)
BLACK = (0, 0, 0)
RAMP_LENGTH = 25
# An image's projection axis, its horizontal, and the direction in which its rows follow each other.
FLOOR = (Y, X, (0, 0, -1))
WALL = ((0, 0, -1), X, (0, -1, 0))


def rgb(*levels):
    return tuple(level / 255 for level in levels)


def grey(level):
    return (level,) * 3


def shaded(colour, factor):
    return tuple(channel * factor for channel in colour)


def _levels(*colours):
    return "  ".join(numbers(*(int(value_of(channel) * 255 + 1e-9) for channel in colour)) for colour in colours)


def _vectors(*vectors):
    return "  ".join(numbers(*vector) for vector in vectors)


class Primitive:
    """Each kind has its `children`, the `line` that describes it in a file, and the terms in its input `slots`."""

    def text(self, depth=0):
        return "  " * depth + self.line() + "\n" + "".join(child.text(depth + 1) for child in self.children)

    def walk(self):
        """In the order in which a graph is bound to its tree: a checker's second child before its first."""
        yield self
        for child in reversed(self.children):
            yield from child.walk()


@dataclass
class Leaf(Primitive):
    diffuse: tuple
    specular: tuple = BLACK
    shininess: float = 12
    reflection: tuple = BLACK
    transparency: tuple = BLACK
    refraction: float = 1
    glow: tuple = BLACK
    glow_exponent: float = 0

    kind, children = Kind.LEAF, ()

    def line(self):
        return (f"e  {_levels(self.diffuse, self.specular, self.reflection, self.transparency)}  "
                f"{numbers(self.shininess, self.refraction)}  {_levels(self.glow)}  {numbers(self.glow_exponent)}")

    def slots(self):
        return [*self.diffuse, *self.specular, *self.reflection, *self.transparency, *self.glow, self.shininess,
                self.refraction, self.glow_exponent, None]


@dataclass
class Turbulence(Primitive):
    """Moves a point along `weight` by about twice the amplitude, give or take a quarter of that."""

    children: tuple
    frequency: tuple
    amplitude: float
    weight: tuple

    kind = Kind.TURBULENCE

    def line(self):
        return f"t  0 0 0  {_vectors(self.frequency, self.weight)}  {numbers(self.amplitude)}"

    def slots(self):
        return [self.amplitude, *self.frequency, None, None, None, *self.weight, None]


@dataclass
class Checker(Primitive):
    """With a `ramp`, a curve of the panel, it blends its children. `shape` is "S" for blocks, "y" for cylinders."""

    children: tuple
    size: tuple
    threshold: tuple = (1, 1, 1)
    origin: tuple = (0, 0, 0)
    axes: tuple = (X, Y, Z)
    ramp: object = None
    shape: str = ""

    kind = Kind.CHECKER

    def line(self):
        blend = f" Smoothed {numbers(*self.ramp.points * 3)}" if self.ramp else ""
        return f"c  {_vectors(self.origin, *self.axes, self.size, self.threshold)} {blend} {self.shape}".rstrip()

    def slots(self):
        return [*[None] * 9, *self.size, *self.threshold, *self.origin, *[self.ramp] * 3, None]


@dataclass
class Map(Primitive):
    """A square image that repeats. Its child shows where the image has the `key` colour, or all over if `bump_only`."""

    image: str
    size: float
    axes: tuple
    children: tuple = (Leaf(grey(0.5)),)
    origin: tuple = (0, 0, 0)
    angle: float = 0
    bump: float = 0
    tint: tuple = rgb(127, 127, 127)
    specular: tuple = BLACK
    shininess: float = 12
    reflection: tuple = BLACK
    key: tuple = None
    bump_only: bool = False

    kind = Kind.MAP
    BUMP_PER_UNIT = 0.2

    def line(self):
        placement = numbers(self.angle, self.size, self.size, value_of(self.bump) * self.BUMP_PER_UNIT)
        key = f"C {numbers(*self.key)} Y 0 0 0 N N" if self.key else "N"
        return (f'm  "{self.image}" K  {_vectors(self.origin, *self.axes)}  {placement}  0 0  X 0 Y 0  {key}  N N P N '
                f'{"I " * self.bump_only} {_levels(self.tint, self.specular, self.reflection, BLACK)}  '
                f"{numbers(self.shininess)}")

    def slots(self):
        return [*[None] * 12, self.angle, self.size, self.size, self.bump, *[None] * 11, *self.tint, *self.specular,
                *self.reflection, None, None, None, self.shininess, None, None, None]


def clouds(first, second, frequency, ramp):
    """Blends two trees by noise alone: the ramp is so long that only the displacement moves a point along it."""
    length = 1_000_000
    blend = Checker((first, second), (0, length, 0), origin=(0, length / 10, 0), ramp=ramp)
    return Turbulence((blend,), frequency, length * 0.31, Y)
