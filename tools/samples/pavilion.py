"""A house on a reflecting pool: a glass room and a brick core on a stone terrace, under a timber-clad upper floor."""

import math
from types import SimpleNamespace

import numpy as np

from library.catalogue import SHADERS
from library.tree import FLOOR

from . import furniture
from .planting import Garden
from .scene import Scene
from .solids import around, box, cushion, cylinder, pane, sheet, surface

# Levels.
WATER, COPING, TERRACE, SOFFIT, ROOF, TOP = 3, 9, 45, 345, 375, 675
# The plan: (west, east) or (south, north).
TERRACE_X, TERRACE_Z = (-1200, 1080), (-240, 840)
ROOF_X, ROOF_Z = (-960, 960), (-190, 780)
ROOM_X, ROOM_Z = (-540, 540), (90, 690)
POOL_X, POOL_Z = (-1560, 420), (-1860, -200)
STEPS_X = (540, 900)
UPPER_X, UPPER_Z = (60, 1260), (-110, 620)
SITE_RADIUS = 5200


def _materials(scene):
    def dress(name, shader, **settings):
        return scene.material(name, SHADERS[shader], **settings)

    return SimpleNamespace(
        brick=dress("Brick walls", "redbrick", origin=(-2000, 0, -2000)),
        cladding=dress("Cladding", "cladding", Boards="Vertical", origin=(-2000, 1000, -2000), Relief=0.1),
        white=dress("Roof and columns", "paint", Colour=(246, 244, 238)),
        soffit=dress("Soffit", "cladding", axes=FLOOR, Boards="Vertical", Tint=(140, 142, 146), Relief=0),
        glass=dress("Glazing", "glass", Reflection=0.16, Colour=(206, 218, 218)),
        frames=dress("Window frames", "coated", Colour=(44, 46, 50)),
        terrace=dress("Terrace", "travertine", origin=(-2400, TERRACE, -2400), Sheen=0),
        floor=dress("Floor", "floortile", Colour=(222, 214, 200), Second_colour=(204, 196, 182)),
        water=dress("Water", "water", Ripples=0, Reflection=0.58, Colour=(84, 104, 104), casts_shadows=False),
        lining=dress("Pool lining", "mosaic", Colour=(62, 112, 116), Second_colour=(40, 84, 96), Joints=(70, 104, 108),
                     Tile_size=10, Polished=False),
        concrete=dress("Plinth", "concrete", Tint=(84, 84, 86)),
        walls=dress("Inner walls", "paint"),
        marble=dress("Marble", "greenmarble"),
        wood=dress("Furniture", "wood"),
        cloth=dress("Upholstery", "fabric", Tint=(172, 172, 172)),
        accent=dress("Cushions", "fabric", Tint=(160, 88, 44)),
        rug=dress("Rug", "fabric", axes=FLOOR, Tint=(72, 84, 96), Thread_width=0.5),
        art=dress("Painting", "picture", Size=150, origin=(-135, 290, 0)),
        brass=dress("Brass", "brass"),
        lamps=dress("Lamps", "luminous", casts_shadows=False),
        lawn=dress("Lawn", "grass"),
        gravel=dress("Gravel", "gravel", Relief=0.1),
        bark=dress("Bark", "rust", Colour=(128, 114, 98), Second_colour=(78, 68, 58)),
        leaves=dress("Trees", "foliage", Colour=(164, 186, 84), Second_colour=(96, 136, 60), Patch_size=40),
        maple=dress("Maple", "foliage", Colour=(222, 142, 62), Second_colour=(176, 76, 44), Patch_size=40),
        shrubs=dress("Shrubs", "foliage", Colour=(106, 142, 70), Second_colour=(54, 92, 52)),
        woods=dress("Woods", "foliage", Colour=(122, 152, 96), Second_colour=(70, 108, 78), Patch_size=48),
        grasses=dress("Grasses", "foliage", Colour=(214, 200, 138), Second_colour=(140, 156, 84), Patch_size=30))


def _ground_level(x, z):
    """Flat around the house, and rising to hide the edge of the site."""
    rise = max(math.hypot(x, z) - 2900, 0) / (SITE_RADIUS - 2900)
    return rise ** 2 * (3 - 2 * rise) * (330 + 90 * math.sin(3 * math.atan2(z, x)))


