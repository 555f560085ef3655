"""Trees, shrubs and grasses. A leaf is one triangle, in whole centimetres to keep the files small."""

import math

import numpy as np

from . import solids
from .solids import unit

UP = np.array([0.0, 1.0, 0.0])


class Garden:
    def __init__(self, scene, seed):
        self.scene = scene
        self.random = np.random.RandomState(seed)

    def tree(self, bark, foliage, foot, height, spread, leaf, leaves, stems=1):
        """An open crown: boughs rise from the trunk, and each ends in a spray of leaves."""
        foot, sprays = np.array(foot, float), 42
        girth = height / 48 / math.sqrt(stems)
        trunks = []
        for stem in range(stems):
            bearing = math.tau * stem / stems + 0.6
            lean = np.array([math.cos(bearing), 0, math.sin(bearing)]) * spread * (0.4 if stems > 1 else 0.05)
            trunks.append([foot + UP * height * 0.85 * at + lean * at ** 0.8 + self._offset(height / 110 * (at > 0))
                           for at in np.linspace(0, 1, 8)])
            solids.tube(self.scene, bark, trunks[-1], (girth, girth / 6), decimals=1)
        for _ in range(sprays):
            tip = foot + UP * height * 0.66 + self._direction() * self.random.uniform(0.55, 1) * (spread, height * 0.31, spread)
            trunk = min(trunks, key=lambda points: np.linalg.norm(points[5] - tip))
            fork = trunk[int(np.clip((tip - foot)[1] / height * 8 - 2, 2, 6))]
            elbow = (fork + tip) / 2 + self._offset(spread / 16) + UP * spread / 14
            solids.tube(self.scene, bark, [fork, elbow, tip], (girth / 3.5, girth / 10), sides=3, decimals=1)
            self._leaves(foliage, tip, np.array([0.3, 0.17, 0.3]) * spread, leaf, leaves // sprays, hollow=0.2)

    def mass(self, foliage, centre, radii, leaf, leaves):
        """A dense crown or a shrub: leaves around a solid heart."""
        centre, radii = np.array(centre, float), np.array(radii, float)
        rows = [[centre + 0.74 * radii * (math.sin(down) * math.cos(turn), math.cos(down), math.sin(down) * math.sin(turn))
                 for turn in np.arange(7) * math.tau / 7] for down in np.linspace(0, math.pi, 5)]
        solids.surface(self.scene, foliage, rows, closed=True, decimals=0)
        self._leaves(foliage, centre, radii, leaf, leaves, hollow=0.76)

    def distant_tree(self, bark, foliage, foot, height, leaves):
        foot, lobes = np.array(foot, float), 6
        solids.tube(self.scene, bark, [foot, foot + UP * height / 2], (height / 45, height / 60), sides=5, decimals=0)
        for lobe in range(lobes):
            level, bearing = lobe / (lobes - 1), lobe * 2.4 + foot[0]
            reach = height * 0.2 * (1 - level ** 2)
            centre = foot + (reach * math.cos(bearing), height * (0.3 + 0.5 * level), reach * math.sin(bearing))
            self.mass(foliage, centre, np.full(3, height * (0.27 - 0.08 * level)), height / 24, leaves // lobes)

    def tuft(self, material, foot, height, blades=36, width=1.5):
        for _ in range(blades):
            way = unit(self._direction() * (1, 0, 1))
            root, side = np.array(foot) + way * self.random.uniform(0, height / 7), np.cross(way, UP) * width
            tip = root + (UP + way * self.random.uniform(0.05, 0.55)) * height * self.random.uniform(0.6, 1)
            self.scene.polygon(material, [root - side, root + side, tip], decimals=0)

    def _leaves(self, foliage, centre, radii, size, count, hollow):
        """They face roughly outward and up, so that a crown has a lit side."""
        for _ in range(count):
            outward = self._direction()
            place = centre + outward * radii * self.random.uniform(hollow, 1.05)
            facing = unit(outward * 0.8 + UP * 0.5 + self._direction() * 0.7)
            along = unit(np.cross(facing, self._direction())) * size * self.random.uniform(0.4, 0.8)
            across = np.cross(facing, along) * 0.6
            self.scene.polygon(foliage, [place + along, place - along / 2 + across, place - along / 2 - across], decimals=0)

    def _direction(self):
        return unit(self.random.normal(size=3))

    def _offset(self, size):
        return self.random.normal(size=3) * size
