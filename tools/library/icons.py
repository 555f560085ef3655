"""The studio in which each shader is shown for its icon: one backdrop and one light, and a sample at true size."""

from samples import solids
from samples.scene import Scene

from .catalogue import SHADERS
from .tree import FLOOR, WALL


def _ball(scene, material, size):
    solids.ball(scene, material, (0, 0.56 * size, 0), 0.56 * size, sides=64)
    return (0.9, 1.75, -3.3), (0, 0.53, 0), 21.5


def _block(scene, material, size):
    solids.box(scene, material, (0, size), (0, size), (0, size))
    return (2.45, 2.15, -3.4), (0.53, 0.47, 0.5), 20.5


def _slab(scene, material, size):
    solids.box(scene, material, (-0.7 * size, 0.7 * size), (0, 0.1 * size), (-0.7 * size, 0.7 * size))
    return (0.9, 3.6, -2.9), (0, 0.06, -0.04), 23


def _red_ball(scene, centre, radius):
    solids.ball(scene, scene.material("Ball", SHADERS["paint"], Colour=(204, 92, 58)), centre, radius, sides=32)


def _pane(scene, material, size):
    """With one ball to be seen through it, and one to be seen in it."""
    frame = scene.material("Frame", SHADERS["coated"])
    half, bar = size / 2, size / 50
    solids.pane(scene, material, (-half, 0), (half, 0), (0, size))
    for side in (-half, half):
        solids.box(scene, frame, solids.around(side, bar), (0, size), (-bar, bar))
        solids.box(scene, frame, (-half, half), solids.around(half + side, bar), (-bar, bar))
    _red_ball(scene, (0.2 * size, 0.27 * size, 0.5 * size), 0.27 * size)
    _red_ball(scene, (-0.25 * size, 0.13 * size, -0.32 * size), 0.13 * size)
    return (1.3, 1.3, -3.5), (0, 0.44, 0), 20


def _pool(scene, material, size):
    lining = scene.material("Lining", SHADERS["mosaic"], Tile_size=10, Polished=False)
    extent = (-2 * size, 2 * size)
    solids.sheet(scene, lining, extent, 0.01 * size, extent)
    solids.sheet(scene, material, extent, 0.2 * size, extent)
    _red_ball(scene, (0, 0.33 * size, 0.3 * size), 0.2 * size)
    return (0.6, 2.2, -3.3), (0, 0.2, 0), 16


SAMPLES = {"ball": _ball, "block": _block, "slab": _slab, "pane": _pane, "pool": _pool}


def studio(shader):
    shape, size = shader.sample
    scene = Scene(shader.stem)
    sample = scene.material("Sample", shader, axes=WALL if shape in ("block", "pane") else FLOOR)
    eye, target, angle = SAMPLES[shape](scene, sample, size)
    scene.viewpoint("Icon", [size * at for at in eye], [size * at for at in target], angle)

    extent = (-8 * size, 8 * size)
    backdrop = scene.material("Backdrop", SHADERS["paint"], Colour=(232, 235, 240), Sheen=0)
    solids.sheet(scene, backdrop, extent, 0, extent)
    for step in range(8):  # Side by side, they cast one soft shadow.
        scene.sun("Key", 196 + step % 4 * 6, 38 + step // 4 * 6, (19, 19, 18), shadow=1)
    scene.sun("Fill", 130, 20, (44, 46, 50))
    scene.options += ["-ambiant 122 122 124", "-bgtop 120 150 196", "-bgbot 255 255 255", "-bgup 0 1 0", "-bgpow 2"]
    return scene
