"""A scene under construction, and its two files. Lengths are in centimetres; x runs east, y up and z north."""

import contextlib
import math

import numpy as np

from library.graph import numbers
from library.tree import Map

CURRENT_AND_RENDERED = 3
NO_SHADOW = 0x100
SMOOTHING_COSINE = 0.6


class Scene:
    def __init__(self, name):
        self.name = name
        self.options = []
        self._materials, self._polygons, self._lights, self._viewpoints = [], [], [], []
        self._points = {}
        self._placement = np.identity(4)

    def material(self, name, shader, axes=None, origin=None, casts_shadows=True, **settings):
        """Dresses a new material; `axes` and `origin` lay its images, as dropping the shader on a face would."""
        tree = shader.tree(**settings)
        for node in tree.walk():
            if isinstance(node, Map):
                node.axes, node.origin = axes or node.axes, origin or node.origin
        self._materials.append(f'#"{name}"\n##-P {0 if casts_shadows else NO_SHADOW} {SMOOTHING_COSINE} 1\n'
                               f'##-S "{shader.file_name}"\n{tree.text()}')
        return len(self._materials) - 1

    @contextlib.contextmanager
    def placed(self, x, y, z, turn=0, lean=0):
        """What is built meanwhile leans back about x, turns about y (in degrees, clockwise from above) and moves."""
        (cos, sin), (lean_cos, lean_sin) = ((math.cos(a), math.sin(a)) for a in map(math.radians, (turn, lean)))
        turned = np.array([[cos, 0, sin, x], [0, 1, 0, y], [-sin, 0, cos, z], [0, 0, 0, 1]])
        leant = np.array([[1, 0, 0, 0], [0, lean_cos, -lean_sin, 0], [0, lean_sin, lean_cos, 0], [0, 0, 0, 1]])
        outer, self._placement = self._placement, self._placement @ turned @ leant
        yield
        self._placement = outer

    def polygon(self, material, corners, smooth=False, decimals=2):
        placed = ((self._placement @ (*corner, 1))[:3].round(decimals) + 0.0 for corner in corners)
        indices = list(dict.fromkeys(self._points.setdefault(numbers(*at), len(self._points)) for at in placed))
        if len(indices) >= 3:
            self._polygons.append(f"{'o' if smooth else 'p'} {material} {numbers(len(indices), *indices)}\n")

    def sun(self, name, bearing, height, colour, shadow=0):
        """Parallel light from a compass bearing and a height, in degrees. `shadow` is the share that shadows remove."""
        bearing, height = math.radians(bearing), math.radians(height)
        way = np.array([math.sin(bearing) * math.cos(height), math.sin(height), math.cos(bearing) * math.cos(height)])
        self._light(name, (way * 4000).round(), colour, "0 0 0  0 0", shadow)

    def lamp(self, name, position, colour, reach, shadow=0):
        self._light(name, position, colour, f"D 0 {reach}", shadow)

    def spot(self, name, position, target, colour, cone, reach, shadow=1):
        self._light(name, position, colour, f"{numbers(*target)}  {cone} 0.05  D 0 {reach}", shadow)

    def viewpoint(self, name, eye, target, angle):
        flags = 0 if self._viewpoints else CURRENT_AND_RENDERED
        self._viewpoints.append(f'-mpov "{name}"  {numbers(*eye)}  {numbers(*target)}  0 1 0  0 0 0  {flags} 0 0  '
                                f"0 {angle} 0")

    def files(self):
        sections = [self._materials, [point + "\n" for point in self._points], [], self._polygons, self._lights]
        options = [f'-dbfile "{self.name}.db"', *self.options, f'-output "{self.name}.tga"', "-resolution 1280 960",
                   "-antialias 2", "-reflex 2", "-refrac 8", "-raytracing", "-transparency", "-shadows",
                   "-render_raytracing", "-render_transparency", "-render_shadows", *self._viewpoints]
        return {f"{self.name}.db": "# Lumivex scene\n" + "".join(f"{len(part)}\n" + "".join(part) for part in sections),
                f"{self.name}.opt": "# Lumivex scene\n" + "\n".join(options) + "\n"}

    def _light(self, name, position, colour, shape, shadow):
        shading = f"R P {shadow:.2f}" if shadow else "N"
        self._lights.append(f'#"{name}"\n{numbers(*position)}  {numbers(*colour)}  {shape}  {shading}\n')
