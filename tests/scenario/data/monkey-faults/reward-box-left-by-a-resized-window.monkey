# The card reward's box still dropping in when the window turned from 2340x1080 to 1920x1280:
# the entrance put it back where the wide window's centre had been, its close button off the
# right edge (step 27170, action 787 of this run). (First found at seed 3708474641 with the
# window turned from 1280x720 to an upright 640x960; that run went another way once sin and cos
# became the game's own, and this one shows the same fault.)
# Recorded with the fault mended by a monkey that used no keys yet (before f74199a): a later
# monkey plays another session from these flags.
# flags: --monkey 795 --seed 1035 --window 800x600
