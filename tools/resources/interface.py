"""Writes the interface file: the windows, after every colour, font, style, frame, picture and look that they use."""

from . import theme
from .faces import accent_twins
from .layout import BOTTOM, STRETCH

PICTURE_FOLDER = "faces"
LONGEST_NAME = 31


def _names(things):
    return " ".join(thing.name if thing else "NULL" for thing in things)


def _distinct(things):
    """Each thing once, sorted by name, so that a change to one window moves no other line."""
    by_name = {}
    for thing in filter(None, things):
        if by_name.setdefault(thing.name, thing) != thing or len(thing.name) > LONGEST_NAME:
            raise ValueError(f"the name {thing.name} is too long or stands for two things")
    return [by_name[name] for name in sorted(by_name)]


def _geometry(element, window):
    """Below -2, a height counts from the window's height and a y from its bottom edge."""
    x, y, width, height = element.box
    if element.anchor == STRETCH:
        height -= window.height + 2
    elif element.anchor == BOTTOM:
        y += height - window.height - 2
    return f"{x} {y} {width} {height}"


def _element_line(element, window, catalogue):
    where = _geometry(element, window)
    message = catalogue.number(element.text) if element.text else -1
    if element.number is not None:
        dress = _names((element.style, element.frame))
        return f"item: {element.number} {element.look.name} {where} {message} {dress} NULL"
    if element.picture:
        return f"image: {element.picture.name} {element.box.x} {element.box.y}"
    if element.frame:
        return f"cadre: {element.frame.name} {where}"
    return f"message: {message} {where} {element.style.name}"


def _window_block(window, catalogue):
    lines = [f"window: {window.number}", f"type: {window.kind}", "position: %d %d" % window.place,
             f"size: {window.width} {window.height}", f"background: {theme.WINDOW.name}"]
    lines += [f"{flag}: 1" for flag in window.flags]
    if window.title:
        lines.append(f"title: {catalogue.number(window.title)}")
    lines += [_element_line(element, window, catalogue) for element in window.elements]
    return [f"begin: {window.name}", *(f"    {line}" for line in lines), "end:"]


class Interface:
    def __init__(self, windows, named_looks):
        """The named looks are those that no item uses, which the code finds by their names."""
        problems = [f"{window.name}: {problem}" for window in windows for problem in window.problems()]
        if problems:
            raise ValueError("\n".join(problems))
        self.windows = windows
        elements = [element for window in windows for element in window.elements]
        self.styles = _distinct(element.style for element in elements)
        self.frames = _distinct(element.frame for element in elements)
        looks = [element.look for element in elements]
        self.looks = _distinct(looks + named_looks + accent_twins(looks))
        faces = [picture for look in self.looks for picture in (look.normal, look.pressed, look.thumb)]
        self.pictures = _distinct([element.picture for element in elements] + faces)

    @staticmethod
    def file_of(picture):
        return f"{PICTURE_FOLDER}/{picture.name}.tga"

    def _definitions(self):
        styles = {style: style.normal + style.highlighted + style.disabled for style in self.styles}
        frames = {frame: (frame.fill, *frame.top_left, *frame.bottom_right) for frame in self.frames}
        # A picture must name both of its special colours, so it names one that it does not hold.
        unused = theme.Colour("unused", 0xFF00FE)
        pictures = {picture: (picture.replace or unused, picture.key or unused) for picture in self.pictures}
        colours = _distinct(sum([*styles.values(), *frames.values(), *pictures.values()], ()))

        return [
            ["color: %s %d %d %d" % (colour.name, *colour.rgb) for colour in colours],
            [f"font: {font.name} {font.number} 0" for font in (theme.BOLD, theme.REGULAR)],
            [f"style: {style.name} {style.font.name} {style.alignment} {_names(used)}"
             for style, used in styles.items()],
            [f"cadre: {frame.name} {_names(used)}" for frame, used in frames.items()],
            [f"pict: {picture.name} {self.file_of(picture)} {_names(used)} 1" for picture, used in pictures.items()],
            [f"widget: {look.name} {_names((look.normal, look.pressed, look.thumb))} {look.inset} NULL"
             for look in self.looks],
        ]

    def file(self, catalogue):
        blocks = [["name: Lumivex"], *self._definitions(), *(_window_block(each, catalogue) for each in self.windows)]
        return "\n\n".join("\n".join(block) for block in blocks) + "\n"
