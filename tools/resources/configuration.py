"""The settings of a first start, and the installation's fixed texts."""

from .theme import BOLD, REGULAR

BASE_NAME = "Lumivex"


def defaults_file():
    return f"""\
# The settings of a first start, before there is a preferences file.
-def_langue 0
-itfnum 0
-win_big_font "Arial" {BOLD.setting} 0
-win_small_font "Arial" {REGULAR.setting} 0
-taille 640 480
-raytracing
-transparency
-shadows
"""


def configuration_file():
    """Scrambled with the running key that foundation/files/config.cpp undoes."""
    start, step, modulus = 113, 47, 251
    text = f"""\
header "Lumivex 2.2"
base_name "{BASE_NAME}"
product_title "Lumivex 2.2"
program_name "lumivex"
scene_types opt cad
"""
    return bytes(byte ^ (start + step * index) % modulus for index, byte in enumerate(text.encode()))
