#!/usr/bin/python3
"""Generates the shader library in shaders/ from the sources in tools/library/.

Usage: make_library.py RENDER_STILL, the path of the program of that name, which renders the icons. `make library`
builds it and runs this. It needs PIL, numpy and the Liberation Sans font.

To add a shader: give it a row in catalogue.py, with a design from designs.py and any images from textures.py. A design
takes its values from the controls that it asks the panel for, so the graph, the panel and the tree always agree.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True

from library import catalogue, icons
from output import ROOT, remove_others, write_if_changed

LIBRARY = ROOT / "shaders"


def rendered_icon(render_still, shader):
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        for file_name, text in icons.studio(shader).files().items():
            (folder / file_name).write_text(text)
        subprocess.run([render_still, ROOT, folder / f"{shader.stem}.opt", folder / "icon.prw"], check=True)
        return (folder / "icon.prw").read_bytes()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files = {"-shaders.lst": catalogue.file()}
    for shader in catalogue.SHADERS.values():
        files |= shader.files()
    for name, content in files.items():
        write_if_changed(LIBRARY / name, content)

    # The icons are rendered from the library as it has just been written.
    icon_files = {f"{stem}.prw": rendered_icon(sys.argv[1], shader) for stem, shader in catalogue.SHADERS.items()}
    for name, content in icon_files.items():
        write_if_changed(LIBRARY / name, content)
    remove_others(LIBRARY, [LIBRARY / name for name in files | icon_files])


if __name__ == "__main__":
    main()
