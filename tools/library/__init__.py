"""The sources of the shader library; see make_library.py."""
