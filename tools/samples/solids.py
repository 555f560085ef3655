"""The shapes from which scenes are built. Each takes the scene and a material first."""

import math

import numpy as np


def box(scene, material, xs, ys, zs):
    """Between two values on each axis."""
    corners = [(x, y, z) for z in zs for y in ys for x in xs]
    for side in [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]:
        scene.polygon(material, [corners[index] for index in side])


def around(middle, width):
    return middle - width / 2, middle + width / 2


def sheet(scene, material, xs, y, zs):
    """Level, and facing up."""
    scene.polygon(material, [(xs[0], y, zs[0]), (xs[1], y, zs[0]), (xs[1], y, zs[1]), (xs[0], y, zs[1])])


def pane(scene, material, start, end, ys):
    """Upright, between two points (x, z) of the plan."""
    scene.polygon(material, [(x, y, z) for (x, z), y in [(start, ys[0]), (end, ys[0]), (end, ys[1]), (start, ys[1])]])


def glazing(scene, frame, glass, start, end, ys, bays, open_bay=None):
    """A wall of framed glass between two points of the plan."""
    (x, z), (dx, dz) = start, np.subtract(end, start)
    length = math.hypot(dx, dz)
    with scene.placed(x, 0, z, turn=-math.degrees(math.atan2(dz, dx))):
        posts = np.linspace(0, length, bays + 1)
        for post in posts:
            box(scene, frame, around(post, 6), ys, (-6, 6))
        for rail in (ys[0] + 3, ys[1] - 3):
            box(scene, frame, (0, length), around(rail, 6), (-5, 5))
        for bay in range(bays):
            if bay != open_bay:
                pane(scene, glass, (posts[bay], 0), (posts[bay + 1], 0), ys)


def surface(scene, material, rows, closed=False, decimals=2):
    """A smooth skin over rows of points; `closed` joins the end of each row to its start."""
    for row, following in zip(rows, rows[1:]):
        for index in range(len(row) - (not closed)):
            after = (index + 1) % len(row)
            for edge in [(row[after], following[after]), (following[after], following[index])]:
                scene.polygon(material, (row[index], *edge), smooth=True, decimals=decimals)


def _circle(sides):
    return [(math.cos(math.tau * side / sides), math.sin(math.tau * side / sides)) for side in range(sides)]


def lathe(scene, material, base, profile, sides=24):
    """Turns a profile of (radius, height) about the vertical through `base`."""
    x, y, z = base
    rows = [[(x + radius * cos, y + height, z + radius * sin) for cos, sin in _circle(sides)]
            for radius, height in profile]
    surface(scene, material, rows, closed=True)


def cylinder(scene, material, base, radius, height, sides=24):
    lathe(scene, material, base, [(0, 0), (radius, 0), (radius, height), (0, height)], sides)


def ball(scene, material, centre, radius, sides=24):
    angles = np.linspace(0, math.pi, sides // 2 + 1)
    lathe(scene, material, centre, [(radius * math.sin(angle), -radius * math.cos(angle)) for angle in angles], sides)


def tube(scene, material, path, radii, sides=8, decimals=2):
    """Along a path, with a radius that runs from the first of `radii` to the last."""
    path = np.array(path, float)
    ways = np.gradient(path, axis=0)
    rows, across = [], np.array([0.83, 0.07, 0.55])
    for point, way, radius in zip(path, ways, np.linspace(radii[0], radii[-1], len(path))):
        other = unit(np.cross(way, across))
        across = unit(np.cross(other, way))
        rows.append([point + radius * (cos * across + sin * other) for cos, sin in _circle(sides)])
    surface(scene, material, rows, closed=True, decimals=decimals)


def cushion(scene, material, xs, ys, zs, radius=4):
    """A box with rounded edges."""
    quarter = np.linspace(0, math.pi / 2, 3)
    corners = [(xs[1] - radius, zs[1] - radius), (xs[0] + radius, zs[1] - radius), (xs[0] + radius, zs[0] + radius),
               (xs[1] - radius, zs[0] + radius)]
    levels = [(ys[0] + radius - radius * math.cos(angle), radius * math.sin(angle)) for angle in quarter]
    levels += [(ys[0] + ys[1] - y, reach) for y, reach in reversed(levels)]
    rows = [[(x + reach * math.cos(angle), y, z + reach * math.sin(angle))
             for turn, (x, z) in enumerate(corners) for angle in quarter + turn * math.pi / 2] for y, reach in levels]
    surface(scene, material, rows, closed=True)
    for y in ys:
        scene.polygon(material, [(x, y, z) for x, z in corners])


def unit(vector):
    return vector / np.linalg.norm(vector)
