"""Every window, one function each."""

from . import dialogs, materials, scene, shaders, system


def all_windows():
    """The error window comes first, so that it can report a fault further down the interface file."""
    return [*system.windows(), *dialogs.windows(), *scene.windows(), *materials.windows(), *shaders.windows()]
