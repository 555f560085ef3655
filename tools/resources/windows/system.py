"""The toolkit's own windows: errors, questions, progress and status."""

from .. import faces, theme
from ..layout import BARE, CENTRED, CONTROL, GAP, LINE, MARGIN, ON_TOP, Box, Window
from ..theme import AMBER_PALE, INK, MUTED, RED, WHITE, WINDOW, Style

PRODUCT = ("Lumivex", "Lumivex")
CANCEL = ("Cancel", "Annuler")
OK = ("OK", "OK")
LINE_PITCH = 18


def _modal(number, name, width):
    return Window(number, name, PRODUCT, width, place=CENTRED, kind=ON_TOP, flags=("closeable", "modale"))


def _message_lines(window, count, badge=None):
    """Items 0 onwards, over which the code wraps a message."""
    text = window.row(count * LINE_PITCH)
    if badge:
        window.picture(text.x, text.y, badge)
        text = text.split(badge.image.width, None, gap=MARGIN)[1]
    for line in range(count):
        window.item(line, text.with_height(LINE_PITCH).moved(0, line * LINE_PITCH), style=theme.LABEL)


def error():
    window = _modal(50, "error", 432)
    _message_lines(window, 6, faces.badge("exclamation", RED))
    window.button(10, window.row(28, gap=0).split(None, 96)[1], OK, primary=True)
    return window


def message():
    """The field follows the last line in use. Under four lines only the room beside the buttons is left for it."""
    window = _modal(15, "message", 400)
    _message_lines(window, 4)
    spare, refuse, accept = window.row(28, gap=MARGIN).split(None, 96, 96)
    for lines in (1, 2, 3):
        box = Box(MARGIN, MARGIN + lines * LINE_PITCH + GAP, window.width - 2 * MARGIN, CONTROL)
        window.field(11 + lines, box, theme.TEXT_FIELD, unchecked=True)
    window.field(15, spare.middle(CONTROL), theme.TEXT_FIELD)
    window.button(22, refuse, CANCEL)
    window.button(23, refuse, ("No", "Non"), unchecked=True)
    window.button(24, accept, ("Yes", "Oui"), primary=True, unchecked=True)
    window.button(25, accept, OK, primary=True)
    return window


def question():
    window = _modal(21, "question", 432)
    _message_lines(window, 4, faces.badge("question", theme.ACCENT))
    discard, _, cancel, save = window.row(28, gap=0).split(136, None, 96, 96)
    for item in (22, 25):
        window.button(item, discard, ("Don’t save", "Ne pas enregistrer"), unchecked=item == 25)
    window.button(23, cancel, CANCEL)
    window.button(24, save, ("Save", "Enregistrer"), primary=True)
    return window


def progress():
    window = Window(17, "progress", ("Please wait", "Veuillez patienter"), 400, place=CENTRED, kind=ON_TOP, flags=())
    window.label(0, window.row(LINE), style=theme.HEADING)
    for bar in (0, 1):
        window.label(20 + bar, window.row(LINE, gap=12), style=theme.HINT)
        box = window.row(8, gap=4)
        window.item(10 + bar, box, faces.progress_bar(*box.size))
    return window


def status_bar():
    """The message's second pair of colours marks an alert; the figure's three pairs are the states of the memory."""
    window = Window(8, "status_bar", width=1254, height=20, place=(7, 3), kind=BARE, flags=())
    text, caption, figure = Box(GAP, 1, window.width - GAP - 1, 18).split(None, 120, 64)
    window.item(10, text, style=Style("status", "left", (INK, WINDOW), (INK, AMBER_PALE), (INK, WINDOW)))
    window.text(caption, ("Free memory (MB)", "Mémoire libre (Mo)"), theme.HINT_RIGHT)
    window.item(20, figure, style=Style("memory", "middle", (MUTED, WINDOW), (INK, AMBER_PALE), (WHITE, RED)))
    return window


def render_status():
    window = Window(13, "render_status", height=18, flags=())
    window.template(0, style=theme.LABEL_CENTRED)
    return window


def windows():
    return [error(), message(), question(), progress(), status_bar(), render_status()]
