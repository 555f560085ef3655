"""The dialogs that end with Cancel and OK, and the About box."""

from .. import artwork, messages, theme
from ..layout import CAPTION_WIDTH, CENTRED, LINE, ON_TOP, Window
from ..theme import ACCENT, ACCENT_PALE, HAIRLINE, WHITE, Colour, Style


def _labelled(window, label, text):
    """Starts a row with its label, and returns the room for its control."""
    caption, control = window.row().split(CAPTION_WIDTH, None, gap=4)
    window.label(label, caption, text)
    return control


def render():
    window = Window(12, "render_settings", ("Render settings", "Réglages du rendu"))
    window.section(("File", "Fichier"))
    window.field(10, _labelled(window, 11, ("Name", "Nom")), theme.TEXT_FIELD)
    window.popup(60, _labelled(window, 61, ("Format", "Format")), may_show=messages.OUTPUT_FORMATS)
    window.check(110, 111, window.row(LINE), ("Transparent background (alpha)", "Fond transparent (alpha)"))

    window.section(("Size", "Taille"))
    window.popup(20, _labelled(window, 21, ("Preset", "Prédéfinie")), may_show=messages.SIZE_PRESETS)
    window.field(30, _labelled(window, 31, ("Width (pixels)", "Largeur (pixels)")).split(72, None)[0])
    window.field(40, _labelled(window, 41, ("Height (pixels)", "Hauteur (pixels)")).split(72, None)[0])
    window.check(70, 71, window.row(LINE), ("Keep proportions", "Conserver les proportions"))

    window.section(("Quality", "Qualité"))
    window.popup(50, _labelled(window, 51, ("Antialiasing", "Anticrénelage")), may_show=messages.ANTIALIASING_LEVELS)
    window.check(80, 81, window.row(LINE), ("Reflection and refraction", "Reflets et réfraction"))
    window.check(90, 91, window.row(LINE), ("Transparency", "Transparence"))
    window.check(100, 101, window.row(LINE), ("Shadows", "Ombres"))
    window.answers(120, 130)
    window.template(1000, style=theme.LIST)
    return window


def preferences():
    window = Window(19, "preferences", ("Preferences", "Préférences"))
    window.section(("Preview size", "Taille de l’aperçu"), 1)
    # At 161 pixels the grid's 41 lines fall evenly. Its colours: outside, inside, strong lines, fine lines, frame.
    pad, side = window.row(161).split(161, None, gap=16)
    fine = Colour("grid", 0xE6EAEF)
    window.item(10, pad, style=Style("size_grid", "left", (WHITE, ACCENT_PALE), (HAIRLINE, fine), (ACCENT, ACCENT)))
    sizes = [(2, 11, ("Width (pixels)", "Largeur (pixels)")), (3, 12, ("Height (pixels)", "Hauteur (pixels)"))]
    for index, (label, figure, text) in enumerate(sizes):
        line = side.with_height(LINE).moved(0, 52 * index)
        window.label(label, line, text, theme.HINT)
        window.label(figure, line.moved(0, 20), style=theme.HEADING)
    window.label(4, window.row(LINE), ("Drag the corner; Shift keeps the proportions.",
                                       "Glissez le coin ; Maj garde les proportions."), theme.HINT)

    window.section(("Ray depth (bounces)", "Profondeur des rayons (rebonds)"), 5)
    caption, one, two, _ = window.row(LINE).split(CAPTION_WIDTH, 56, 56, None, gap=4)
    window.label(6, caption, ("Reflections", "Reflets"))
    window.check(30, 31, one, ("1", "1"), radio=True)  # The code reads the depth from these two texts.
    window.check(32, 33, two, ("2", "2"), radio=True)
    window.slider(40, 41, 42, ("Refractions", "Réfractions"))

    window.rule()
    window.popup(50, _labelled(window, 7, ("Language", "Langue")))
    window.button(60, _labelled(window, 8, ("Shader library", "Bibliothèque")),
                  ("Choose folder…", "Choisir le dossier…"))
    window.answers(70, 71)
    return window