def _ground(scene, m):
    flat = 2000
    for xs, zs in [((-flat, POOL_X[0]), (-flat, flat)), ((POOL_X[1], flat), (-flat, flat)),
                   (POOL_X, (-flat, POOL_Z[0])), (POOL_X, (POOL_Z[1], flat))]:
        sheet(scene, m.lawn, xs, 0, zs)
    ways = [np.array([math.cos(angle), math.sin(angle)]) for angle in np.arange(48) * math.tau / 48]
    rings = [[way * flat / abs(way).max() for way in ways],
             *([way * radius for way in ways] for radius in np.linspace(2900, SITE_RADIUS, 7))]
    surface(scene, m.lawn, [[(x, _ground_level(x, z), z) for x, z in ring] for ring in rings], closed=True, decimals=0)

    sheet(scene, m.gravel, (POOL_X[1], STEPS_X[1] + 120), 1, (-2700, TERRACE_Z[0] + 40))
    for z in range(-2620, -420, 100):
        box(scene, m.terrace, (STEPS_X[0] + 60, STEPS_X[1] - 60), (0, 5), (z, z + 80))


def _pool(scene, m):
    (west, east), (south, north) = POOL_X, POOL_Z
    sheet(scene, m.lining, POOL_X, -40, POOL_Z)
    for xs, zs in [((west - 45, west), POOL_Z), ((east, east + 45), POOL_Z), ((west - 45, east + 45), (south - 45, south)),
                   ((west - 45, east + 45), (north, north + 45))]:
        box(scene, m.lining, xs, (-40, WATER), zs)
        box(scene, m.terrace, xs, (WATER, COPING), zs)

    def swell(x, z):
        return 0.06 * math.sin(z / 21 + 1.9 * math.sin(x / 130)) + 0.05 * math.sin(z / 33 + x / 95)

    surface(scene, m.water, [[(x, WATER + swell(x, z), z) for x in np.linspace(west, east, 23)]
                             for z in np.linspace(south, north, 61)])
    box(scene, m.concrete, around(-930, 70), (-40, 22), around(-620, 70))
    with scene.placed(-930, 18, -620, turn=20):
        furniture.knot(scene, m.brass, 130)


def _terrace(scene, m):
    """It seems to float: the slab stands out from a dark plinth."""
    box(scene, m.terrace, TERRACE_X, (TERRACE - 18, TERRACE), TERRACE_Z)
    box(scene, m.concrete, (TERRACE_X[0] + 35, TERRACE_X[1] - 35), (0, TERRACE - 18), (TERRACE_Z[0] + 35, TERRACE_Z[1]))
    for step in (1, 2):
        front, top = TERRACE_Z[0] - 45 * step, TERRACE - 14 * step
        box(scene, m.terrace, STEPS_X, (top - 7, top), (front, front + 52))
        box(scene, m.concrete, (STEPS_X[0] + 15, STEPS_X[1] - 15), (0, top - 7), (front + 10, front + 90))
    for x in (-1080, -970):
        with scene.placed(x, TERRACE, -60, turn=-8):
            furniture.lounger(scene, m.wood, m.cloth)


def _glazing(scene, m, start, end, ys, bays, open_bay=None):
    """A wall of glass between two points of the plan."""
    (x, z), (dx, dz) = start, np.subtract(end, start)
    length = math.hypot(dx, dz)
    with scene.placed(x, 0, z, turn=-math.degrees(math.atan2(dz, dx))):
        posts = np.linspace(0, length, bays + 1)
        for post in posts:
            box(scene, m.frames, around(post, 6), ys, (-6, 6))
        for rail in (ys[0] + 3, ys[1] - 3):
            box(scene, m.frames, (0, length), around(rail, 6), (-5, 5))
        for bay in range(bays):
            if bay != open_bay:
                pane(scene, m.glass, (posts[bay], 0), (posts[bay + 1], 0), ys)


