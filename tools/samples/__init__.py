"""The sources of the sample scenes; see make_samples.py."""
