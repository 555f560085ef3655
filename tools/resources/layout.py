"""The vocabulary in which windows are written: rows that split into boxes, and controls that fill a box.

A text is a pair (English, French). Items are numbered as the code of their window expects.
"""

import itertools
from dataclasses import dataclass
from typing import NamedTuple

from . import faces, theme
from .theme import FRAME_WIDTH

MARGIN = 16
GAP = 8
LINE = 16  # A line of text.
CONTROL = 24  # A field, a popup or a palette's button.
PALETTE_WIDTH = 320
CAPTION_WIDTH, VALUE_WIDTH = 104, 56  # The columns at the left and at the right of a palette's sliders.

# The screen, planned for 1280 x 800. The program puts the 640 x 480 preview at (620, 50); the palette and the lists
# make two columns on its left, the shader browser lies under it, and the status bar fills the strip above.
PALETTE_PLACE = (8, 50)
SIDE_PLACE, SIDE_WIDTH, SIDE_HEIGHT = (338, 50), 272, 480
SHELF_Y, SHELF_HEIGHT = 560, 206
PREVIEW_X = 620
TALLEST_PALETTE = SHELF_Y + SHELF_HEIGHT - PALETTE_PLACE[1]
CENTRED = (-1, -1)

# Window types.
CAPTIONED, ON_TOP, BARE = 0, 1, 2

# How a box follows the height of a resizeable window.
STRETCH, BOTTOM = "stretch", "bottom"

PAINTED_LIMITS = {"text": 19, "picture": 9, "frame": 9}  # The toolkit drops any more.


