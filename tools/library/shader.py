"""A shader of the library: its names, the function that designs it, and the files that come with it."""

from dataclasses import dataclass

from PIL import Image

from resources import canvas

from . import textures
from .panel import Panel

CHART_SIZE = (288, 88)


@dataclass
class Chart:
    """A custom picker. Each cell is a name and a colour; in a shader with images, cell n also chooses image n."""

    columns: int
    cells: list


@dataclass
class Shader:
    stem: str
    names: tuple
    design: object  # Given a panel and the name of the first image, puts controls on the one and returns the tree.
    images: tuple = ()  # Functions that paint them.
    chart: Chart = None
    sample: tuple = ("ball", 40)  # The shape on its icon, and the size of that.

    @property
    def file_name(self):
        return f"{self.stem}.ash"

    def tree(self, **settings):
        """The tree that a user gets by setting the controls of these labels; "_" stands for a blank."""
        return self._designed({label.replace("_", " "): value for label, value in settings.items()})[1]

    def files(self):
        images = [paint() for paint in self.images]
        files = {self._image_name(number): textures.targa(image) for number, image in enumerate(images)}
        files[self.file_name] = self._text()
        if self.chart:
            background = f"{self.stem}c.tga" if images else ""
            files[f"{self.stem}.cpk"] = self._chart_text(background)
            if images:
                files[background] = canvas.targa(self._chart_picture(images))
        return files

    def _image_name(self, number):
        return f"{self.stem}{number}.tga"

    def _designed(self, settings):
        panel = Panel(settings, has_chart=bool(self.chart))
        tree = self.design(panel, self._image_name(0)) if self.images else self.design(panel)
        if panel.unused_settings:
            raise ValueError(f"{self.stem} has no control {', '.join(panel.unused_settings)}")
        return panel, tree

    def _text(self):
        panel, tree = self._designed({})
        for index, primitive in enumerate(tree.walk()):
            panel.graph.add(primitive.kind, 0, primitive.slots(), formats=(index, 0))
        names = f'"{self.stem}" "{self.names[0]}"'
        return f'!# Lumivex shader\n{names}\n{panel.header()}{panel.graph.text()}!#\n{tree.text()}'

    def _chart_text(self, background):
        rows = len(self.chart.cells) // self.chart.columns
        lines = ["# Width, height, columns, rows", "%d %d %d %d" % (*CHART_SIZE, self.chart.columns, rows),
                 "# Background, frame, grid colour, picking, style",
                 f'"{background}" "NULL" Y 221 221 221 Y "label_centred"']
        for number, (name, colour) in enumerate(self.chart.cells):
            lines.append('%3d %3d %3d  "%s" "%s"' % (*colour, name, self._image_name(number) if self.images else ""))
        return "\n".join(lines) + "\n"

    def _chart_picture(self, images):
        columns = self.chart.columns
        width, height = CHART_SIZE[0] // columns, CHART_SIZE[1] * columns // len(images)
        picture = Image.new("RGB", CHART_SIZE)
        for number, image in enumerate(images):
            cell = image.crop((0, 0, 2 * width, 2 * height)).reduce(2)
            picture.paste(cell, (number % columns * width, number // columns * height))
        return picture
