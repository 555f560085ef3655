#!/usr/bin/python3
"""Generates the sample scenes in samples/ from the sources in tools/samples/. It needs PIL and numpy.

Their materials are the library's shaders, with settings that the panels offer. A scene holds a copy of each shader's
tree, so run this again after changing a design.
"""

import sys

sys.dont_write_bytecode = True

from output import ROOT, write_if_changed
from samples import gallery, pavilion


def main():
    for sample in (pavilion, gallery):
        for name, text in sample.build().files().items():
            write_if_changed(ROOT / "samples" / name, text)


if __name__ == "__main__":
    main()