class Box(NamedTuple):
    x: int
    y: int
    width: int
    height: int

    @property
    def right(self):
        return self.x + self.width

    @property
    def bottom(self):
        return self.y + self.height

    @property
    def size(self):
        return self.width, self.height

    def split(self, *widths, gap=GAP):
        """Columns of these widths; those given as None share what is left."""
        spare = self.width - sum(filter(None, widths)) - gap * (len(widths) - 1)
        shares = widths.count(None)
        columns, x = [], self.x
        for width in widths:
            if width is None:
                width = spare // shares
                spare, shares = spare - width, shares - 1
            columns.append(Box(x, self.y, width, self.height))
            x += width + gap
        return columns

    def with_height(self, height):
        return self._replace(height=height)

    def moved(self, x, y):
        return self._replace(x=self.x + x, y=self.y + y)

    def middle(self, height):
        """The band of that height through the middle."""
        return Box(self.x, self.y + (self.height - height) // 2, self.width, height)

    def grown(self, by):
        return Box(self.x - by, self.y - by, self.width + 2 * by, self.height + 2 * by)

    def meets(self, other):
        return self.x < other.right and other.x < self.right and self.y < other.bottom and other.y < self.bottom


NOWHERE = Box(0, 0, LINE, LINE)


@dataclass
class Element:
    """A numbered item, which the code makes a control from, or else a text, frame or picture that is only painted."""

    number: int
    box: Box
    look: faces.Look = faces.PLAIN
    text: tuple = None
    style: theme.Style = None
    frame: theme.Frame = None
    picture: faces.Picture = None
    anchor: str = None
    may_show: list = ()  # Texts that the code puts there, which must fit as well.
    unchecked: bool = False  # May overlap others: a template, an alternative, or a part of another item.

    def __str__(self):
        return f"item {self.number}" if self.number is not None else repr(self.text or self.box)


class Window:
    """Rows are taken from the top down; a window without a given height ends a margin below its last row."""

    def __init__(self, number, name, title=None, width=PALETTE_WIDTH, height=None, place=PALETTE_PLACE, kind=CAPTIONED,
                 flags=("closeable",), margin=MARGIN):
        self.number, self.name, self.title = number, name, title
        self.width, self.place, self.kind, self.flags = width, place, kind, flags
        self.elements = []
        self._height, self._margin, self._bottom = height, margin, None

    @property
    def height(self):
        return self._height or self._bottom + self._margin

    def row(self, height=CONTROL, gap=GAP):
        y = self._margin if self._bottom is None else self._bottom + gap
        self._bottom = y + height
        return Box(self._margin, y, self.width - 2 * self._margin, height)

    def item(self, number, box, look=faces.PLAIN, text=None, style=None, frame=None, **options):
        self.elements.append(Element(number, box, look, text, style, frame, **options))

    def template(self, number, look=faces.PLAIN, style=None, **options):
        """An item that only lends its look or its style to controls that the code places itself."""
        box = Box(0, 0, *look.normal.image.size) if look.normal else NOWHERE
        self.item(number, box, look, style=style, unchecked=True, **options)

    # What is only painted.

    def text(self, box, text, style=theme.LABEL, **options):
        self.item(None, box.middle(LINE), text=text, style=style, **options)

    def picture(self, x, y, picture):
        self.item(None, Box(x, y, *picture.image.size), picture=picture)

    def rule(self):
        row = self.row(1, gap=12)
        self.picture(row.x, row.y, faces.rule(row.width))

    def section(self, title, number=None):
        """A heading, under a rule unless it is the window's first row."""
        if self._bottom is not None:
            self.rule()
        row = self.row(LINE)
        if number is None:
            self.text(row, title, theme.HEADING)
        else:
            self.label(number, row, title, theme.HEADING)

    def hint(self, *lines):
        for index, line in enumerate(lines):
            self.text(self.row(LINE, gap=0 if index else GAP), line, theme.HINT)

    # Controls.

    def label(self, number, box, text=None, style=theme.LABEL, **options):
        self.item(number, box.middle(LINE), text=text, style=style, frame=theme.WIPE, **options)

    def button(self, number, box, text, primary=False, **options):
        look, style = (faces.primary_button, theme.PRIMARY_BUTTON) if primary else (faces.button, theme.BUTTON)
        self.item(number, box, look(*box.size), text, style, **options)

    def icon_button(self, number, box, icon_name, tip):
        """A button that shows only a picture: the tip names it when the pointer rests on it."""
        self.item(number, box, faces.icon_button(icon_name, *box.size), tip)

    def segments(self, box, choices):
        """Joined buttons of which one stays down; the choices are (item, text)."""
        places = ["first"] + ["middle"] * (len(choices) - 2) + ["last"]
        for (number, text), place, part in zip(choices, places, box.split(*[None] * len(choices), gap=0)):
            self.item(number, part, faces.segment(place, *part.size), text, theme.BUTTON)

    def answers(self, cancel, accept, accept_text=("OK", "OK")):
        """A dialog's last row."""
        _, left, right = self.row(28, gap=MARGIN).split(None, 96, 96)
        self.button(cancel, left, ("Cancel", "Annuler"))
        self.button(accept, right, accept_text, primary=True)

    def check(self, number, label, box, text, radio=False):
        """The button reaches across its text, so both take clicks. Without a label item the text is painted."""
        box = box.middle(LINE)
        caption = box.split(faces.MARK, None)[1]
        if label is None:
            self.text(caption, text)
        else:
            self.label(label, caption, text)
        self.item(number, box, faces.radio_button() if radio else faces.check_box(), unchecked=True)

    def well(self, number, box, style, look=faces.PLAIN, text=None, **options):
        """A white box with a hairline along the edge of the given box."""
        self.item(number, box.grown(-FRAME_WIDTH), look, text, style, theme.WELL, **options)

    def field(self, number, box, style=theme.NUMBER_FIELD, **options):
        self.well(number, box, style, **options)

    def fields(self, number, boxes, may_show=()):
        """One control with a number field in each box; the fields are the items that follow it."""
        first, last = boxes[0], boxes[-1]
        whole = Box(first.x, first.y, last.right - first.x, last.bottom - first.y)
        look = faces.wells(*whole.size, tuple(box.moved(-whole.x, -whole.y) for box in boxes))
        self.item(number, whole, look, style=theme.NUMBER_FIELD)
        for part, box in enumerate(boxes, number + 1):
            self.item(part, box.grown(-FRAME_WIDTH), style=theme.NUMBER_FIELD, may_show=may_show, unchecked=True)

    def popup(self, number, box, text=None, **options):
        self.well(number, box, theme.LIST, faces.popup(*box.grown(-FRAME_WIDTH).size), text, **options)

    def swatch(self, number, box):
        self.item(number, box, faces.swatch(*box.size))

    def bar(self, number, box, **options):
        self.item(number, box, faces.slider(*box.size), **options)

    def slider(self, bar, caption, value, text):
        """A row of caption, bar and value. Without a caption item the text is painted. Returns the value's column."""
        left, middle, right = self.row(LINE).split(CAPTION_WIDTH, None, VALUE_WIDTH, gap=4)
        if caption is None:
            self.text(left, text)
        else:
            self.label(caption, left, text)
        self.bar(bar, middle)
        if value is not None:
            self.label(value, right, style=theme.VALUE)
        return right

    def dial(self, number, readout, box):
        self.item(number, box, faces.dial(box.width), style=theme.ink_on("needle", theme.ACCENT, theme.ACCENT))
        self.template(readout, style=theme.LABEL_CENTRED)

    def table(self, box, columns, bar, arrows=None, anchor=None):
        """Lists side by side, each (item, width or None, heading), with a scroll bar and its (up, down) arrows."""
        lists, gutter = box.split(None, faces.SCROLL_BAR_WIDTH, gap=2)
        for (number, width, heading), column in zip(columns, lists.split(*(width for _, width, _ in columns), gap=-1)):
            self.well(number, column, theme.LIST_MARK if width else theme.LIST, anchor=anchor)
            if heading:
                self.text(Box(column.x + 1, column.y - LINE - 2, column.width - 2, LINE), heading,
                          theme.HINT_CENTRED if width else theme.HINT)
        if arrows:
            side = gutter.width
            self.item(arrows[0], gutter.with_height(side), faces.scroll_arrow("up"))
            self.item(arrows[1], Box(gutter.x, gutter.bottom - side, side, side), faces.scroll_arrow("down"),
                      anchor=anchor and BOTTOM)
            gutter = gutter.middle(gutter.height - 2 * side - 4)
        self.item(bar, gutter, faces.scroll_bar(), anchor=anchor)

    # Checks.

    def problems(self):
        """Whatever would show clipped, overlapping or not at all."""
        painted = [element for element in self.elements if element.number is None]
        for kind, limit in PAINTED_LIMITS.items():
            if sum(bool(getattr(element, kind)) for element in painted) > limit:
                yield f"more than {limit} painted {kind}s"
        numbers = [element.number for element in self.elements if element.number is not None]
        if len(set(numbers)) < len(numbers):
            yield "an item number is used twice"
        if self.place == PALETTE_PLACE and self.height > TALLEST_PALETTE:
            yield f"{self.height} pixels is too tall for the screen"
        for element in self.elements:
            yield from self._fitting_problems(element)
        for first, second in itertools.combinations((each for each in self.elements if not each.unchecked), 2):
            if _overlap(first, second):
                yield f"{first} overlaps {second}"

    def _fitting_problems(self, element):
        box = element.box
        if min(box.x, box.y) < 0 or box.right > self.width or box.bottom > self.height:
            yield f"{element} leaves the window"
        is_button = element.look.normal and not element.frame
        room = box.width - abs(element.look.inset) - (GAP if is_button else 0)
        # The text of an item without a style is a tip, which shows beside the pointer.
        for text in itertools.chain(element.text or (), *element.may_show) if element.style else ():
            if element.style.font.width(text) > room:
                yield f"'{text}' needs {element.style.font.width(text):.0f} pixels and has {room}"


def _overlap(first, second):
    """Two wells may share their hairline, and two labels the margin that they wipe."""
    reach = sum(FRAME_WIDTH for element in (first, second) if element.frame)
    if first.frame == second.frame == theme.WELL:
        reach -= 1
    elif first.frame == second.frame == theme.WIPE:
        reach = FRAME_WIDTH
    return first.box.grown(reach).meets(second.box)
