#!/usr/bin/python3
"""Generates everything under resources/, and src/foundation/message_ids.h, from the sources in tools/resources/.

Run it after changing a source, and commit both. It needs PIL and the Liberation Sans font. It refuses a text that
does not fit its box in either language, and controls that overlap.

To add a message that the code shows: give it a row in messages.py, with a free number below 1000. Its name appears in
Msg, Help, Alert or Error.

To add a window: write a function in windows/ and list it in that file's windows(). Take rows from the top with
window.row(), split them into boxes, and put a control in each box (layout.py has them all). Texts are written in
place, as (English, French), and are numbered for you; faces are drawn at the size of their box.

To add an icon: give its strokes a name in icons.py, then use that name in lower case, as in
window.icon_button(item, box, "bin").

Colours and text styles are in theme.py, the menus in menus.py, the defaults in configuration.py.
"""

import sys

sys.dont_write_bytecode = True

from output import ROOT, remove_others, write_if_changed
from resources import artwork, canvas, catalogue, configuration, menus, picker, windows
from resources.interface import PICTURE_FOLDER, Interface

RESOURCES = ROOT / "resources"
CURSOR_FOLDER = "cursors"


def resource_files():
    """The content of every file, by its path within the resource folder."""
    base = configuration.BASE_NAME
    texts = catalogue.Catalogue()
    interface = Interface(windows.all_windows(), picker.looks())
    files = {
        f"{base}0.itf": interface.file(texts),  # First, as it adds the windows' labels to the catalogue.
        f"{base}.def": configuration.defaults_file(),
        f"{base}.pal": picker.swatch_file(),
        "cfg.zkt": configuration.configuration_file(),
        "icon.png": canvas.png(artwork.program_icon()),
        "ikrpropo.tga": canvas.targa(artwork.about_picture()),
        "rien.tga": canvas.targa(artwork.missing_icon()),
    }
    for language in catalogue.LANGUAGES:
        files[f"{base}{language}.mes"] = texts.file(language)
        files[f"{base}{language}.mnu"] = menus.file(language)
    for picture in interface.pictures:
        files[interface.file_of(picture)] = canvas.targa(picture.image)
    for name, strokes in artwork.CURSORS.items():
        files[f"{CURSOR_FOLDER}/{name}.png"] = canvas.png(artwork.cursor(strokes))
    return files


def main():
    try:
        outputs = {RESOURCES / name: content for name, content in resource_files().items()}
    except ValueError as problem:
        sys.exit(str(problem))
    outputs[ROOT / "src/foundation/message_ids.h"] = catalogue.header()
    for path, content in outputs.items():
        write_if_changed(path, content)
    # The program keeps its preferences at the top of the resource folder, so only the subfolders are swept.
    for folder in (PICTURE_FOLDER, CURSOR_FOLDER):
        remove_others(RESOURCES / folder, outputs)


if __name__ == "__main__":
    main()
