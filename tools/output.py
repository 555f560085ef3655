"""Where the generators put their files."""

from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def write_if_changed(path, content):
    data = content.encode() if isinstance(content, str) else content
    if not path.exists() or path.read_bytes() != data:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print("wrote", path.relative_to(ROOT))


def remove_others(folder, kept):
    """Removes the files of a folder that are not among the given paths."""
    for stale in sorted(set(folder.iterdir()) - set(kept)):
        stale.unlink()
        print("removed", stale.relative_to(ROOT))
