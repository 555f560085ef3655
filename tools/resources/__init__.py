"""The sources of everything under resources/; tools/make_resources.py says how they fit together."""
