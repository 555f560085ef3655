"""A house on a reflecting pool: a glass room and a brick core on a stone terrace, under a timber-clad upper floor."""

import math
from types import SimpleNamespace

import numpy as np

from library.catalogue import SHADERS
from library.tree import FLOOR

from . import furniture
from .planting import Garden
from .scene import Scene
from .solids import around, box, cylinder, glazing, sheet, surface

# Levels.
WATER, COPING, TERRACE, SOFFIT, ROOF, TOP = 3, 9, 45, 345, 375, 675
# The plan: (west, east) or (south, north).
TERRACE_X, TERRACE_Z = (-1200, 1080), (-240, 840)
ROOF_X, ROOF_Z = (-960, 960), (-190, 780)
ROOM_X, ROOM_Z = (-540, 540), (90, 690)
POOL_X, POOL_Z = (-1560, 420), (-1990, -200)
STEPS_X = (540, 900)
UPPER_X, UPPER_Z = (60, 1260), (-110, 620)
SITE_RADIUS = 5200


def _materials(scene):
    def dress(name, shader, **settings):
        return scene.material(name, SHADERS[shader], **settings)

    return SimpleNamespace(
        brick=dress("Brick walls", "redbrick", origin=(-2000, 0, -2000), Tint=(136, 146, 150), Relief=0,
                    Mortar=(172, 146, 126)),
        cladding=dress("Cladding", "cladding", Boards="Vertical", origin=(-2000, 1000, -2000), Relief=0,
                       Board_width=16, Tint=(136, 144, 156)),
        white=dress("Roof and columns", "paint", Colour=(246, 244, 238)),
        soffit=dress("Soffit", "parquet", Angle=90, Tint=(142, 136, 130), Sheen=0, Reflection=0),
        glass=dress("Glazing", "glass", Reflection=0.14, Colour=(218, 226, 226)),
        frames=dress("Window frames", "coated", Colour=(44, 46, 50)),
        terrace=dress("Terrace", "travertine", origin=(-2400, TERRACE, -2400), Sheen=0),
        floor=dress("Floor", "floortile", Colour=(222, 214, 200), Second_colour=(204, 196, 182)),
        water=dress("Water", "water", Ripples=0, Reflection=0.6, Colour=(70, 66, 60), casts_shadows=False),
        lining=dress("Pool lining", "mosaic", Colour=(50, 88, 90), Second_colour=(30, 60, 70), Joints=(70, 96, 98),
                     Tile_size=10, Polished=False),
        concrete=dress("Plinth", "concrete", Tint=(84, 84, 86)),
        walls=dress("Inner walls", "paint"),
        marble=dress("Marble", "marble", Vein_spacing=70),
        wood=dress("Furniture", "wood"),
        cloth=dress("Upholstery", "fabric", Tint=(172, 172, 172)),
        accent=dress("Cushions", "fabric", Tint=(160, 88, 44)),
        rug=dress("Rug", "fabric", axes=FLOOR, Tint=(72, 84, 96), Thread_width=0.5),
        art=dress("Painting", "picture", Size=150, origin=(-135, 290, 0)),
        brass=dress("Brass", "brass"),
        fittings=dress("Lamp fittings", "brass", casts_shadows=False),
        lamps=dress("Lamps", "luminous", casts_shadows=False),
        lawn=dress("Lawn", "grass"),
        gravel=dress("Gravel", "gravel", Relief=0, Tint=(140, 136, 128), Pebble_size=3),
        bark=dress("Bark", "rust", Colour=(128, 114, 98), Second_colour=(78, 68, 58)),
        leaves=dress("Trees", "foliage", Colour=(164, 186, 84), Second_colour=(96, 136, 60), Patch_size=40),
        maple=dress("Maple", "foliage", Colour=(222, 142, 62), Second_colour=(176, 76, 44), Patch_size=40),
        shrubs=dress("Shrubs", "foliage", Colour=(126, 158, 80), Second_colour=(76, 114, 62)),
        lilies=dress("Lilies", "foliage", Colour=(124, 156, 82), Second_colour=(88, 128, 70), casts_shadows=False),
        woods=dress("Woods", "foliage", Colour=(146, 170, 110), Second_colour=(84, 120, 92), Patch_size=30),
        grasses=dress("Grasses", "foliage", Colour=(214, 200, 138), Second_colour=(140, 156, 84), Patch_size=30))


def _ground_level(x, z):
    """Flat around the house, and rising to hide the edge of the site."""
    rise = max(math.hypot(x, z) - 2900, 0) / (SITE_RADIUS - 2900)
    return rise ** 2 * (3 - 2 * rise) * (230 + 50 * math.sin(3 * math.atan2(z, x)))


