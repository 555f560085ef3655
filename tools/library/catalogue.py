"""The shaders that ship, by category, with their names in English and French."""

from functools import partial

from resources.catalogue import LANGUAGES

from . import designs, textures
from .shader import Chart, Shader
from .tree import FLOOR, WALL

OAK, WALNUT, ASH = ((212, 174, 124), (164, 120, 76)), ((140, 100, 70), (82, 54, 38)), ((230, 214, 186), (196, 172, 138))
CEDAR, TEAK = ((200, 146, 94), (146, 94, 56)), ((176, 144, 112), (124, 98, 76))

PAINTS = Chart(6, [
    ("Chalk", (242, 240, 234)), ("Linen", (230, 222, 206)), ("Pebble", (200, 195, 186)), ("Ash", (160, 160, 158)),
    ("Slate", (98, 104, 110)), ("Charcoal", (52, 54, 58)), ("Cream", (242, 228, 190)), ("Straw", (226, 198, 128)),
    ("Ochre", (204, 152, 62)), ("Clay", (204, 150, 120)), ("Terracotta", (180, 96, 66)), ("Oxblood", (116, 44, 42)),
    ("Celadon", (204, 216, 198)), ("Sage", (150, 168, 146)), ("Olive", (122, 124, 78)), ("Forest", (54, 86, 68)),
    ("Verdigris", (98, 152, 142)), ("Petrol", (36, 84, 96)), ("Mist", (208, 220, 228)), ("Sky", (150, 182, 208)),
    ("Denim", (84, 116, 152)), ("Midnight", (38, 52, 84)), ("Heather", (158, 140, 160)), ("Blush", (228, 196, 188))])

# The picker only acts on a change of colour, so each cell's tint is another shade of neutral.
PARQUETS = Chart(3, [(f"{wood} {pattern}", (127, 127 + row, 127 + column))
                     for row, pattern in enumerate(("boards", "herringbone"))
                     for column, wood in enumerate(("Oak", "Walnut", "Ash"))])
PARQUET_IMAGES = (*(partial(textures.boards, wood, 20 + n, gap=False) for n, wood in enumerate((OAK, WALNUT, ASH))),
                  *(partial(textures.herringbone, wood, 30 + n) for n, wood in enumerate((OAK, WALNUT, ASH))))


def _block(size):
    return "block", size


def _brick(stem, names, colours, mortar, seed):
    return Shader(stem, names, designs.brick(mortar), (partial(textures.bricks, *colours, seed),), sample=_block(52))


