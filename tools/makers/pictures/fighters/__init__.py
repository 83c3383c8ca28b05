"""The fighters, one module a job, each drawing the East poses: 0 standing, 1 attacking, 2 hit,
3 off balance (and a West picture where it differs from the mirrored East one)."""
from . import (  # noqa: F401  (in job order, 0 to 10)
    country_samurai, sumo_wrestler, karateka, armoured_warrior, thief, idler, the_shadow, shogun,
    ninja, komuso_monk, transformer)
