"""A small gallery at dusk, lit by spots on two tracks: a brick wall, a white wall, and a window on a court."""

from types import SimpleNamespace

import numpy as np

from library.catalogue import SHADERS
from library.tree import FLOOR

from . import furniture
from .planting import Garden
from .scene import Scene
from .solids import around, box, cushion, cylinder, glazing, sheet, tube

WEST, EAST, SOUTH, NORTH, CEILING = -380, 380, -200, 1200, 380
BEAM_DEPTH, TRACK_X, TRACK_Y = 34, 215, 340
COURT = 1750
WARM = np.array([1, 0.88, 0.7])
FACING_EAST = ((1, 0, 0), (0, 0, 1), (0, -1, 0))


def _materials(scene):
    def dress(name, shader, **settings):
        return scene.material(name, SHADERS[shader], **settings)

    return SimpleNamespace(
        floor=dress("Floor", "parquet", Reflection=0.07, Sheen=0.05),
        brick=dress("Brick wall", "redbrick", axes=FACING_EAST, origin=(WEST, 0, -1000), Relief=0.2),
        white=dress("White walls", "paint", Sheen=0),
        screen=dress("Screen", "paintchart", Colour=(54, 96, 108), Sheen=0),
        concrete=dress("Ceiling", "concrete", axes=FLOOR, Relief=0),
        black=dress("Frames and tracks", "coated", Colour=(36, 36, 38)),
        fittings=dress("Spot housings", "coated", Colour=(36, 36, 38), casts_shadows=False),
        lenses=dress("Spot lenses", "luminous", Colour=(255, 244, 220), Rim=0, casts_shadows=False),
        glass=dress("Window", "glass"),
        oak=dress("Oak", "wood"),
        leather=dress("Bench", "paint", Colour=(112, 66, 40), Sheen=0.2),
        marble=dress("Marble", "marble", Vein_spacing=30),
        green=dress("Green marble", "greenmarble"),
        brass=dress("Brass", "brass"),
        poster=dress("Large painting", "picture", Size=170, origin=(-215, 265, 0)),
        inks=[dress(name, "rust", Colour=colour, Second_colour=[level * 9 // 10 for level in colour], Patch_size=30)
              for name, colour in [("Ochre canvas", (226, 170, 70)), ("Red canvas", (190, 72, 48)),
                                   ("Blue canvas", (48, 80, 124)), ("Raw canvas", (236, 228, 210))]],
        gravel=dress("Court", "gravel", Relief=0),
        stone=dress("Court wall", "stonewall", origin=(-1000, 0, COURT)),
        bark=dress("Bark", "rust", Colour=(150, 134, 116), Second_colour=(96, 84, 72)),
        leaves=dress("Leaves", "foliage", Colour=(186, 200, 96), Second_colour=(104, 144, 64)))


def _spot(scene, m, name, x, z, target, strength, cone):
    """A fitting on the track above it, and its light."""
    pivot = np.array([x, TRACK_Y - 14, z])
    way = (target - pivot) / np.linalg.norm(target - pivot)
    tube(scene, m.fittings, [(x, TRACK_Y, z), pivot], (0.8, 0.8), sides=6)
    tube(scene, m.fittings, [pivot - way * 7, pivot + way * 9], (4.5, 4.5), sides=16)
    tube(scene, m.fittings, [pivot - way * 7.5, pivot - way * 7], (0, 4.5), sides=16)
    tube(scene, m.lenses, [pivot + way * 8, pivot + way * 8.5], (4.2, 0), sides=16)
    scene.spot(name, (pivot + way * 10).round(), target, (WARM * strength).round(), cone, reach=1100)


def _room(scene, m):
    sheet(scene, m.floor, (WEST, EAST + 30), 0, (SOUTH, NORTH))
    box(scene, m.brick, (WEST - 30, WEST), (0, CEILING), (SOUTH, NORTH + 20))
    box(scene, m.white, (EAST, EAST + 30), (6, CEILING), (SOUTH, NORTH + 20))
    box(scene, m.black, (EAST + 2, EAST + 30), (0, 6), (SOUTH, NORTH + 20))
    box(scene, m.white, (WEST, EAST), (0, CEILING), (SOUTH - 30, SOUTH))
    box(scene, m.concrete, (WEST - 30, EAST + 30), (CEILING, CEILING + 20), (SOUTH - 30, NORTH + 20))
    for z in range(SOUTH + 70, NORTH + 1, 70):
        box(scene, m.oak, (WEST, EAST), (CEILING - BEAM_DEPTH, CEILING), around(z, 10))
    for x in (-TRACK_X, TRACK_X):
        box(scene, m.black, around(x, 3.5), (TRACK_Y, CEILING - BEAM_DEPTH), (SOUTH + 60, NORTH - 60))
    glazing(scene, m.black, m.glass, (WEST, NORTH), (EAST, NORTH), (0, CEILING - BEAM_DEPTH), 5)
    box(scene, m.screen, (WEST, 30), (0, CEILING - BEAM_DEPTH), (900, 920))


def _court(scene, m):
    sheet(scene, m.gravel, (-900, 1100), -2, (NORTH, COURT))
    box(scene, m.stone, (-900, 1100), (-2, 230), (COURT, COURT + 40))
    garden = Garden(scene, 3)
    garden.tree(m.bark, m.leaves, (250, -2, 1500), 400, 170, 11, 2600, stems=3)
    scene.spot("Court tree", (200, 5, 1290), (260, 260, 1540), (230, 206, 150), 48, reach=900)


def _canvas(scene, m, size, fields):
    """Hangs on the origin, facing south. Each field is an ink and the shares of the width and height that it covers."""
    width, height = size
    box(scene, m.oak, around(0, width + 5), around(0, height + 5), (-4, 0))
    for layer, (ink, across, up) in enumerate([(3, (0, 1), (0, 1)), *fields]):
        box(scene, m.inks[ink], [(share - 0.5) * width for share in across], [(share - 0.5) * height for share in up],
            (-4.2 - 0.1 * layer, -4))


def _exhibition(scene, m):
    on_white = [(330, (130, 160), [(1, (0.08, 0.92), (0.42, 0.93)), (0, (0.08, 0.92), (0.07, 0.38))]),
                (620, (130, 160), [(2, (0.08, 0.92), (0.07, 0.7)), (0, (0.08, 0.92), (0.74, 0.93))]),
                (910, (130, 160), [(0, (0.08, 0.6), (0.07, 0.93)), (1, (0.65, 0.92), (0.07, 0.93))])]
    on_brick = [(380, (90, 110), [(2, (0.2, 0.62), (0.2, 0.8)), (1, (0.5, 0.8), (0.32, 0.55))]),
                (660, (90, 110), [(0, (0.2, 0.8), (0.45, 0.8)), (2, (0.36, 0.64), (0.2, 0.6))])]
    for wall, side, works in [("White wall", 1, on_white), ("Brick wall", -1, on_brick)]:
        for number, (z, size, fields) in enumerate(works, 1):
            with scene.placed(side * EAST, 165, z, turn=side * 90):
                _canvas(scene, m, size, fields)
            _spot(scene, m, f"{wall} {number}", side * TRACK_X, z, (side * EAST, 172, z), 205, 33)

    box(scene, m.black, around(-130, 175), around(180, 175), (896, 900))
    box(scene, m.poster, around(-130, 170), around(180, 170), (895, 896))
    _spot(scene, m, "Large painting", -TRACK_X, 640, (-130, 170, 900), 220, 29)

    box(scene, m.marble, around(170, 56), (0, 92), around(760, 56))
    with scene.placed(170, 91, 760, turn=12):
        furniture.knot(scene, m.brass, 84)
    _spot(scene, m, "Sculpture", TRACK_X, 540, (170, 95, 760), 215, 19)

    cylinder(scene, m.white, (-265, 0, 520), 22, 80)
    with scene.placed(-265, 80, 520):
        furniture.vase(scene, m.green, 52)
    _spot(scene, m, "Vase", -TRACK_X, 310, (-265, 95, 520), 190, 13)

    with scene.placed(-120, 175, SOUTH, turn=180):
        _canvas(scene, m, (300, 170), [(2, (0.05, 0.5), (0.09, 0.91)), (1, (0.53, 0.68), (0.09, 0.91)),
                                       (0, (0.71, 0.95), (0.09, 0.91))])
    _spot(scene, m, "End wall", -TRACK_X, 70, (-120, 170, SOUTH), 200, 38)

    with scene.placed(20, 0, 440, turn=90):
        furniture.table(scene, m.oak, m.black, 200, 56, 36)
        for x in (-66, 0, 66):
            cushion(scene, m.leather, around(x, 65), (36, 44), (-27, 27), 3)
    _spot(scene, m, "Bench", -TRACK_X, 220, (20, 0, 440), 170, 27)


def build():
    scene = Scene("gallery")
    materials = _materials(scene)
    for part in (_room, _exhibition, _court):
        part(scene, materials)
    scene.lamp("Light off the floor", (0, 70, 480), (84, 74, 62), 1000)
    scene.lamp("Light off the wall", (260, 200, 100), (52, 50, 46), 1300)
    scene.sun("Dusk", 12, 24, (14, 22, 42), shadow=1)
    scene.options += ["-ambiant 58 58 64", "-bgtop 20 36 88", "-bgbot 120 140 190", "-bgup 0 1 0", "-bgpow 4"]
    scene.viewpoint("Entrance", (-150, 150, -60), (70, 150, 900), 68)
    scene.viewpoint("Sculpture", (-60, 145, 430), (290, 145, 900), 56)
    scene.viewpoint("Looking back", (130, 155, 700), (-260, 155, 150), 70)
    return scene