CATEGORIES = {
    ("Stone and tiles", "Pierre et carrelage"): [
        _brick("redbrick", ("Red brick", "Brique rouge"), ((184, 104, 72), (122, 66, 54)), (190, 180, 164), 1),
        _brick("buffbrick", ("Buff brick", "Brique jaune"), ((220, 196, 150), (176, 148, 110)), (222, 216, 202), 2),
        _brick("greybrick", ("Grey brick", "Brique grise"), ((112, 110, 110), (62, 62, 68)), (150, 148, 142), 3),
        Shader("concrete", ("Concrete", "Béton"), designs.textured(240, ("Panel width", 120), WALL, 0.2),
               (textures.concrete,), sample=_block(120)),
        Shader("stonewall", ("Stone wall", "Mur de pierre"),
               designs.textured(180, ("Stone length", 45), WALL, 0.4, shown=True), (textures.stone_wall,),
               sample=_block(90)),
        Shader("travertine", ("Travertine", "Travertin"), designs.flooring(240, ("Slab length", 120), 0),
               (textures.travertine,), sample=_block(130)),
        Shader("marble", ("White marble", "Marbre blanc"), designs.marble((238, 237, 232), (122, 126, 134)),
               sample=("ball", 90)),
        Shader("greenmarble", ("Green marble", "Marbre vert"), designs.marble((34, 68, 58), (168, 196, 178)),
               sample=("ball", 90)),
        Shader("granite", ("Granite", "Granit"),
               designs.mottled(((186, 180, 176), (62, 60, 64)), ("Grain size", 1), 9, 0.4), sample=("ball", 20)),
        Shader("floortile", ("Floor tiles", "Carrelage"),
               designs.tiles(((206, 200, 188), (184, 177, 165), (128, 124, 118)), 60, 0.8, False), sample=_block(150)),
        Shader("terracotta", ("Terracotta", "Terre cuite"),
               designs.tiles(((198, 120, 80), (166, 90, 62), (200, 188, 168)), 20, 0.8, False), sample=_block(70)),
        Shader("mosaic", ("Mosaic", "Mosaïque"),
               designs.tiles(((96, 172, 184), (36, 108, 140), (222, 226, 222)), 5, 0.4, True), sample=_block(30)),
        Shader("chequer", ("Chequerboard", "Damier"), designs.chequer, sample=_block(115)),
    ],
    ("Paint and finishes", "Peinture et finitions"): [
        Shader("paint", ("Matt paint", "Peinture mate"), designs.paint),
        Shader("paintchart", ("Colour chart", "Nuancier"), designs.chart_paint, chart=PAINTS),
        Shader("lacquer", ("Lacquer", "Laque"), designs.lacquer),
        Shader("plaster", ("Plaster", "Enduit"), designs.textured(60, ("Grain size", 0.5), WALL, 0.6),
               (textures.plaster,), sample=_block(30)),
        Shader("fabric", ("Fabric", "Tissu"), designs.textured(16, ("Thread width", 0.25), WALL, 0.1),
               (textures.fabric,), sample=_block(12)),
        Shader("picture", ("Picture", "Image"), designs.picture, (textures.poster,), sample=_block(100)),
        Shader("luminous", ("Luminous", "Lumineux"), designs.luminous),
    ],
    ("Wood", "Bois"): [
        Shader("parquet", ("Parquet", "Parquet"), designs.flooring(192, ("Board width", 12), 0.04), PARQUET_IMAGES,
               PARQUETS, _block(80)),
        Shader("cladding", ("Cladding", "Bardage"), designs.cladding,
               (partial(textures.boards, CEDAR, 40, gap=True),), sample=_block(80)),
        Shader("decking", ("Decking", "Terrasse"), designs.textured(192, ("Board width", 12), FLOOR, 0.15),
               (partial(textures.boards, TEAK, 41, gap=True),), sample=_block(80)),
        Shader("wood", ("Solid wood", "Bois massif"), designs.solid_wood, sample=_block(25)),
    ],
    ("Metal", "Métal"): [
        Shader("steel", ("Satin steel", "Acier satiné"), designs.metal((214, 218, 222), 0.2, 10)),
        Shader("chrome", ("Chrome", "Chrome"), designs.metal((232, 236, 240), 0.7, 80)),
        Shader("brass", ("Brass", "Laiton"), designs.metal((240, 192, 100), 0.35, 24)),
        Shader("coated", ("Painted metal", "Métal laqué"), designs.coated_metal),
        Shader("rust", ("Rusted steel", "Acier rouillé"),
               designs.mottled(((156, 86, 46), (98, 54, 38)), ("Patch size", 12), 4, 0.03), sample=("ball", 60)),
    ],
    ("Glass and water", "Verre et eau"): [
        Shader("glass", ("Clear glass", "Verre clair"), designs.glass((222, 232, 230), 0.1), sample=("pane", 40)),
        Shader("tinted", ("Tinted glass", "Verre teinté"), designs.glass((104, 140, 156), 0.22), sample=("pane", 40)),
        Shader("frosted", ("Frosted glass", "Verre dépoli"), designs.frosted_glass,
               (partial(textures.relief, 1, 1, 50),), sample=("pane", 40)),
        Shader("mirror", ("Mirror", "Miroir"), designs.mirror, sample=("pane", 40)),
        Shader("water", ("Water", "Eau"), designs.water, (partial(textures.relief, 10, 6, 51),), sample=("pool", 150)),
    ],
    ("Landscape", "Paysage"): [
        Shader("grass", ("Grass", "Gazon"), designs.lawn, (textures.grass,), sample=("slab", 70)),
        Shader("gravel", ("Gravel", "Gravier"), designs.textured(64, ("Pebble size", 2), FLOOR, 0.3, shown=True),
               (textures.gravel,), sample=("slab", 30)),
        Shader("paving", ("Paving", "Pavés"), designs.textured(120, ("Sett length", 20), FLOOR, 0.3),
               (textures.paving,), sample=("slab", 80)),
        Shader("foliage", ("Foliage", "Feuillage"),
               designs.mottled(((132, 164, 72), (52, 92, 46)), ("Patch size", 12), 6, 0), sample=("ball", 120)),
    ],
}

SHADERS = {shader.stem: shader for shaders in CATEGORIES.values() for shader in shaders}


def file():
    def columns(words):
        return "".join(f'"{word}"'.ljust(27) for word in words).rstrip()

    lines = [" " * 28 + (" " * 25).join(map(str, LANGUAGES))]
    for names, shaders in CATEGORIES.items():
        lines += [">".ljust(30) + columns(names), *("   " + columns((s.file_name, *s.names)) for s in shaders), "#"]
    return "\n".join(lines) + "\n"