def _ground(scene, m):
    flat = 2000
    for xs, zs in [((-flat, POOL_X[0]), (-flat, flat)), ((POOL_X[1], flat), (-flat, flat)),
                   (POOL_X, (-flat, POOL_Z[0])), (POOL_X, (POOL_Z[1], flat))]:
        sheet(scene, m.lawn, xs, 0, zs)
    ways = [np.array([math.cos(angle), math.sin(angle)]) for angle in np.arange(48) * math.tau / 48]
    rings = [[way * flat / abs(way).max() for way in ways],
             *([way * radius for way in ways] for radius in np.linspace(2900, SITE_RADIUS, 7))]
    surface(scene, m.lawn, [[(x, _ground_level(x, z), z) for x, z in ring] for ring in rings], closed=True, decimals=0)

    sheet(scene, m.gravel, (POOL_X[1], STEPS_X[1] + 20), 1, (-2700, TERRACE_Z[0] + 40))
    for z in range(-2620, -420, 100):
        box(scene, m.terrace, (STEPS_X[0] + 60, STEPS_X[1] - 60), (0, 5), (z, z + 80))


def _pool(scene, m):
    (west, east), (south, north) = POOL_X, POOL_Z
    sheet(scene, m.lining, POOL_X, -40, POOL_Z)
    for xs, zs in [((west - 45, west), POOL_Z), ((east, east + 45), POOL_Z),
                   ((west - 45, east + 45), (south - 45, south)), ((west - 45, east + 45), (north, north + 45))]:
        box(scene, m.lining, xs, (-40, WATER), zs)
        box(scene, m.terrace, xs, (WATER, COPING), zs)

    def swell(x, z):
        return 0.06 * math.sin(z / 21 + 1.9 * math.sin(x / 130)) + 0.05 * math.sin(z / 33 + x / 95)

    surface(scene, m.water, [[(x, WATER + swell(x, z), z) for x in np.linspace(west, east, 23)]
                             for z in np.linspace(south, north, 61)])
    box(scene, m.concrete, around(-1215, 60), (-40, 16), around(-720, 60))
    with scene.placed(-1215, 14, -720, turn=20):
        furniture.knot(scene, m.brass, 105)


def _terrace(scene, m):
    """It seems to float: the slab stands out from a dark plinth."""
    box(scene, m.terrace, TERRACE_X, (TERRACE - 18, TERRACE), TERRACE_Z)
    box(scene, m.concrete, (TERRACE_X[0] + 35, TERRACE_X[1] - 35), (0, TERRACE - 18), (TERRACE_Z[0] + 35, TERRACE_Z[1]))
    for step in (1, 2):
        front, top = TERRACE_Z[0] - 45 * step, TERRACE - 14 * step
        box(scene, m.terrace, STEPS_X, (top - 7, top), (front, front + 52))
        box(scene, m.concrete, (STEPS_X[0] + 15, STEPS_X[1] - 15), (0, top - 7), (front + 10, front + 90))
    for x in (-1030, -925):
        with scene.placed(x, TERRACE, -60, turn=-8):
            furniture.lounger(scene, m.wood, m.cloth)


def _ground_floor(scene, m):
    (west, east), (south, north), storey = ROOM_X, ROOM_Z, (TERRACE, SOFFIT)
    sheet(scene, m.floor, ROOM_X, TERRACE + 1, ROOM_Z)
    glazing(scene, m.frames, m.glass, (west, south), (east, south), storey, 6, open_bay=3)
    glazing(scene, m.frames, m.glass, (west, south), (west, 300), storey, 1)
    glazing(scene, m.frames, m.glass, (west, 560), (west, north), storey, 1)
    glazing(scene, m.frames, m.glass, (west, north), (-180, north), storey, 2)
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
    glazing(scene, m.frames, m.glass, (opening[0], glass_line), (opening[1], glass_line), (sill, head), 5)
    glazing(scene, m.frames, m.glass, (west + 14, 230), (west + 14, north - 200), (sill, head), 1)
    for x in np.arange(opening[1] - 18, opening[1] - 330, -22):
        box(scene, m.cladding, around(x, 6), (sill, head), (south, south + 16))
    box(scene, m.frames, opening, around(sill + 75, 3), (south + 18, south + 22))
    for x in np.linspace(*opening, 6):
        box(scene, m.frames, around(x, 2), (sill, sill + 75), (south + 19, south + 21))


