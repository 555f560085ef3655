#!/usr/bin/env python3
"""Fail when a folder of src/ includes one that comes after it, when Qt is included outside the platform layer, or
when the renderer's own program includes anything above the engine.

Every folder's library has the whole of src/ as its include root, so the compiler alone would let any of these through.
The includes are read twice. As text, every file's: an include is resolved as the compiler resolves it (beside the
file first, then from src/), so that `../` and `scene/../` spellings count for the folder they reach. And, given a
build folder, as the compiler read them: Ninja keeps the headers that each object was compiled from, which is the
truth whatever the spelling, a macro or a link. For such an object the compiler is asked once more, for its tree of
includes, to name the file that includes the header.

    check_layers.py [BUILD_FOLDER]
"""
import functools
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "src"
RENDER_STILL = ROOT / "tools" / "render_still.cpp"
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"/(qt[56]|Qt[A-Za-z]*)/")


def read_layers():
    lists = re.search(r"^set\(LUMIVEX_LAYERS (system[^)]*)\)$", (SRC / "CMakeLists.txt").read_text(), re.M)
    if not lists:
        sys.exit("No LUMIVEX_LAYERS in src/CMakeLists.txt.")
    return lists.group(1).split()


LAYERS = read_layers()
ENGINE = LAYERS[: LAYERS.index("platform")]


def layer_of(path):
    """The folder of src/ that holds a file, or None outside src/."""
    try:
        parts = Path(os.path.realpath(path)).relative_to(SRC).parts
    except ValueError:
        return None
    return parts[0] if len(parts) > 1 and parts[0] in LAYERS else None


def fault(source, header):
    """Why the source may not include the header, or None when it may."""
    if QT_HEADER.search(str(header)):
        return None if layer_of(source) == "platform" else "Qt is seen by the platform layer alone"
    below = layer_of(header)
    if below is None:
        return None
    if Path(source).resolve() == RENDER_STILL:
        return None if below in ENGINE else f"render_still is built of the engine alone, and {below} is not of it"
    above = layer_of(source)
    if above is not None and LAYERS.index(below) > LAYERS.index(above):
        return f"{below} comes after {above}"
    return None


def resolve(file, spelled, quoted):
    """Where the compiler finds an include of ours: beside the file for quotes, then from the include root. A Qt
    header, which is not below src/, is known by its name, and a header that is not there by its spelling."""
    for folder in ([file.parent] if quoted else []) + [SRC]:
        # Not normalised first: like the compiler, `scene/../` needs a folder `scene` where it looks.
        if (folder / spelled).exists():
            return folder / spelled
    return Path("/Qt", spelled) if spelled.startswith("Q") else SRC / os.path.normpath(spelled)


def text_faults():
    files = sorted(p for p in [*SRC.rglob("*"), RENDER_STILL] if p.suffix in (".h", ".cpp") and p.exists())
    for file in files:
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
            found = INCLUDE.match(line)
            header = found and resolve(file, found.group(2), found.group(1) == '"')
            reason = header and fault(file, header)
            if reason:
                yield f"{file.relative_to(ROOT)}:{number}: {line.strip()}: {reason}"


def compiled_deps(build):
    """For each object, its source and the headers that the compiler read for it."""
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    source, headers = None, []
    for line in listing.splitlines() + [""]:
        if line.startswith("    "):
            # Ninja writes a path within its own folder relative to that folder.
            path = os.path.join(build, line.strip())
            if source is None:
                source = path
            else:
                headers.append(path)
        elif source is not None:
            yield source, headers
            source, headers = None, []


@functools.cache
def compile_commands(build):
    entries = json.loads((Path(build) / "compile_commands.json").read_text())
    return {os.path.realpath(entry["file"]): entry for entry in entries}


def includer(build, source, header):
    """The file that includes the header for that source, and the line of the include, from the compiler's tree."""
    entry = compile_commands(build).get(os.path.realpath(source))
    if entry is None:
        return source, None
    words, command = shlex.split(entry["command"]), []
    dropped = {"-o", "-MF", "-MT", "-MQ"}
    skip = False
    for word in words:
        if skip or word in dropped:
            skip = not skip
        elif word not in ("-c", "-MD", "-MMD"):
            command.append(word)
    tree = subprocess.run(command + ["-E", "-H", "-o", os.devnull], cwd=entry["directory"], capture_output=True, text=True)
    parents = [source]
    for line in tree.stderr.splitlines():
        dots = re.match(r"^(\.+) (.*)$", line)
        if not dots:
            continue
        depth, path = len(dots.group(1)), dots.group(2)
        parents[depth:] = [path]
        if os.path.realpath(path) == os.path.realpath(header):
            parent = Path(os.path.realpath(parents[depth - 1]))
            for number, text in enumerate(parent.read_text(errors="replace").splitlines(), 1):
                found = INCLUDE.match(text)
                if found and Path(found.group(2)).name == Path(header).name:
                    return parent, number
            return parent, None
    return source, None


def shown(path):
    real = Path(os.path.realpath(path))
    return str(real.relative_to(ROOT)) if real.is_relative_to(ROOT) else str(path)


def compiled_faults(build):
    found = {}  # header: the file that includes it, and the line, as found for one object
    for source, headers in compiled_deps(build):
        if layer_of(source) is None and Path(source).resolve() != RENDER_STILL:
            continue
        for header in headers:
            reason = fault(source, header)
            if not reason:
                continue
            known = found.get(os.path.realpath(header))
            # Asking the compiler takes a while; a header that many objects include is asked about once.
            if known is None or str(known[0]) not in map(os.path.realpath, [source, *headers]):
                known = found[os.path.realpath(header)] = includer(build, source, header)
                file, number = known
                where = f"{shown(file)}:{number}" if number else shown(file)
                yield f"{where}: includes {shown(header)}, compiled into {shown(source)}: {reason}"
            break


def main():
    faults = list(text_faults())
    if len(sys.argv) > 1:
        faults += compiled_faults(sys.argv[1])
    for fault in dict.fromkeys(faults):
        print(fault)
    if faults:
        sys.exit("These includes break the order of the layers.")


if __name__ == "__main__":
    main()
