"""The game's 32 x 32 pictures, one module for each thing drawn; importing registers them all."""
from . import beam, commentator, fighters, icon, magistrate, markers  # noqa: F401