def _ground_floor(scene, m):
    (west, east), (south, north), storey = ROOM_X, ROOM_Z, (TERRACE, SOFFIT)
    sheet(scene, m.floor, ROOM_X, TERRACE + 1, ROOM_Z)
    _glazing(scene, m, (west, south), (east, south), storey, 6, open_bay=3)
    _glazing(scene, m, (west, south), (west, 300), storey, 1)
    _glazing(scene, m, (west, 560), (west, north), storey, 1)
    _glazing(scene, m, (west, north), (-180, north), storey, 2)
    box(scene, m.walls, (-180, east), storey, (north - 10, north + 20))

    # The core, the chimney, and a wall that runs out into the garden.
    box(scene, m.brick, (east, 900), storey, (0, north + 21))
    box(scene, m.frames, (650, 770), (TERRACE, 300), (-2, 0))
    box(scene, m.wood, (655, 765), (TERRACE, 295), (-4, 0))
    cylinder(scene, m.brass, (668, 110, -9), 1.6, 110, sides=8)
    box(scene, m.brick, (west - 90, west + 10), (TERRACE, 570), (300, 560))
    box(scene, m.frames, (west - 94, west + 14), (570, 576), (296, 564))
    box(scene, m.frames, (west + 10, west + 11), (TERRACE + 30, TERRACE + 90), (360, 500))
    box(scene, m.brick, (-1900, -720), (0, 262.5), (720, 754))
    box(scene, m.terrace, (-1903, -717), (262.5, 268), (717, 757))

    box(scene, m.white, ROOF_X, (SOFFIT, ROOF), ROOF_Z)
    box(scene, m.frames, (ROOF_X[0] - 2, ROOF_X[1] + 2), (ROOF, ROOF + 3), (ROOF_Z[0] - 2, ROOF_Z[1] + 2))
    sheet(scene, m.soffit, (ROOF_X[0] + 22, ROOF_X[1] - 22), SOFFIT - 1, (ROOF_Z[0] + 22, ROOF_Z[1] - 22))
    for x, z in [*((x, -110) for x in range(-840, 841, 420)), (-840, 280), (-840, 670)]:
        cylinder(scene, m.white, (x, TERRACE + 5, z), 12, SOFFIT - TERRACE - 5)
        cylinder(scene, m.frames, (x, TERRACE, z), 9, 5)


def _upper_floor(scene, m):
    """A timber box that overhangs the core, with a deep loggia behind a screen of fins."""
    (west, east), (south, north) = UPPER_X, UPPER_Z
    base, sill, head, glass_line = ROOF + 3, ROOF + 40, TOP - 36, south + 90
    opening = (west + 36, east - 300)
    box(scene, m.cladding, UPPER_X, (base, sill), UPPER_Z)
    box(scene, m.cladding, UPPER_X, (head, TOP), UPPER_Z)
    for xs, zs in [((opening[1], east), UPPER_Z), ((west, opening[1]), (north - 200, north)),
                   ((west, opening[0]), (south, 230))]:
        box(scene, m.cladding, xs, (sill, head), zs)
    box(scene, m.walls, (opening[0], opening[1]), (sill, head), (north - 210, north - 201))
    box(scene, m.frames, (west - 3, east + 3), (TOP, TOP + 5), (south - 3, north + 3))
    _glazing(scene, m, (opening[0], glass_line), (opening[1], glass_line), (sill, head), 5)
    _glazing(scene, m, (west + 14, 230), (west + 14, north - 200), (sill, head), 1)
    for x in np.arange(opening[1] - 18, opening[1] - 330, -22):
        box(scene, m.cladding, around(x, 6), (sill, head), (south, south + 16))
    box(scene, m.frames, opening, around(sill + 75, 3), (south + 18, south + 22))
    for x in np.linspace(*opening, 6):
        box(scene, m.frames, around(x, 2), (sill, sill + 75), (south + 19, south + 21))


