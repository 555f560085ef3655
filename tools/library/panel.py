"""A shader's panel, laid out from the top, one labelled row a control. Each method returns what its control gives."""

from resources import picker
from resources.layout import CONTROL, GAP, LINE, MARGIN, PALETTE_PLACE, PALETTE_WIDTH as WIDTH, Box
from resources.theme import REGULAR

from .graph import Graph, Kind, numbers
from .tree import RAMP_LENGTH, rgb

BAR_WIDTH, SWATCH_WIDTH, BUTTON_WIDTH, DIAL, LAMP, TALL_ROW = 176, 40, 32, 56, 12, 64
COLUMN = WIDTH - MARGIN - BAR_WIDTH
CURVE_FRAME = 3
DEFAULT_PANEL = 9999
SENDS_RGB = (1, 1)


class Panel:
    def __init__(self, settings, has_chart):
        """`settings` are values, by label, in place of those with which the controls start."""
        self.graph = Graph()
        self.unused_settings = dict(settings)
        self._has_chart = has_chart
        self._picker = (-1, -1, 0, 0)
        self._y = MARGIN

    def header(self):
        return f"{numbers(*PALETTE_PLACE, WIDTH, self._y + GAP)}\n{numbers(*self._picker)}\n0 1 0\n{DEFAULT_PANEL}\n"

    def swatches(self, *labelled_colours):
        """The colours of the shader, and under them the picker that edits them."""
        colours = [self._swatch(label, levels) for label, levels in labelled_colours]
        if self._has_chart:  # It is centred on the picker's area, and has a line for the chosen name below it.
            self._picker = ((WIDTH - picker.AREA_WIDTH) // 2, self._y - GAP, picker.AREA_WIDTH, picker.HEIGHT)
            self._y += CONTROL
        else:
            self._picker = (MARGIN, self._y, WIDTH - 2 * MARGIN, picker.HEIGHT)
        self._y += picker.HEIGHT + 2 * GAP
        return colours if len(colours) > 1 else colours[0]

    def slider(self, label, value, low=0, high=1, ends=None):
        """`ends` are the words under the two ends of the bar."""
        value = self._setting(label, value)
        if not low <= value <= high:
            raise ValueError(f"{label}: {value} lies outside {low} to {high}")
        rect = self._row(label, BAR_WIDTH, LINE)
        if ends:
            self._text(ends[0], COLUMN, self._y - GAP)
            self._text(ends[1], WIDTH - MARGIN - _width_of(ends[1]), self._y - GAP)
            self._y += LINE - GAP // 2
        self._y += GAP // 2
        return self.graph.add(Kind.SLIDER, value, rect=rect, data=[numbers(low, high)])

    def length(self, label, value, low, high):
        return self.slider(label, value, low, high, (f"{low:g} cm", f"{high:g} cm"))

    def scale(self):
        """Resizes every checker and turbulence together."""
        self.graph.add(Kind.SCALE, 1, [self.slider("Scale", 1, 0.25, 4, ("× 0.25", "× 4"))])

    def dial(self, label):
        angle = self._setting(label, 0)
        return self.graph.add(Kind.DIAL, angle, rect=self._row(label, DIAL, DIAL), data=[numbers(angle)])

    def check_box(self, label, ticked):
        return self.graph.add(Kind.CHECK_BOX, int(self._setting(label, ticked)), rect=self._row(label, LINE, LINE))

    def choice(self, label, first, second):
        """Two radio buttons that release each other: 0 for the first, 1 for the second."""
        chosen = [first, second].index(self._setting(label, first))
        x, y, *size = self._row(label, LINE, LINE)
        radios = []
        for index, name in enumerate((first, second)):
            left = x + index * (BAR_WIDTH // 2 + GAP)
            radios.append(self.graph.add(Kind.RADIO, int(index == chosen), rect=(left, y, *size)))
            self._text(name, left + LINE + GAP // 2, y)
        not_first = 1 - radios[0]
        radios[0].inputs, radios[1].inputs = [1 - radios[1]], [not_first]
        return self.graph.add(Kind.RELAY, chosen, [not_first, radios[1]])

    def turn_button(self, label, caption):
        """Turns the pattern to the next axis. The dead-end relay makes the button read back as released."""
        x, y, *_ = rect = self._row(label, BUTTON_WIDTH, CONTROL)
        self._text(caption, x + BUTTON_WIDTH + GAP, y + (CONTROL - LINE) // 2)
        self.graph.add(Kind.RELAY, 0, [self.graph.add(Kind.ROTATE, 0, [self.graph.add(Kind.BUTTON, rect=rect)])])

    def curve(self, label, function):
        """A ramp, which starts as the function's values from 0 to 1."""
        points = [round(min(max(function(index / (RAMP_LENGTH - 1)), 0), 1), 3) for index in range(RAMP_LENGTH)]
        inside_frame = Box(*self._row(label, BAR_WIDTH, TALL_ROW)).grown(-CURVE_FRAME)
        curve = self.graph.add(Kind.CURVE, rect=inside_frame, data=["0 1", numbers(0, RAMP_LENGTH), numbers(*points)])
        curve.points = points
        return curve

    def lamp(self, caption, control, threshold):
        """Passes the control's value on. Reading back through `abs` counts as inexact, so it only sets the lamp."""
        relay = abs(control)
        relay.read_first = True
        self._text(caption, COLUMN + LAMP + GAP, self._y)
        rect = (COLUMN, self._y + (LINE - LAMP) // 2, LAMP, LAMP)
        self._y += LINE + GAP
        return self.graph.add(Kind.LAMP, control.value, [relay], rect=rect, data=[numbers(threshold)])

    def picture(self, label, image):
        self.graph.add(Kind.PICTURE, rect=self._row(label, TALL_ROW, TALL_ROW), data=[f'"{image}"'])

    def _swatch(self, label, levels):
        """Its links take their channels in the reverse of the order in which the relays are listed."""
        levels = self._setting(label, levels)
        swatch = self.graph.add(Kind.SWATCH, rect=self._row(label, SWATCH_WIDTH, CONTROL), formats=SENDS_RGB,
                                data=[numbers(*levels)])
        return tuple(reversed([self.graph.add(Kind.RELAY, value, [swatch]) for value in reversed(rgb(*levels))]))

    def _setting(self, label, default):
        return self.unused_settings.pop(label, default)

    def _row(self, label, width, height):
        """Writes the label, and gives the place of its control."""
        if MARGIN + _width_of(label) > COLUMN:
            raise ValueError(f'the label "{label}" is too long')
        self._text(label, MARGIN, self._y + (min(height, CONTROL) - LINE) // 2)
        self._y += height + GAP
        return COLUMN, self._y - height - GAP, width, height

    def _text(self, text, x, y):
        if x + _width_of(text) > WIDTH:
            raise ValueError(f'"{text}" does not fit the panel')
        self.graph.add(Kind.TEXT, rect=(x, y, _width_of(text), LINE), name=text)


def _width_of(text):
    return int(REGULAR.width(text)) + 3