def _furnish(scene, m):
    level = TERRACE + 1
    box(scene, m.rug, (-470, -110), (level, level + 1.5), (220, 560))
    box(scene, m.marble, (0, 20), (level, SOFFIT), (480, 680))
    box(scene, m.wood, (60, 500), (level + 20, level + 80), (635, 680))
    box(scene, m.art, (165, 315), (140, 290), (676, 680))
    seating = [(-290, 540, 0, 3, m.cloth), (-130, 330, 80, 1, m.accent), (-440, 220, 215, 1, m.accent)]
    for x, z, turn, seats, cloth in seating:
        with scene.placed(x, level, z, turn):
            furniture.sofa(scene, cloth, m.frames, seats, m.accent if seats > 1 else None)
    with scene.placed(-290, level, 380):
        furniture.round_table(scene, m.marble, m.brass, 48, 36)
    with scene.placed(-90, level, 620):
        furniture.floor_lamp(scene, m.frames, m.lamps)
    with scene.placed(280, level, 370):
        furniture.table(scene, m.wood, m.wood, 240, 95, 74)
        for x in (-75, 0, 75):
            for z, turn in [(58, 0), (-58, 180)]:
                with scene.placed(x, 0, z, turn):
                    furniture.chair(scene, m.wood, m.cloth)
            with scene.placed(x, SOFFIT - level, 0):
                furniture.pendant(scene, m.fittings, m.lamps, 95, 14)
    with scene.placed(440, level + 80, 655):
        furniture.vase(scene, m.marble, 48)
    with scene.placed(-740, TERRACE, 130):
        furniture.round_table(scene, m.white, m.white, 45, 72)
        for turn in (70, 250):
            with scene.placed(0, 0, 0, turn), scene.placed(0, 0, 62):
                furniture.chair(scene, m.wood, m.cloth)


def _plant(scene, m):
    garden = Garden(scene, 7)
    garden.tree(m.bark, m.leaves, (-700, 0, 1500), 1200, 500, 29, 5200)
    garden.tree(m.bark, m.leaves, (1950, 0, 250), 1050, 430, 29, 3600)
    garden.tree(m.bark, m.maple, (-1330, 0, 480), 520, 220, 17, 2400, stems=3)
    for bearing in [*range(-66, 84, 7), *range(200, 290, 11)]:
        radius, angle = garden.random.uniform(3700, 4700), math.radians(bearing + garden.random.uniform(-3, 3))
        x, z = radius * math.sin(angle), radius * math.cos(angle)
        garden.distant_tree(m.bark, m.woods, (x, _ground_level(x, z) - 70, z), garden.random.uniform(620, 1000))
    for bearing in np.radians(np.arange(-165, 100, 3)):
        x, z = garden.random.uniform(4300, 4900) * np.array([math.sin(bearing), math.cos(bearing)])
        garden.shrub(m.woods, (x, _ground_level(x, z), z), garden.random.uniform(190, 300), 60)
    for x, z, radius in [(1130, -380, 62), (1250, -260, 84), (1130, -540, 44), (1400, -60, 100), (-1330, -60, 50),
                         (-1760, 560, 90), (-1500, 620, 70)]:
        garden.shrub(m.shrubs, (x, 0, z), radius, 6 * radius)
    for x, z, radius, count in [(-1040, -1850, 46, 13), (-935, -1835, 30, 5)]:
        garden.lilies(m.lilies, (x, WATER + 0.3, z), radius, count)
    for z in range(-1692, -640, 36):
        x = 950 + z % 72 + garden.random.uniform(0, 60)
        garden.tuft(m.grasses, (x, 0, z), garden.random.uniform(55, 85), blades=60, width=0.9)
    for x in range(-1800, -1380, 55):
        garden.tuft(m.grasses, (x, 0, garden.random.uniform(-110, 10)), garden.random.uniform(70, 105), 50)


def _light(scene):
    """Weak lights from all round the sky, each with its shadow, darken corners as daylight does."""
    scene.sun("Sun", 150, 36, (172, 156, 126), shadow=1)
    for name, bearing, height in [("south", 195, 24), ("west", 262, 36), ("north", 10, 40), ("overhead", 215, 68)]:
        scene.sun(f"Sky, {name}", bearing, height, (25, 29, 34), shadow=1)
    scene.sun("Light off the terrace", 200, -55, (84, 76, 64))
    scene.lamp("Living room", (-280, 250, 380), (120, 100, 68), 560)
    scene.lamp("Dining room", (280, 225, 370), (130, 106, 70), 560)
    scene.spot("Dining table", (280, 335, 370), (280, 45, 370), (70, 60, 44), 52, 900)
    scene.lamp("Bedroom", (420, 560, 230), (110, 90, 60), 420)
    scene.options += ["-ambiant 80 84 92", "-bgtop 78 134 206", "-bgbot 232 238 240", "-bgup 0 1 0", "-bgpow 3",
                      "-bglevel 0"]


def build():
    scene = Scene("pavilion")
    materials = _materials(scene)
    for part in (_ground, _pool, _terrace, _ground_floor, _upper_floor, _furnish, _plant):
        part(scene, materials)
    _light(scene)
    # Level cameras keep the verticals upright.
    scene.viewpoint("Across the pool", (-1400, 135, -2080), (-70, 135, 0), 62)
    scene.viewpoint("Approach", (1230, 135, -1930), (260, 135, 0), 64)
    scene.viewpoint("Living room", (515, 155, 615), (-120, 155, 40), 72)
    return scene