def dxf_options():
    window = Window(24, "dxf_options", ("Import DXF", "Importer un DXF"), 480, place=CENTRED, kind=ON_TOP)
    window.label(0, window.row(LINE), style=theme.HINT)
    window.rule()
    caption, scale, _ = window.row(gap=12).split(208, 80, None)
    window.label(1, caption, ("Length of one drawing unit (cm)", "Longueur d’une unité (cm)"))
    window.field(10, scale)
    window.hint(("Metres: 100. Centimetres: 1. Millimetres: 0.1. Inches: 2.54.",
                 "Mètres : 100. Centimètres : 1. Millimètres : 0.1. Pouces : 2.54."))
    window.check(20, 21, window.row(LINE, gap=16), ("Blocks take the layer on which they are inserted",
                                                    "Les blocs prennent le calque sur lequel ils sont insérés"))
    window.check(30, 31, window.row(LINE), ("Close open polylines", "Fermer les polylignes ouvertes"))
    window.answers(120, 130, ("Import", "Importer"))
    return window


def map_placement():
    window = Window(11, "map_placement", ("Size of the image", "Taille de l’image"), 360, place=CENTRED, kind=ON_TOP)
    window.label(0, window.row(LINE), ("%s (%d × %d pixels)", "%s (%d × %d pixels)"), theme.HEADING)
    window.check(20, 21, window.row(LINE, gap=12), ("Fit to the material’s faces", "Ajuster aux faces du matériau"),
                 radio=True)
    window.check(30, 31, window.row(LINE), ("Use this size", "Utiliser cette taille"), radio=True)

    def columns(row):
        return row.split(16, None, 80, 80)[1:]

    _, across, up = columns(window.row(LINE))
    window.label(1, across, ("Width", "Largeur"), theme.HINT_CENTRED)
    window.label(2, up, ("Height", "Hauteur"), theme.HINT_CENTRED)
    for label, field, text in [(3, 100, ("Image (cm)", "Image (cm)")), (4, 102, ("Spacing (cm)", "Espacement (cm)"))]:
        caption, across, up = columns(window.row(gap=4))
        window.label(label, caption, text)
        window.field(field, across)
        window.field(field + 1, up)
    window.check(10, 11, window.row(LINE).split(16, None)[1], ("Keep proportions", "Conserver les proportions"))
    window.label(5, window.row(LINE, gap=12), ("Spacing counts only when the image is repeated.",
                                               "L’espacement ne sert que si l’image est répétée."), theme.HINT)
    window.answers(70, 71)
    return window


def about():
    """The code draws the picture in the top left corner, and puts the scene's counts into the texts."""
    width, height = artwork.ABOUT_SIZE
    window = Window(18, "about", ("About Lumivex", "À propos de Lumivex"), width, place=CENTRED, kind=ON_TOP)
    window.row(height - 16)
    product = ("Lumivex 2.2, an interactive ray tracer for architects",
               "Lumivex 2.2, le lancer de rayons interactif des architectes")
    window.label(1, window.row(LINE, gap=16), product, theme.HEADING)
    window.rule()
    lines = [(2, ("Materials: %d", "Matériaux : %d")), (5, ("Lights: %d", "Lumières : %d")),
             (3, ("Points: %d", "Points : %d")), (4, ("Triangles: %d", "Triangles : %d")),
             (6, ("Memory in use: %.1lf MB", "Mémoire utilisée : %.1lf Mo")), (7, (" ", " "))]
    for pair in zip(lines[::2], lines[1::2]):
        for (item, text), box in zip(pair, window.row(LINE).split(None, None)):
            window.label(item, box, text)
    return window


def windows():
    return [render(), preferences(), dxf_options(), map_placement(), about()]
