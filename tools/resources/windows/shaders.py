"""The shader library's windows, and the panels on which shaders lay out their own controls."""

from .. import faces, picker, theme
from ..layout import (BOTTOM, CENTRED, CONTROL, GAP, LINE, MARGIN, ON_TOP, PREVIEW_X, SHELF_HEIGHT, SHELF_Y, SIDE_PLACE,
                      SIDE_WIDTH, STRETCH, Box, Window)
from ..theme import ACCENT, WHITE

ICON = 80
OLDER_PANELS = range(101, 121)


def browser():
    """The code repeats items 0 and 1 over a grid that starts at item 100, whose size is the grid's far margins."""
    grid_x, cell_width = 148, 96
    window = Window(6, "shader_browser", ("Shader library", "Bibliothèque de shaders"), 640, SHELF_HEIGHT,
                    (PREVIEW_X, SHELF_Y), flags=("closeable", "resizeable", "zoomable"))
    window.item(100, Box(grid_x, 4, 2, 2), unchecked=True)
    window.item(0, Box(grid_x, 4, cell_width, ICON))
    window.item(1, Box(grid_x, 4 + ICON + 2, cell_width, LINE), style=theme.LABEL_CENTRED)
    window.template(2, style=theme.ink_on("shader_selected", WHITE, ACCENT))
    window.template(1000, style=theme.LIST)

    # The controls fit beside a single row of shaders.
    column = Box(GAP, GAP, grid_x - GAP, CONTROL)
    window.popup(30, column)
    buttons = column.moved(0, CONTROL + GAP).split(None, None, None, None, gap=4)
    tips = [(10, "left", ("Previous shaders", "Shaders précédents")), (20, "right", ("Next shaders", "Shaders suivants")),
            (50, "list", ("Show or hide the categories", "Afficher ou masquer les catégories")),
            (40, "bin", ("Drag a shader here to delete it", "Glissez un shader ici pour le supprimer"))]
    for (item, icon_name, tip), box in zip(tips, buttons):
        window.icon_button(item, box, icon_name, tip)
    hint = [("Drag a shader onto", "Glissez un shader"), ("a surface in the view.", "sur une surface.")]
    for index, line in enumerate(hint):
        window.text(column.with_height(LINE).moved(0, 2 * (CONTROL + GAP) + index * LINE), line, theme.HINT)
    return window


def categories():
    window = Window(5, "shader_categories", ("Categories", "Catégories"), SIDE_WIDTH, SHELF_HEIGHT,
                    (SIDE_PLACE[0], SHELF_Y), flags=("closeable", "resizeable"), margin=GAP)
    names = window.row(SHELF_HEIGHT - CONTROL - 3 * GAP)
    window.table(names, [(10, None, None)], bar=12, arrows=(14, 13), anchor=STRETCH)
    window.template(11, style=theme.LIST_TARGET)
    add, delete, _ = window.row().split(90, 90, None)
    window.button(80, add, ("Add", "Ajouter"), anchor=BOTTOM)
    window.button(81, delete, ("Delete", "Supprimer"), anchor=BOTTOM)
    return window


def import_progress():
    window = Window(20, "shader_import", ("Importing shaders", "Import de shaders"), 360, place=CENTRED,
                    kind=ON_TOP, flags=())
    icon, side = window.row(ICON).split(ICON, None, gap=MARGIN)
    window.item(10, icon)
    line = side.with_height(LINE)
    window.label(30, line, style=theme.HEADING)
    window.label(40, line.moved(0, 20))
    window.label(20, line.moved(0, 40))
    window.text(line.moved(0, ICON - LINE), ("Press Esc to stop.", "Appuyez sur Échap pour arrêter."), theme.HINT)
    return window


def _panel(number, name):
    """Shaders move the picker's items, as one block, to where they want them."""
    window = Window(number, name, ("Shader", "Shader"), height=400, flags=())
    picker.add_to(window)
    return window


def default_panel():
    """Also holds the templates of every panel's controls, and of the band that leads to the image layers."""
    window = _panel(199, "shader_panel")
    window.template(1, faces.slider(LINE, 80))
    window.template(2, faces.slider(176, LINE))
    window.template(3, faces.swatch(40, CONTROL))
    window.template(4, style=theme.LABEL)
    window.template(5, faces.lamp())
    window.template(6, faces.icon_button("turn", 32, CONTROL))
    window.template(7, faces.dial(56), theme.ink_on("needle", ACCENT, ACCENT))
    window.template(8, style=theme.ink_on("curve", ACCENT), frame=theme.WELL)
    window.template(9, faces.check_box())
    window.template(10, style=theme.LABEL_CENTRED)

    button, text = Box(MARGIN, 0, window.width - MARGIN - GAP, 32).split(104, None)
    for item, has_layers in [(7500, False), (7501, True)]:
        window.item(item, button, faces.layers_button(*button.size, has_layers), ("Layers…", "Calques…"), theme.BUTTON,
                    unchecked=True)
    window.item(7502, text.middle(LINE), text=("Lay images over this material", "Poser des images dessus"),
                style=theme.HINT, unchecked=True)
    window.template(7503, frame=theme.TOP_RULE)
    return window


def windows():
    return [browser(), categories(), import_progress(), default_panel(),
            *(_panel(number, f"older_shader_panel_{number - 100}") for number in OLDER_PANELS)]
