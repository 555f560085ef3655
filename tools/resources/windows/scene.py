"""The palettes of the scene: background, atmosphere, lights and viewpoints, with their plan views."""

from .. import picker, theme
from ..layout import CAPTION_WIDTH, LINE, SIDE_HEIGHT, SIDE_PLACE, SIDE_WIDTH, Window
from ..theme import ACCENT, AMBER, FAINT, FRAME_WIDTH, MUTED, RED, REGULAR, ink_on

SWATCH_WIDTH = 40
DIAL = 64


def _swatch(window, item, box, text):
    swatch, caption = box.split(SWATCH_WIDTH, None)
    window.swatch(item, swatch)
    window.text(caption, text)


def _named_list(window, rows, mark_heading):
    """The names with their column of marks, and the buttons under them."""
    window.row(LINE - 4)
    box = window.row(rows * REGULAR.height + 2 * FRAME_WIDTH, gap=2)
    window.table(box, [(10, None, ("Name (double-click to change)", "Nom (double-clic pour changer)")),
                       (12, 56, mark_heading)], bar=11)
    add, delete, plan = window.row().split(None, None, None)
    window.button(80, add, ("Add", "Ajouter"))
    window.button(81, delete, ("Delete", "Supprimer"))
    window.button(500, plan, ("Plan view", "Vue en plan"))


def _coordinates(window, origin_text):
    """A section of two points as columns, under the section's heading, beside the names of their axes. The scene's y is
    the height, and comes last. A column is as wide as the longest coordinate, a billion centimetres on the negative
    side."""
    def columns(row):
        return row.split(CAPTION_WIDTH, None, None, gap=4)

    window.rule()
    heading, *names = columns(window.row(LINE))
    window.text(heading, ("Place (cm)", "Position (cm)"), theme.HEADING)
    rows = [columns(window.row(gap=4)) for _ in range(3)]
    for item, text, row in zip((400, 401, 402), [("X", "X"), ("Z", "Z"), ("Height", "Hauteur")], rows):
        window.label(item, row[0], text)
    for column, (item, text) in enumerate([(200, origin_text), (300, ("Target", "Cible"))], 1):
        window.label(item + 4, names[column - 1], text, theme.HINT_CENTRED)
        window.fields(item, [row[column] for row in rows], may_show=[("-1000000000", "-1000000000")])


def background():
    window = Window(14, "background", ("Background", "Fond"))
    window.section(("Colours", "Couleurs"))
    top, bottom = window.row().split(None, None)
    _swatch(window, 40, top, ("Top", "Haut"))
    _swatch(window, 41, bottom, ("Bottom", "Bas"))
    picker.add_to(window)

    window.section(("Gradient", "Dégradé"))
    modes, dial = window.row(DIAL + 20).split(None, 80)
    texts = [("None: one colour", "Aucun : couleur unie"), ("Even", "Régulier"), ("Adjustable", "Réglable")]
    for index, text in enumerate(texts):
        window.check(11 + index, 1 + index, modes.with_height(LINE).moved(0, 4 + 28 * index), text, radio=True)
    window.dial(90, 91, dial.split(None, DIAL, None, gap=0)[1].with_height(DIAL))
    window.text(dial.with_height(LINE).moved(0, DIAL + 4), ("Tilt (°)", "Angle (°)"), theme.HINT_CENTRED)
    caption, bar = window.row(LINE).split(CAPTION_WIDTH, None, gap=4)
    window.label(21, caption, ("Softness", "Douceur"))
    window.bar(20, bar)
    return window


def atmosphere():
    window = Window(16, "atmosphere", ("Atmosphere", "Atmosphère"))
    window.check(20, 21, window.row(LINE), ("Fog", "Brouillard"))
    for item, text in [(30, ("Begins at (cm)", "Commence à (cm)")), (40, ("Thickest at (cm)", "Maximal à (cm)"))]:
        caption, field, _ = window.row().split(120, 96, None)
        window.label(item + 1, caption, text)
        window.field(item, field)
    window.hint(("Click in the view where the fog is thickest,", "Cliquez dans la vue là où il est maximal,"),
                ("Ctrl+click where it begins.", "Ctrl+clic là où il commence."))
    window.section(("Colour", "Couleur"))
    _swatch(window, 10, window.row(), ("Colour of the fog", "Couleur du brouillard"))
    picker.add_to(window)
    return window


