"""The material palettes, the materials list and the editor of image layers."""

from .. import faces, messages, picker, theme
from ..layout import (BOTTOM, CAPTION_WIDTH, CONTROL, GAP, LINE, SIDE_HEIGHT, SIDE_PLACE, SIDE_WIDTH, STRETCH,
                      VALUE_WIDTH, Box, Window)
from ..theme import FRAME_WIDTH

MATERIAL = ("Material", "Matériau")
SHININESS = ("Shininess", "Brillance")


def _leaves(window):
    """The code centres a swatch for each of the material's colours in item 8000."""
    heading, leaves = window.row().split(None, 224, gap=0)
    window.text(heading, ("Colour", "Couleur"), theme.HEADING)
    window.item(8000, leaves)
    window.template(8001, faces.swatch(CONTROL, CONTROL))


def _finish(window, bar, caption, lamp, lamp_label=None):
    """The lamp lights at the end of the slider's travel, where the surface starts to reflect. With an item for its
    text, the palette can grey that."""
    light, text = window.slider(bar, caption, None, ("Matt to glossy", "Mat à brillant")).split(12, None, gap=4)
    window.item(lamp, light.middle(12), faces.lamp())
    if lamp_label is None:
        window.text(text, ("Mirror", "Miroir"), theme.HINT)
    else:
        window.label(lamp_label, text, ("Mirror", "Miroir"), theme.HINT)


def _pattern(window):
    window.section(("Pattern", "Motif"))
    window.slider(7003, 7004, 7005, ("Scale", "Échelle"))
    caption, smaller, larger, _ = window.row().split(CAPTION_WIDTH, None, None, VALUE_WIDTH, gap=4)
    window.text(caption, ("Slider’s range", "Plage du curseur"))
    window.button(7006, smaller, ("÷ 10", "÷ 10"))
    window.button(7007, larger, ("× 10", "× 10"))
    caption, rotate, line_up = window.row().split(CAPTION_WIDTH, None, None, gap=4)
    window.text(caption, ("Direction", "Orientation"))
    window.button(7000, rotate, ("Turn", "Tourner"))
    window.button(7002, line_up, ("Line up", "Aligner"))
    window.hint(("Ctrl+click in the view to start the pattern there.",
                 "Ctrl+clic dans la vue y place l’origine du motif."))


def simple():
    window = Window(1, "material_simple", MATERIAL, flags=())
    _leaves(window)
    picker.add_to(window)
    window.section(("Surface", "Surface"))
    _finish(window, 500, None, 502)
    window.slider(501, None, None, SHININESS)
    _pattern(window)
    return window


def advanced():
    window = Window(2, "material_advanced", MATERIAL, flags=())
    _leaves(window)
    picker.add_to(window)
    window.section(("Surface", "Surface"))
    names = [("Diffuse colour", "Couleur diffuse"), ("Highlights", "Éclats"), ("Transparency", "Transparence"),
             ("Reflection", "Reflet"), ("Glow", "Lueur")]
    pitch = CONTROL + 4
    rows, number = window.row(len(names) * pitch - 4).split(None, 88, gap=32)
    for index, name in enumerate(names):
        swatch, label = rows.with_height(CONTROL).moved(0, index * pitch).split(40, None, gap=4)
        window.swatch(index, swatch)
        window.item(10 + index, label, faces.row_button(*label.size), name, theme.ROW_BUTTON)
    window.label(201, number.with_height(CONTROL), style=theme.LABEL_CENTRED,
                 may_show=messages.named("shininess", "refraction_index", "glow_exponent"))
    window.bar(200, number.split(None, LINE, None)[1].middle(number.height - 2 * pitch))
    window.field(202, Box(number.x, number.bottom - CONTROL, number.width, CONTROL))
    _pattern(window)
    return window


def materials_list():
    window = Window(7, "materials_list", ("Materials", "Matériaux"), SIDE_WIDTH, SIDE_HEIGHT, SIDE_PLACE,
                    flags=("closeable", "resizeable"), margin=GAP)
    window.row(LINE)
    columns = [(10, None, ("Name", "Nom")), (20, 48, ("Visible", "Visible")), (30, 56, ("Shadow", "Ombre"))]
    window.table(window.row(SIDE_HEIGHT - 69, gap=2), columns, bar=14, arrows=(16, 15), anchor=STRETCH)
    window.template(11, style=theme.LIST_TARGET)
    window.template(12, style=theme.LIST_DIMMED)
    caption, bar, value, _ = window.row(LINE, gap=12).split(88, None, 24, 10, gap=4)
    window.label(50, caption, ("Smoothing (°)", "Lissage (°)"), anchor=BOTTOM)
    window.bar(40, bar, anchor=BOTTOM)
    window.label(60, value, style=theme.VALUE, anchor=BOTTOM)
    return window


