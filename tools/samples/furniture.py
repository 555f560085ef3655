"""Furniture, standing on the origin and facing south; `Scene.placed` puts it in a room."""

import math

from .solids import around, ball, box, cushion, cylinder, lathe, tube


def _legs(scene, material, xs, zs, height, splay=0, radius=1.5):
    for x in xs:
        for z in zs:
            foot = (x + math.copysign(splay, x), 0, z + math.copysign(splay, z))
            tube(scene, material, [foot, (x, height, z)], (radius * 0.75, radius))


def sofa(scene, cloth, frame, seats, accent=None):
    seat = 74
    half = seats * seat / 2
    _legs(scene, frame, (-half - 6, half + 6), (-36, 38), 16)
    cushion(scene, cloth, (-half - 14, half + 14), (15, 28), (-44, 46), 3)
    cushion(scene, cloth, (-half - 14, half + 14), (24, 66), (32, 46))
    for side in (-half - 7, half + 7):
        cushion(scene, cloth, around(side, 14), (24, 56), (-44, 40))
    for index in range(seats):
        middle = -half + seat * (index + 0.5)
        cushion(scene, cloth, around(middle, seat - 1), (28, 43), (-46, 30), 5)
        with scene.placed(middle, 42, 18, lean=12):
            cushion(scene, cloth, around(0, seat - 2), (0, 38), (-8, 8), 7)
    if accent is not None:
        for side in (-1, 1):
            with scene.placed(side * (half - 26), 43, -2, turn=side * 24, lean=20):
                cushion(scene, accent, (-19, 19), (0, 36), (-6, 6), 5.9)


def chair(scene, wood, cloth):
    _legs(scene, wood, (-18, 18), (-17, 17), 43, splay=3, radius=1.8)
    cushion(scene, cloth, (-22, 22), (42, 47), (-22, 21), 2.4)
    with scene.placed(0, 44, 18, lean=10):
        for x in (-18, 18):
            tube(scene, wood, [(x, 0, 0), (x, 34, 0)], (1.7, 1.3))
        cushion(scene, wood, (-22, 22), (22, 37), (-3.4, -1), 1.1)


def table(scene, top, legs, length, width, height):
    cushion(scene, top, around(0, length), (height - 3.5, height), around(0, width), 1)
    _legs(scene, legs, around(0, length - 24), around(0, width - 20), height - 3, splay=4, radius=2.6)


def round_table(scene, top, foot, radius, height):
    cylinder(scene, top, (0, height - 3, 0), radius, 3, sides=40)
    lathe(scene, foot, (0, 0, 0), [(radius * 0.55, 0), (radius * 0.5, 1.5), (5, 4), (2.5, height / 2), (6, height - 3)])


def lounger(scene, wood, cloth):
    for x in (-32, 32):
        box(scene, wood, around(x, 4), (18, 25), (-100, 100))
        for z in (-80, 80):
            box(scene, wood, around(x, 4), (0, 18), around(z, 6))
    cushion(scene, cloth, (-32, 32), (25, 33), (-100, 30), 3)
    with scene.placed(0, 27, 28, lean=55):
        cushion(scene, cloth, (-32, 32), (0, 76), (-6, 2), 3)


def floor_lamp(scene, metal, shade):
    cylinder(scene, metal, (0, 0, 0), 15, 2)
    cylinder(scene, metal, (0, 0, 0), 1, 135, sides=8)
    lathe(scene, shade, (0, 130, 0), [(22, 0), (17, 30)])


def pendant(scene, metal, globe, drop, radius):
    """Hangs from the origin."""
    tube(scene, metal, [(0, 0, 0), (0, -drop, 0)], (0.4, 0.4), sides=4)
    cylinder(scene, metal, (0, -drop - 1, 0), 3, 5, sides=12)
    ball(scene, globe, (0, -drop - radius, 0), radius, sides=20)


def vase(scene, material, height):
    profile = [(0, 0), (0.14, 0), (0.24, 0.15), (0.29, 0.35), (0.26, 0.55), (0.15, 0.74), (0.08, 0.85), (0.09, 1)]
    lathe(scene, material, (0, 0, 0), [(radius * height, level * height) for radius, level in profile])


def knot(scene, material, size):
    """A sculpture: one rod in a trefoil, whose lowest point rests on the origin."""
    steps = 96
    angles = (math.tau * step / steps for step in range(-1, steps + 2))
    path = [((math.sin(t) + 2 * math.sin(2 * t)) * size / 6, (math.cos(t) - 2 * math.cos(2 * t) + 3.3) * size / 6,
             -math.sin(3 * t) * size / 6) for t in angles]
    tube(scene, material, path, (size / 15, size / 15), sides=12)