def lights():
    window = Window(3, "lights", ("Lights", "Lumières"))
    _named_list(window, 5, ("On", "Allumée"))

    window.rule()
    swatch, kinds = window.row(gap=12).split(SWATCH_WIDTH, None)
    window.swatch(0, swatch)
    window.segments(kinds, [(20, ("Bulb", "Ampoule")), (21, ("Sun", "Soleil")), (22, ("Spot", "Spot"))])
    picker.add_to(window)
    window.check(34, 33, window.row(LINE, gap=12), ("Casts shadows", "Projette des ombres"))
    window.slider(30, 31, 32, ("Shadow (%)", "Ombre (%)"))
    window.slider(40, 41, 42, ("Fades from (cm)", "Faiblit dès (cm)"))
    window.slider(50, 51, 52, ("Reaches (cm)", "Portée (cm)"))
    window.slider(60, 61, 62, ("Cone (°)", "Cône (°)"))
    window.slider(70, 71, 72, ("Bright core (%)", "Plein feu (%)"))

    _coordinates(window, ("Light", "Source"))
    window.hint(("Ctrl+click in the view to light that surface.", "Ctrl+clic dans la vue éclaire cette surface."))

    window.section(("Whole scene", "Toute la scène"))
    window.slider(90, 91, 92, ("Ambient (%)", "Ambiance (%)"))
    return window


def viewpoints(number, name, rows):
    window = Window(number, name, ("Viewpoints", "Points de vue"))
    _named_list(window, rows, ("Render", "Rendu"))

    _coordinates(window, ("Eye", "Œil"))

    window.section(("Camera", "Caméra"))
    window.slider(60, 61, 62, ("Field of view (°)", "Champ (°)"))
    caption, dial, button = window.row(DIAL).split(CAPTION_WIDTH, DIAL, None, gap=4)
    window.text(caption, ("Roll (°)", "Roulis (°)"))
    window.dial(40, 41, dial)
    window.button(90, button.split(None, 96)[1].middle(24), ("Set upright", "Redresser"))

    window.section(("Moving about", "Déplacements"))
    window.segments(window.row(), [(20, ("Boxes", "Boîtes")), (21, ("Wireframe", "Fil de fer"))])
    window.check(34, 33, window.row(LINE), ("Redraw while dragging", "Redessiner en continu"))
    window.hint(("Drag in the view to look around. Hold Ctrl", "Glissez dans la vue pour tourner la tête ;"),
                ("to walk forwards, Ctrl+Shift to walk back.", "Ctrl pour avancer, Ctrl+Maj pour reculer."),
                ("Alt orbits; + and - set the walking pace.", "Alt pour orbiter ; + et - règlent l'allure."))
    return window


def plan_view(number, name):
    """The items only carry colours; the second colour of the markers is that of the selected one."""
    window = Window(number, name, ("Plan view", "Vue en plan"), SIDE_WIDTH, SIDE_HEIGHT, SIDE_PLACE,
                    flags=("closeable", "resizeable", "zoomable"))
    styles = [ink_on("plan_model", FAINT), ink_on("plan_camera", ACCENT), ink_on("plan_marker", AMBER, RED),
              ink_on("plan_falloff", AMBER), ink_on("plan_arrows", MUTED)]
    for item, style in enumerate(styles):
        window.template(item, style=style)
    return window


def windows():
    return [background(), atmosphere(), lights(), plan_view(4, "lights_plan"), viewpoints(27, "viewpoints", 6),
            viewpoints(22, "viewpoints_long_list", 13), plan_view(23, "viewpoints_plan")]
