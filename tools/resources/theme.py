"""The colours, fonts, text styles and frames that every window draws with."""

from dataclasses import dataclass
from functools import cache

from PIL import ImageFont


@dataclass(frozen=True)
class Colour:
    name: str
    value: int

    @property
    def rgb(self):
        return self.value >> 16, self.value >> 8 & 255, self.value & 255


WINDOW = Colour("window", 0xDDDDDD)  # Fixed by the toolkit.
WHITE = Colour("white", 0xFFFFFF)
FACE = Colour("face", 0xF6F6F6)
RULE = Colour("rule", 0xC4C6C9)
HAIRLINE = Colour("hairline", 0xADB1B6)
FAINT = Colour("faint", 0x9A9EA4)
MUTED = Colour("muted", 0x585E66)
INK = Colour("ink", 0x1F2328)
ACCENT = Colour("accent", 0x2F6FB5)
ACCENT_DARK = Colour("accent_dark", 0x22538A)
ACCENT_PALE = Colour("accent_pale", 0xD2E2F5)
ACCENT_WASH = Colour("accent_wash", 0xEEF4FC)
AMBER = Colour("amber", 0xD98A1F)
AMBER_PALE = Colour("amber_pale", 0xFBE9C6)
RED = Colour("red", 0xB93A2E)
PLACEHOLDER = Colour("placeholder", 0x808081)  # The pixels of a swatch that the program recolours.


@cache
def _outlines(file):
    return ImageFont.truetype(file, 2048)


@dataclass(frozen=True)
class Font:
    """One of the toolkit's two fonts, at the size that the defaults file asks for."""

    name: str
    number: int
    file: str
    setting: int  # The nominal height for which the toolkit gives this pixel size.
    pixel_size: int = 13
    height: int = 15  # Of a line, and so of a list's row.

    def width(self, text):
        """As the program measures it: without kerning, and with advances that are not fitted to pixels."""
        outlines = _outlines(self.file)
        return sum(map(outlines.getlength, text)) * self.pixel_size / outlines.size


BOLD = Font("bold", 0, "LiberationSans-Bold.ttf", setting=17)
REGULAR = Font("regular", 1, "LiberationSans-Regular.ttf", setting=14)


@dataclass(frozen=True)
class Style:
    """Each pair is a text colour and the colour behind it."""

    name: str
    alignment: str
    normal: tuple
    highlighted: tuple
    disabled: tuple
    font: Font = REGULAR


def _on_window(name, alignment="left", colour=INK, font=REGULAR):
    return Style(name, alignment, (colour, WINDOW), (colour, WINDOW), (FAINT, WINDOW), font)


def _in_list(name, alignment="left", normal=(INK, WHITE)):
    return Style(name, alignment, normal, (WHITE, ACCENT), (FAINT, WHITE))


def _in_field(name, alignment):
    return Style(name, alignment, (INK, WHITE), (INK, ACCENT_WASH), (FAINT, WHITE))


def ink_on(name, colour, background=WHITE):
    """A style that only hands two colours to code that draws by itself."""
    return Style(name, "middle", *[(colour, background)] * 3)


# The interface file tells an alignment by its first letter: left, middle, or d for droite.
LABEL = _on_window("label")
LABEL_CENTRED = _on_window("label_centred", "middle")
VALUE = _on_window("value", "droite")
HEADING = _on_window("heading", font=BOLD)
HINT = _on_window("hint", colour=MUTED)
HINT_CENTRED = _on_window("hint_centred", "middle", MUTED)
HINT_RIGHT = _on_window("hint_right", "droite", MUTED)
TEXT_FIELD = _in_field("text_field", "left")
NUMBER_FIELD = _in_field("number_field", "droite")
LIST = _in_list("list")
LIST_MARK = _in_list("list_mark", "middle")
LIST_DIMMED = _in_list("list_dimmed", normal=(FAINT, WHITE))
LIST_TARGET = _in_list("list_target", normal=(ACCENT_DARK, ACCENT_PALE))
BUTTON = Style("button", "middle", (INK, FACE), (ACCENT_DARK, ACCENT_PALE), (FAINT, WINDOW))
PRIMARY_BUTTON = Style("primary_button", "middle", (WHITE, ACCENT), (WHITE, ACCENT_DARK), (FAINT, WINDOW))
ROW_BUTTON = Style("row_button", "left", (INK, WINDOW), (ACCENT_DARK, ACCENT_PALE), (FAINT, WINDOW))


@dataclass(frozen=True)
class Frame:
    """What the toolkit draws behind a control and in the three pixels around it."""

    name: str
    fill: Colour
    top_left: tuple  # From the outside in.
    bottom_right: tuple  # From the inside out.


FRAME_WIDTH = 3
WELL = Frame("well", WHITE, (HAIRLINE, WHITE, WHITE), (WHITE, WHITE, HAIRLINE))
OUTLINE = Frame("outline", WINDOW, (HAIRLINE, WINDOW, WINDOW), (WINDOW, WINDOW, HAIRLINE))
# Invisible. It wipes a label before each drawing, without which smoothed text would thicken and never grey out.
WIPE = Frame("wipe", WINDOW, (WINDOW,) * 3, (WINDOW,) * 3)
# Around a band as wide as its window, whose outermost left edge lies outside it: only a line above shows.
TOP_RULE = Frame("top_rule", WINDOW, (RULE, WINDOW, WINDOW), (WINDOW,) * 3)
