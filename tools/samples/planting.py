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
            way = self._direction() * self.random.uniform(0.55, 1)
            tip = foot + UP * height * 0.66 + way * (spread, height * 0.31, spread)
            trunk = min(trunks, key=lambda points: np.linalg.norm(points[5] - tip))
            fork = trunk[int(np.clip((tip - foot)[1] / height * 8 - 2, 2, 6))]
            elbow = (fork + tip) / 2 + self._offset(spread / 16) + UP * spread / 14
            solids.tube(self.scene, bark, [fork, elbow, tip], (girth / 3.5, girth / 10), sides=3, decimals=1)
            self._leaves(foliage, tip, np.array([0.3, 0.17, 0.3]) * spread, leaf, leaves // sprays)

    def shrub(self, foliage, foot, radius, points):
        """A mound of leaves over a solid heart."""
        centre = foot + UP * radius * 0.45
        solids.ball(self.scene, foliage, centre, 0.8 * radius, sides=6)
        self._clump(foliage, centre, np.array([1, 0.9, 1]) * radius, points, 0.75)

    def distant_tree(self, bark, foliage, foot, height, clumps=21):
        foot = np.array(foot, float)
        trunk = [foot, foot + UP * height * 0.7]
        solids.tube(self.scene, bark, trunk, (height / 50, height / 120), sides=5, decimals=0)
        solids.ball(self.scene, foliage, foot + UP * height * 0.52, height * 0.27, sides=8)
        for clump in range(clumps):
            level, bearing = clump / (clumps - 1), clump * 2.4 + foot[0]
            reach = height * 0.31 * math.sqrt(1 - level ** 2) * self.random.uniform(0.7, 1.1)
            centre = foot + (reach * math.cos(bearing), height * (0.32 + 0.53 * level), reach * math.sin(bearing))
            self._clump(foliage, centre, np.array([0.135, 0.1, 0.135]) * height, 36, 0.45)

    def lilies(self, material, centre, radius, count):
        """Floating pads, on a spiral that keeps them apart."""
        for pad in range(count):
            reach, size = radius * math.sqrt(pad / count), self.random.uniform(7, 13)
            middle = centre + np.array([math.cos(pad * 2.4), 0, math.sin(pad * 2.4)]) * reach
            middle += self._offset(6) * (1, 0, 1)
            rim = np.linspace(0.2, math.tau - 0.2, 11) + self.random.uniform(0, math.tau)
            middle[1] += pad / 100
            self.scene.polygon(material, [middle, *(middle + (size * math.cos(a), 0, size * math.sin(a)) for a in rim)])

    def tuft(self, material, foot, height, blades=36, width=1.5):
        for _ in range(blades):
            way = unit(self._direction() * (1, 0, 1))
            root, side = np.array(foot) + way * self.random.uniform(0, height / 7), np.cross(way, UP) * width
            tip = root + (UP + way * self.random.uniform(0.05, 0.55)) * height * self.random.uniform(0.6, 1)
            self.scene.polygon(material, [root - side, root + side, tip], decimals=0)

    def _leaves(self, foliage, centre, radii, size, count):
        """They face roughly outward and up, so that a crown has a lit side."""
        for _ in range(count):
            outward = self._direction()
            place = centre + outward * radii * self.random.uniform(0.2, 1)
            facing = unit(outward * 0.8 + UP * 0.5 + self._direction() * 0.7)
            along = unit(np.cross(facing, self._direction())) * size * self.random.uniform(0.4, 0.8)
            across = np.cross(facing, along) * 0.6
            base = place - along / 2
            self.scene.polygon(foliage, [place + along, base + across, base - across], decimals=0)

    def _clump(self, foliage, centre, radii, count, hollow):
        """Coarser and cheaper than `_leaves`: each point of a cloud makes two triangles with its nearest neighbours."""
        points = centre + radii * [self._direction() * self.random.uniform(hollow, 1.05) for _ in range(count)]
        nearest = np.argsort(np.linalg.norm(points[:, None] - points, axis=2), kind="stable")
        for corners in sorted({tuple(sorted(row[picks])) for row in nearest for picks in ([0, 1, 2], [0, 3, 4])}):
            self.scene.polygon(foliage, points[list(corners)], decimals=0)

    def _direction(self):
        return unit(self.random.normal(size=3))

    def _offset(self, size):
        return self.random.normal(size=3) * size
