#!/usr/bin/python3
"""Generates everything under resources/, and src/foundation/message_ids.h, from the sources in tools/resources/."""

import sys
from pathlib import Path

sys.dont_write_bytecode = True

from resources import catalogue

ROOT = Path(__file__).resolve().parent.parent


def main():
    texts = catalogue.Catalogue()
    (ROOT / "resources").mkdir(exist_ok=True)
    for language in catalogue.LANGUAGES:
        (ROOT / f"resources/Lumivex{language}.mes").write_text(texts.file(language))
    (ROOT / "src/foundation/message_ids.h").write_text(catalogue.header())


if __name__ == "__main__":
    main()
