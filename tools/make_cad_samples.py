#!/usr/bin/env python3
"""Writes the CAD samples into samples/cad/: one small building in each format that Lumivex imports.

    python3 tools/make_cad_samples.py

Everything is drawn with x to the right, y away from the viewer and z up. The importers look at a model from the right,
above and in front, and light it from above and in front, so that is the side which gets the detail. DXF and GS1
materials take their first colours from their numbers; the orders below are chosen for those.
"""

import math
from pathlib import Path

FOLDER = Path(__file__).resolve().parent.parent / "samples" / "cad"


def number(value):
    return f"{round(value, 4) + 0:.10g}"


# Shapes. A polygon is a list of contours, its outline first.

def rectangle(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def ring(x, y, radius, sides, turn=0.0):
    angles = [(index + turn) * math.tau / sides for index in range(sides)]
    return [(x + radius * math.cos(angle), y + radius * math.sin(angle)) for angle in angles]


def arch(centre, bottom, width, height):
    radius = width / 2
    angles = [step * math.pi / 8 for step in range(9)]
    springing = bottom + height - radius
    head = [(centre + radius * math.cos(angle), springing + radius * math.sin(angle)) for angle in angles]
    return [(centre - radius, bottom), (centre + radius, bottom), *head]


def edges(contour):
    return zip(contour, contour[1:] + contour[:1])


def level(contour, z):
    return [(x, y, z) for x, y in contour]


def loft(first, second):
    """The sides between two contours of as many points."""
    return [[[a, b, d, c]] for (a, b), (c, d) in zip(edges(first), edges(second))]


def prism(contour, bottom, top):
    return [[level(contour, top)], *loft(level(contour, bottom), level(contour, top))]


def spire(contour, bottom, tip):
    return [[[a, b, tip]] for a, b in edges(level(contour, bottom))]


def facade(start, end):
    """Places contours drawn on an upright wall, from its middle, at a depth behind its face."""
    length = math.dist(start, end)
    dx, dy = (end[0] - start[0]) / length, (end[1] - start[1]) / length
    x, y = (start[0] + end[0]) / 2, (start[1] + end[1]) / 2
    return lambda contour, depth=0: [(x + u * dx - depth * dy, y + u * dy + depth * dx, z) for u, z in contour]


def wall(place, outline, openings, depth):
    """A face with holes, and the reveals of those."""
    reveals = [side for opening in openings for side in loft(place(opening), place(opening, depth))]
    return [[place(outline), *map(place, openings)], *reveals]


def tree(x, y, height):
    """The trunk and the crown."""
    crown = []
    for tier in range(3):
        bottom, radius = height * (0.18 + 0.22 * tier), height * (0.26 - 0.06 * tier)
        crown += spire(ring(x, y, radius, 16), bottom, (x, y, bottom + height * 0.38))
    return prism(ring(x, y, height * 0.03, 8), 0, height * 0.2), crown


# DXF, in centimetres: a house with a porch, made of the entities that CAD programs use for one.

class Drawing:
    def __init__(self):
        self.groups = []

    def record(self, kind, *groups):
        self.groups += [(0, kind), *groups]

    def entity(self, kind, layer, points, *groups):
        coordinates = [(10 * (axis + 1) + index, value)
                       for index, point in enumerate(points) for axis, value in enumerate(point)]
        self.record(kind, (8, layer), *coordinates, *groups)

    def section(self, name):
        self.record("SECTION", (2, name))

    def faces(self, layer, polygons):
        for (corners,) in polygons:
            self.entity("3DFACE", layer, (corners + corners[-1:])[:4])

    def box(self, layer, x0, y0, z0, x1, y1, z1):
        self.entity("SOLID", layer, [(x0, y0, z0), (x1, y0, z0), (x0, y1, z0), (x1, y1, z0)], (39, z1 - z0))

    def cylinder(self, layer, centre, radius, height):
        self.entity("CIRCLE", layer, [centre], (40, radius), (39, height))

    def slab(self, layer, vertices, z, thickness):
        """Each vertex is x, y and the bulge of the segment that starts there."""
        self.entity("POLYLINE", layer, [(0, 0, z)], (66, 1), (70, 1), (39, thickness))
        for x, y, bulge in vertices:
            self.entity("VERTEX", layer, [(x, y, z)], (42, bulge))
        self.record("SEQEND", (8, layer))

    def insert(self, block, at, rotation=0, scale=1):
        self.entity("INSERT", "Walls", [at], (2, block), (41, scale), (42, scale), (43, scale), (50, rotation))

    def block(self, name, draw):
        self.entity("BLOCK", "Walls", [(0, 0, 0)], (2, name), (70, 0))
        draw(self)
        self.record("ENDBLK", (8, "Walls"))

    def text(self):
        return "".join(f"{code:3}\n{value if isinstance(value, str) else number(value)}\n"
                       for code, value in self.groups)


def window_block(drawing):
    drawing.box("Glass", -50, -3, 0, 50, 0, 140)
    for x in (-54, 0, 54):
        drawing.box("Joinery", x - 4, -8, 0, x + 4, 0, 140)
    drawing.box("Joinery", -58, -9, 140, 58, 0, 150)
    drawing.box("Joinery", -66, -16, -9, 66, 0, 0)


def column_block(drawing):
    drawing.box("Stone", -19, -19, 0, 19, 19, 12)
    drawing.cylinder("Stone", (0, 0, 12), 13, 236)
    drawing.box("Stone", -19, -19, 248, 19, 19, 260)


def tree_block(drawing):
    trunk, crown = tree(0, 0, 600)
    drawing.faces("Roof", trunk[1:])
    drawing.faces("Trees", crown)


def house_entities(drawing):
    drawing.box("Lawn", -950, -850, -30, 950, 650, 0)
    drawing.box("Stone", -90, -850, 0, 90, -560, 3)
    drawing.box("Stone", -520, -320, 0, 520, 320, 30)
    for radius, height in ((310, 15), (275, 30)):
        drawing.slab("Stone", [(-radius, -320, 1), (radius, -320, 0)], 0, height)

    drawing.box("Walls", -500, -300, 30, 500, 300, 600)
    drawing.box("Stone", -508, -308, 305, 508, 308, 320)
    drawing.box("Stone", -540, -340, 600, 540, 340, 618)
    eaves, ridge = level(rectangle(-560, -360, 560, 360), 618), level(rectangle(-240, 0, 240, 0), 840)
    drawing.faces("Roof", [[eaves], *loft(eaves, ridge)])
    drawing.box("Walls", 180, 40, 700, 270, 110, 910)
    drawing.box("Stone", 172, 32, 910, 278, 118, 922)

    drawing.slab("Stone", [(-255, -300, 0), (-255, -320, 1), (255, -320, 0), (255, -300, 0)], 290, 32)
    for degrees in (198, 242, 298, 342):
        angle = math.radians(degrees)
        drawing.insert("COLUMN", (225 * math.cos(angle), -320 + 225 * math.sin(angle), 30), degrees)
    drawing.box("Door", -55, -306, 30, 55, -300, 255)

    for z in (115, 395):
        for x in (-370, 370) if z < 300 else (-370, -150, 150, 370):
            drawing.insert("WINDOW", (x, -300, z))
        for x in (-370, -150, 150, 370):
            drawing.insert("WINDOW", (x, 300, z), 180)
        for y in (-140, 140):
            drawing.insert("WINDOW", (500, y, z), 90)
            drawing.insert("WINDOW", (-500, y, z), 270)

    drawing.cylinder("Stone", (700, -170, 0), 130, 14)
    drawing.cylinder("Water", (700, -170, 14), 112, 1)
    drawing.box("Hedge", -930, 560, 0, 560, 630, 130)
    drawing.box("Lavender", 550, 40, 0, 590, 300, 22)
    for x in (-1, 1):
        drawing.cylinder("Roses", (x * 420, -400, 0), 34, 24)
        drawing.cylinder("Fuchsias", (x * 140, -780, 0), 22, 18)
    for x, y, scale in ((-740, -520, 0.85), (-760, 120, 1.25), (700, 480, 1.0)):
        drawing.insert("TREE", (x, y, 0), scale=scale)


def house():
    layers = ["Roof", "Door", "Trees", "Water", "Glass", "Fuchsias", "Walls", "Lawn", "Hedge", "Joinery", "Lavender",
              "Roses", "Stone"]
    drawing = Drawing()
    drawing.section("TABLES")
    drawing.record("TABLE", (2, "LAYER"), (70, len(layers)))
    for layer in layers:
        drawing.record("LAYER", (2, layer), (70, 0), (62, 7), (6, "CONTINUOUS"))
    drawing.record("ENDTAB")
    drawing.record("ENDSEC")
    drawing.section("BLOCKS")
    for name, draw in (("WINDOW", window_block), ("COLUMN", column_block), ("TREE", tree_block)):
        drawing.block(name, draw)
    drawing.record("ENDSEC")
    drawing.section("ENTITIES")
    house_entities(drawing)
    drawing.record("ENDSEC")
    drawing.record("EOF")
    return drawing.text()


# GS1, in metres: a market hall on an arcade.

def gs1_text(title, parts):
    hole = "-555 0 0 0"
    lines = [title]
    for material, polygons in parts:
        for contours in polygons:
            body = ["0 0 0 0"]
            for index, contour in enumerate(contours):
                body += [hole] * (index > 0) + [f"{material} {' '.join(map(number, point))}" for point in contour]
            lines += [f"1 0 0 {len(body)}", *body]
    return "\n".join(lines) + "\n"


def faceted(polygons):
    """A polygon with a hole, even an empty one, is not smoothed into its neighbours."""
    return [[*contours, []] for contours in polygons]


def market_hall():
    roof, gilding, foliage, glass, stone, lawn, paving = 1, 2, 3, 5, 7, 8, 13
    parts = [(lawn, prism(rectangle(-12, -9, 12, 8), -0.3, 0)),
             (paving, prism(rectangle(-8.4, -5.4, 8.4, 5.4), 0, 0.15))]
    for start, end in edges(rectangle(-7, -4, 7, 4)):
        half, place = math.dist(start, end) / 2, facade(start, end)
        bays = round(half / 1.4)
        centres = [(bay - (bays - 1) / 2) * 2.6 for bay in range(bays)]
        windows = [rectangle(u - 0.5, 4.5, u + 0.5, 6.1) for u in centres]
        arches = [arch(u, 0.16, 1.9, 3.2) for u in centres]
        parts += [(stone, wall(place, rectangle(-half, 0.15, half, 6.8), arches + windows, 0.45)),
                  (glass, [[place(window, 0.2)] for window in windows])]
    turret = rectangle(-0.9, -0.9, 0.9, 0.9)
    eaves, ridge = level(rectangle(-7.6, -4.6, 7.6, 4.6), 7), rectangle(-3.5, -0.1, 3.5, 0.1)
    parts += [(paving, prism(rectangle(-7.1, -4.1, 7.1, 4.1), 3.8, 4)),
              (paving, prism(rectangle(-7.3, -4.3, 7.3, 4.3), 6.8, 7)),
              (roof, faceted(loft(eaves, level(ridge, 9.6)) + prism(ridge, 9.6, 9.7))),
              (stone, prism(turret, 8.8, 11.4)),
              (gilding, [[facade(*side)(ring(0, 10.6, 0.55, 24), -0.02)] for side in edges(turret)]),
              (roof, spire(rectangle(-1.2, -1.2, 1.2, 1.2), 11.4, (0, 0, 13.4)))]
    for x, y, height in ((-10.2, -6.5, 5.5), (-10, 3, 7), (9.3, 6.3, 6)):
        trunk, crown = tree(x, y, height)
        parts += [(paving, trunk), (foliage, crown)]
    return gs1_text("Market hall", parts)


# SYN, in centimetres with the height as second coordinate: a chapel.

def syn_colour(family, shade):
    return 16 * family + shade + 1


def syn_text(parts):
    lines = []
    for colour, polygons in parts:
        for contours in polygons:
            for index, contour in enumerate(contours):
                lines.append("0 0 0 0 0 0" if index else f"0 0 0 0 1 {colour}")
                lines += [f"{number(x)} {number(z)} {number(y)} 1 0 0" for x, y, z in reversed(contour)]
    return "\n".join(lines) + "\n"


def chapel():
    render, stone, slate = syn_colour(0, 15), syn_colour(0, 11), syn_colour(0, 6)
    tiles, lawn, foliage = syn_colour(13, 9), syn_colour(14, 10), syn_colour(14, 6)
    glass, oak = syn_colour(15, 9), syn_colour(12, 4)
    parts = [(lawn, prism(rectangle(-1000, -1150, 1000, 950), -30, 0)),
             (stone, prism(rectangle(-380, -330, 380, 730), 0, 25) + prism(rectangle(-200, -650, 200, -330), 0, 25)
              + prism(rectangle(-90, -1150, 90, -650), 0, 4))]

    def glazed_wall(start, end, outline, windows, pane=glass):
        place = facade(start, end)
        parts.append((render, wall(place, outline, windows, 22)))
        parts.append((pane, [[place(window, 22)] for window in windows]))

    for side, (start, end) in enumerate(edges(rectangle(-350, -300, 350, 700))):
        if side % 2:
            lancets = [arch(u, 150, 110, 250) for u in (-330, -110, 110, 330)]
            glazed_wall(start, end, rectangle(-500, 25, 500, 480), lancets)
        else:
            gable = [(-350, 25), (350, 25), (350, 480), (0, 830), (-350, 480)]
            glazed_wall(start, end, gable, [ring(u, 300, 48, 24) for u in (-255, 255)])
    section = [(-400, 432), (0, 832), (400, 432), (400, 456), (0, 856), (-400, 456)]
    front, back = facade((-1, -325), (1, -325))(section), facade((-1, 725), (1, 725))(section)
    parts.append((tiles, [[front], [back], *loft(front, back)]))

    for side, (start, end) in enumerate(edges(rectangle(-160, -600, 160, -280))):
        if side == 0:
            glazed_wall(start, end, rectangle(-160, 25, 160, 420), [arch(0, 26, 150, 270)], oak)
        else:
            glazed_wall(start, end, rectangle(-160, 25, 160, 420), [])
        glazed_wall(start, end, rectangle(-160, 420, 160, 860), [ring(0, 640, 66, 24)])
        glazed_wall(start, end, rectangle(-160, 860, 160, 1150), [arch(u, 915, 70, 175) for u in (-58, 58)], slate)
    for z in (410, 850, 1150):
        parts.append((stone, prism(rectangle(-174, -614, 174, -266), z, z + 20)))
    parts.append((slate, spire(rectangle(-185, -625, 185, -255), 1170, (0, -440, 1620))))

    for x, y, height in ((-720, -700, 620), (-700, 200, 820), (760, 740, 640)):
        trunk, crown = tree(x, y, height)
        parts += [(oak, trunk), (foliage, crown)]
    return syn_text(parts)


def main():
    FOLDER.mkdir(parents=True, exist_ok=True)
    for name, text in (("house.dxf", house()), ("market_hall.gs1", market_hall()), ("chapel.syn", chapel())):
        (FOLDER / name).write_text(text)


if __name__ == "__main__":
    main()