def assignment():
    window = Window(9, "material_assignment", ("Assign materials", "Attribuer les matériaux"))
    window.section(("A click in the view selects", "Un clic dans la vue sélectionne"))
    modes = [("One face", "Une face"), ("A smooth surface", "Une surface lisse"),
             ("All connected faces", "Toutes les faces reliées")]
    for index, text in enumerate(modes):
        window.check(2 * index + 1, 2 * index, window.row(LINE), text, radio=True)
    window.rule()
    caption, count = window.row(LINE).split(None, 80)
    window.label(10, caption, ("Selected triangles", "Triangles sélectionnés"))
    window.label(11, count, style=theme.VALUE)
    window.button(30, window.row(28), ("Give them the current material", "Leur attribuer le matériau courant"),
                  primary=True)
    window.section(("Materials", "Matériaux"))
    new, delete = window.row().split(None, None)
    window.button(40, new, ("New material", "Nouveau matériau"))
    window.button(50, delete, ("Delete current", "Supprimer le courant"))
    return window


def _layer_list(window):
    left, thumbnail = window.row(84).split(None, 84)
    table = left.with_height(3 * theme.REGULAR.height + 2 * FRAME_WIDTH)
    window.table(table, [(11, None, None)], bar=12)
    new, delete = Box(left.x, left.bottom - CONTROL, left.width, CONTROL).split(None, None)
    window.button(1, new, ("Add…", "Ajouter…"))
    window.button(2, delete, ("Delete", "Supprimer"))
    window.item(200, thumbnail.grown(-FRAME_WIDTH), frame=theme.OUTLINE)
    # Without layers neither control exists, so their outlines are painted as well.
    for box in (table.split(None, faces.SCROLL_BAR_WIDTH, gap=2)[0], thumbnail):
        window.item(None, box.grown(-FRAME_WIDTH), frame=theme.OUTLINE, unchecked=True)


def _layer_placement(window):
    window.section(("Placement", "Placement"))
    side = 56
    caption, mode, turn, _, dial = window.row(side, gap=0).split(CAPTION_WIDTH, 46, None, 2, side, gap=4)
    window.label(88, caption, ("Mapping", "Projection"))
    mode = mode.middle(32)
    icon_names = {100: "cube", 99: "question", 101: "upright_cylinder", 102: "lying_cylinder", 103: "sphere",
                  104: "projection", 105: "facing", 106: "cube"}
    for item, icon_name in icon_names.items():
        look = faces.popup_icon(icon_name, *mode.grown(-FRAME_WIDTH).size)
        window.well(item, mode, theme.LIST, look, unchecked=item != 100)
    window.label(89, turn, ("Angle (°)", "Angle (°)"), theme.VALUE)
    window.dial(90, 91, dial)
    window.slider(50, 51, None, ("Size", "Taille"))
    for item, label, text in [(80, 72, ("Repeat", "Répéter")), (84, 74, ("Flip", "Retourner"))]:
        caption, across, up = window.row(LINE).split(CAPTION_WIDTH, None, None, gap=4)
        window.label(label, caption, text)
        window.check(item, item + 1, across, ("Across", "Largeur"))
        window.check(item + 2, item + 3, up, ("Up", "Hauteur"))
    window.slider(70, 71, None, ("Spacing", "Espacement"))


def _layer_colours(window):
    window.section(("Colours", "Couleurs"))

    def around_swatch(item):
        left, swatch, right = window.row(gap=4).split(CAPTION_WIDTH - 4, 40, None)
        window.swatch(item, swatch)
        return left, right

    (first, hint), (second, between), (tint, amount) = map(around_swatch, (4, 5, 14))
    window.check(6, 7, first, ("Cut out", "Découper"))
    window.label(19, hint, ("Pick it in the picture.", "À piquer dans l’image."), theme.HINT)
    window.check(8, 17, second, ("Also cut out", "Et aussi"))
    window.check(9, 18, between, ("And all between", "Et entre les deux"))
    window.label(16, tint, ("Tint", "Teinte"))
    window.bar(15, amount.middle(LINE))
    picker.add_to(window)


def layer_editor():
    window = Window(10, "layer_editor", ("Image layers", "Calques d’image"))
    _layer_list(window)
    _layer_placement(window)
    window.section(("Surface", "Surface"))
    _finish(window, 20, 21, 22, 23)
    window.slider(30, 31, None, SHININESS)
    window.slider(40, 41, None, ("Transparency", "Transparence"))
    window.button(62, window.slider(60, 61, None, ("Bump", "Relief")).middle(22), ("Clear", "Ôter"))
    _layer_colours(window)
    return window


def windows():
    return [simple(), advanced(), materials_list(), assignment(), layer_editor()]
