"""The menu bar. An entry is (command, English, French, options); & stands before the letter that chooses it."""

from typing import NamedTuple

MAX_SHORTCUTS = 64  # Every entry with a letter takes a place in the toolkit's table, with or without a Ctrl key.
RESERVED_KEYS = "AHIKLMU"  # With Ctrl, with or without Shift, the view's key handler and the text fields have these.
SHIFT = ("Shift", "Maj")  # As the keyboards of each language name it.


class Entry(NamedTuple):
    command: int
    english: str
    french: str
    key: str = None  # As the file names it: "Ctrl+S", "Ctrl+Shift+S", "F5".
    checkable: bool = False


ABOUT = ("About Lumivex…", "À propos de Lumivex…")
SEPARATOR = None

MENUS = [
    (("&File", "&Fichier"), [
        Entry(3, "&New", "&Nouveau", "Ctrl+N"),
        Entry(1, "&Open…", "&Ouvrir…", "Ctrl+O"),
        SEPARATOR,
        Entry(91, "Import &DXF…", "Importer un &DXF…"),
        Entry(90, "Import &GS1…", "Importer un &GS1…"),
        Entry(92, "Import S&YN…", "Importer un S&YN…"),
        SEPARATOR,
        Entry(4, "&Save", "&Enregistrer", "Ctrl+S"),
        Entry(5, "Save &As…", "Enregistrer &sous…", "Ctrl+Shift+S"),
        SEPARATOR,
        Entry(11, "Page Set&up…", "&Mise en page…"),
        Entry(12, "&Print…", "&Imprimer…", "Ctrl+P"),
        SEPARATOR,
        Entry(999, "&Quit", "&Quitter", "Ctrl+Q"),
    ]),
    (("&Edit", "É&dition"), [
        Entry(20, "&Undo Edit", "&Annuler la modification", "Ctrl+Z"),
        SEPARATOR,
        Entry(21, "Cu&t", "Cou&per", "Ctrl+X"),
        Entry(22, "&Copy", "&Copier", "Ctrl+C"),
        Entry(23, "&Paste", "C&oller", "Ctrl+V"),
        Entry(25, "Copy &View as Picture", "Copier la &vue comme image"),
        SEPARATOR,
        Entry(14, "P&references…", "P&références…"),
    ]),
    (("&View", "&Affichage"), [
        Entry(44, "&Refresh", "&Actualiser", "F5"),
        SEPARATOR,
        Entry(40, "&Zoom In on an Area", "&Zoomer sur une zone", "F8"),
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
        Entry(100, "&Change Shader’s Icon", "C&hanger l’icône du shader"),
        Entry(101, "Change Shader’s I&mage…", "Chan&ger l’image du shader…"),
        Entry(7, "&Import Shaders…", "&Importer des shaders…"),
    ]),
    (("&Render", "&Rendu"), [
        Entry(80, "Render &Settings…", "&Réglages du rendu…", "Ctrl+Shift+R"),
        Entry(81, "&Render to File", "&Calculer l’image", "Ctrl+R"),
        Entry(84, "Res&ume Stopped Render", "Re&prendre un rendu interrompu"),
        SEPARATOR,
        Entry(82, "Render &Another Scene…", "Calculer une &autre scène…"),
        Entry(83, "Render a &Folder of Scenes…", "Calculer un &dossier de scènes…", "Ctrl+B"),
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
    """The quoted label, the statement that gives its letter's position, and the letter."""
    before, mark, after = marked.partition("&")
    # The reader counts characters, as Python does, and not bytes.
    return f'"{before}{after}"', [f"select_key {len(before) + 1}"] if mark else [], after[:1].lower()


def _short_cut(key, language):
    """The statements of the key: the name shown in the language, and the key as the file writes it, Ctrl and a
    letter as menu files always have."""
    *modifiers, last = key.split("+")
    if not set(modifiers) <= {"Ctrl", "Shift"} or (len(last) == 1 and (last in RESERVED_KEYS or "Ctrl" not in modifiers)):
        raise ValueError(f"{key} needs a free Ctrl key, or a function key")
    shown = "+".join(SHIFT[language] if part == "Shift" else part for part in key.split("+"))
    written = f"^{last}" if modifiers == ["Ctrl"] and len(last) == 1 else key
    return [f'short_cut_name "{shown}"', f'short_cut_key "{written}"']


def _entry_line(entry, language):
    if entry is SEPARATOR:
        return "separating_line"
    label, statements, _ = _label((entry.english, entry.french)[language])
    if entry.key:
        if not statements:
            raise ValueError(f"{label} needs a letter of its own for its shortcut to count")
        statements += _short_cut(entry.key, language)
    if entry.checkable:
        statements.append("checkable")
    return f"{label} {{ function {entry.command} {' '.join(statements + ['}'])}"


def _check_letters(labels):
    """Every title and entry has a letter, and no two of one bar or menu have the same."""
    letters = [_label(label)[2] for label in labels]
    if "" in letters or len(set(letters)) != len(letters):
        raise ValueError(f"give each of {labels} a letter of its own")


def file(language):
    entries = [entry for _, menu in MENUS for entry in menu if entry is not SEPARATOR]
    assert len(entries) <= MAX_SHORTCUTS
    keys = [entry.key for entry in entries if entry.key]
    assert len(set(keys)) == len(keys), "two entries have the same key"
    _check_letters([titles[language] for titles, _ in MENUS])
    blocks = [f'menu_pomme "{ABOUT[language]}"']
    for titles, menu in MENUS:
        _check_letters([(entry.english, entry.french)[language] for entry in menu if entry is not SEPARATOR])
        title, statements, _ = _label(titles[language])
        lines = statements + [_entry_line(entry, language) for entry in menu]
        blocks.append("\n".join([f"menu {title} {{", *(f"    {line}" for line in lines), "}"]))
    return "\n\n".join(blocks) + "\n"
