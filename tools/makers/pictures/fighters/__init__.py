"""The fighters, one module a job, imported here in job order (0 to 10).

Each module draws its job's East poses (0 standing, 1 attacking, 2 hit, 3 off balance) and any
West picture that differs from the mirrored East one in more than its colours.
"""
from . import (  # noqa: F401
    country_samurai, sumo_wrestler, karateka, armoured_warrior, thief, idler, the_shadow, shogun,
    ninja, komuso_monk, transformer)
