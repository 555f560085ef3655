"""The menu bar. An entry is (command, English, French, options); & stands before the letter that chooses it."""

from typing import NamedTuple

MAX_SHORTCUTS = 64  # Every entry with a letter takes a place in the toolkit's table, with or without a Ctrl key.
RESERVED_KEYS = "AHIKLMU"  # The view's key handler has these.


class Entry(NamedTuple):
    command: int
    english: str
    french: str
    key: str = None
    checkable: bool = False


ABOUT = ("About Lumivex…", "À propos de Lumivex…")
SEPARATOR = None

MENUS = [
    (("&File", "&Fichier"), [
        Entry(3, "&New", "&Nouveau", "N"),
        Entry(1, "&Open…", "&Ouvrir…", "O"),
        SEPARATOR,
        Entry(91, "Import &DXF…", "Importer un &DXF…"),
        Entry(90, "Import &GS1…", "Importer un &GS1…"),
        Entry(92, "Import S&YN…", "Importer un S&YN…"),
        SEPARATOR,
        Entry(4, "&Save", "&Enregistrer", "S"),
        Entry(5, "Save &As…", "Enregistrer &sous…"),
        SEPARATOR,
        Entry(11, "Page Set&up…", "&Mise en page…"),
        Entry(12, "&Print…", "&Imprimer…", "P"),
        SEPARATOR,
        Entry(999, "&Quit", "&Quitter", "Q"),
    ]),
    (("&Edit", "Édition"), [
        Entry(20, "&Undo Edit", "&Annuler la modification", "Z"),
        SEPARATOR,
        Entry(21, "Cu&t", "Cou&per", "X"),
        Entry(22, "&Copy", "&Copier", "C"),
        Entry(23, "&Paste", "C&oller", "V"),
        Entry(25, "Copy &View as Picture", "Copier la &vue comme image"),
        SEPARATOR,
        Entry(14, "P&references…", "P&références…"),
    ]),
    (("&View", "&Affichage"), [
        Entry(44, "&Refresh", "&Actualiser"),
        SEPARATOR,
        Entry(40, "&Zoom In on an Area", "&Zoomer sur une zone"),
        Entry(41, "M&ove the Zoomed Area", "&Déplacer la zone agrandie"),
        Entry(42, "&Full View", "&Vue entière"),
        SEPARATOR,
        Entry(60, "Reflection &and Refraction", "&Reflets et réfraction", checkable=True),
        Entry(61, "&Transparency", "&Transparence", checkable=True),
        Entry(62, "&Shadows", "&Ombres", checkable=True),
    ]),
    (("&Scene", "&Scène"), [
        Entry(32, "&Lights", "&Lumières", checkable=True),
        Entry(36, "&Viewpoints", "&Points de vue", checkable=True),
        Entry(31, "&Background", "&Fond", checkable=True),
        Entry(34, "&Atmosphere", "&Atmosphère", checkable=True),
    ]),
    (("&Materials", "&Matériaux"), [
        Entry(30, "&Edit Material", "&Modifier le matériau", checkable=True),
        Entry(50, "Image &Layers", "&Calques d’image", checkable=True),
        Entry(33, "&Assign to Faces", "&Attribuer à des faces", checkable=True),
        Entry(112, "S&witch Simple / Advanced Palette", "&Palette simple / avancée"),
        SEPARATOR,
        Entry(51, "&Shader Library", "&Bibliothèque de shaders"),
        Entry(6, "&New Shader from Material", "&Nouveau shader d’après le matériau"),
        Entry(100, "Change Shader’s Icon", "Changer l’icône du shader"),
        Entry(101, "Change Shader’s Image…", "Changer l’image du shader…"),
        Entry(7, "&Import Shaders…", "&Importer des shaders…"),
    ]),
    (("&Render", "&Rendu"), [
        Entry(80, "Render &Settings…", "&Réglages du rendu…"),
        Entry(81, "&Render to File", "&Calculer l’image", "R"),
        Entry(84, "Res&ume Stopped Render", "Re&prendre un rendu interrompu"),
        SEPARATOR,
        Entry(82, "Render &Another Scene…", "Calculer une &autre scène…"),
        Entry(83, "Render a &Folder of Scenes…", "Calculer un &dossier de scènes…", "B"),
        Entry(85, "&Edit Another Scene’s Settings…", "&Modifier les réglages d’une autre scène…"),
    ]),
    (("&Pictures", "&Images"), [
        Entry(121, "&View a Picture…", "&Voir une image…"),
        Entry(120, "&Slide Show…", "&Diaporama…"),
        Entry(122, "Play a Folder as a &Movie…", "&Lire un dossier comme un film…"),
        SEPARATOR,
        Entry(130, "&Convert a Folder to Targa…", "&Convertir un dossier en Targa…"),
    ]),
    (("&Window", "Fe&nêtre"), [
        Entry(70, "&Materials List", "Liste des &matériaux", checkable=True),
        Entry(73, "Plan View of &Lights", "Vue en plan des &lumières", checkable=True),
        Entry(74, "Plan View of &Viewpoints", "Vue en plan des &points de vue", checkable=True),
        Entry(71, "&Status Bar", "&Barre d’état", checkable=True),
    ]),
]


def _label(marked):
    """The quoted label, and the statement that gives its letter's position."""
    before, mark, after = marked.partition("&")
    if mark and not before.isascii():
        raise ValueError(f"the letter of '{marked}' must come before any accent, as its position counts bytes")
    return f'"{before}{after}"', [f"select_key {len(before) + 1}"] if mark else []


def _entry_line(entry, language):
    if entry is SEPARATOR:
        return "separating_line"
    label, statements = _label((entry.english, entry.french)[language])
    if entry.key:
        if entry.key in RESERVED_KEYS or not statements:
            raise ValueError(f"{label} needs a free Ctrl key, and a letter of its own")
        statements += [f'short_cut_name "Ctrl+{entry.key}"', f'short_cut_key "^{entry.key}"']
    if entry.checkable:
        statements.append("checkable")
    return f"{label} {{ function {entry.command} {' '.join(statements + ['}'])}"


def file(language):
    assert sum(entry is not SEPARATOR for _, entries in MENUS for entry in entries) <= MAX_SHORTCUTS
    blocks = [f'menu_pomme "{ABOUT[language]}"']
    for titles, entries in MENUS:
        title, statements = _label(titles[language])
        lines = statements + [_entry_line(entry, language) for entry in entries]
        blocks.append("\n".join([f"menu {title} {{", *(f"    {line}" for line in lines), "}"]))
    return "\n\n".join(blocks) + "\n"
