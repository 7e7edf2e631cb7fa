# The card reward's box still dropping in when the window turned from 1280x720 to an upright
# 640x960: the entrance put it back where the wide window's centre had been, its close button
# off the right edge (step 11132, action 233 of this run).
# Recorded on commit 9326e37 with the fault mended, by a monkey that used no keys yet: a later
# monkey plays another session from these flags.
# flags: --monkey 240 --seed 3708474641 --window 800x600