def _furnish(scene, m):
    level = TERRACE + 1
    box(scene, m.rug, (-470, -110), (level, level + 1.5), (220, 560))
    box(scene, m.marble, (-20, 0), (level, SOFFIT), (400, 680))
    box(scene, m.wood, (60, 500), (level + 20, level + 80), (635, 680))
    box(scene, m.art, (165, 315), (140, 290), (676, 680))
    for x, z, turn, seats, cloth in [(-290, 540, 0, 3, m.cloth), (-130, 330, 80, 1, m.accent), (-440, 220, 215, 1, m.accent)]:
        with scene.placed(x, level, z, turn):
            furniture.sofa(scene, cloth, m.frames, seats, m.accent if seats > 1 else None)
    with scene.placed(-290, level, 380):
        furniture.round_table(scene, m.marble, m.brass, 48, 36)
    with scene.placed(-470, level, 620):
        furniture.floor_lamp(scene, m.frames, m.lamps)
    with scene.placed(280, level, 370):
        furniture.table(scene, m.wood, m.wood, 240, 95, 74)
        for x in (-75, 0, 75):
            for z, turn in [(58, 0), (-58, 180)]:
                with scene.placed(x, 0, z, turn):
                    furniture.chair(scene, m.wood, m.cloth)
            with scene.placed(x, SOFFIT - level, 0):
                furniture.pendant(scene, m.brass, m.lamps, 95, 14)
    with scene.placed(440, level + 80, 655):
        furniture.vase(scene, m.marble, 48)
    with scene.placed(-740, TERRACE, 130):
        furniture.round_table(scene, m.white, m.white, 45, 72)
        for turn in (70, 250):
            with scene.placed(0, 0, 0, turn), scene.placed(0, 0, 62):
                furniture.chair(scene, m.wood, m.cloth)


def _plant(scene, m):
    garden = Garden(scene, 7)
    garden.tree(m.bark, m.leaves, (-900, 0, 1350), 1250, 520, 34, 4200)
    garden.tree(m.bark, m.leaves, (1950, 0, 250), 1050, 430, 30, 3400)
    garden.tree(m.bark, m.maple, (-1480, 0, 330), 540, 240, 17, 3000, stems=3)
    for bearing in range(-84, 190, 12):
        radius, angle = garden.random.uniform(3300, 4500), math.radians(bearing + garden.random.uniform(-3, 3))
        x, z = radius * math.sin(angle), radius * math.cos(angle)
        garden.distant_tree(m.bark, m.woods, (x, _ground_level(x, z) - 60, z), garden.random.uniform(750, 1150), 520)
    for x, z, radius in [(1130, -380, 62), (1250, -260, 84), (1130, -540, 44), (1400, -60, 100), (-1330, -60, 50),
                         (-1760, 560, 90), (-1300, 620, 70)]:
        garden.mass(m.shrubs, (x, radius * 0.6, z), (radius, radius * 0.85, radius), 12, radius * 5)
    for z in range(-1500, -640, 62):
        garden.tuft(m.grasses, (1075 + garden.random.uniform(0, 70), 0, z), garden.random.uniform(70, 105), 50)
    for x in range(-1800, -1380, 55):
        garden.tuft(m.grasses, (x, 0, garden.random.uniform(-110, 10)), garden.random.uniform(70, 105), 50)


def _light(scene):
    """Weak lights from all round the sky, each with its shadow, darken corners as daylight does."""
    scene.sun("Sun", 142, 33, (176, 158, 126), shadow=1)
    for name, bearing, height in [("south", 195, 24), ("west", 262, 36), ("north", 10, 40), ("overhead", 215, 68)]:
        scene.sun(f"Sky, {name}", bearing, height, (27, 32, 40), shadow=1)
    scene.sun("Light off the terrace", 200, -55, (74, 66, 54))
    scene.lamp("Living room", (-280, 250, 380), (96, 78, 52), 520)
    scene.lamp("Dining room", (280, 215, 370), (104, 84, 56), 520)
    scene.options += ["-ambiant 66 70 80", "-bgtop 78 134 206", "-bgbot 232 238 240", "-bgup 0 1 0", "-bgpow 3",
                      "-bglevel 0"]


def build():
    scene = Scene("pavilion")
    materials = _materials(scene)
    for part in (_ground, _pool, _terrace, _ground_floor, _upper_floor, _furnish, _plant):
        part(scene, materials)
    _light(scene)
    # Level cameras keep the verticals upright.
    scene.viewpoint("Across the pool", (-1480, 150, -2050), (-20, 150, 0), 60)
    scene.viewpoint("Approach", (1500, 170, -1900), (280, 170, 0), 62)
    scene.viewpoint("On the terrace", (-900, 195, -200), (0, 195, 260), 66)
    return scene
