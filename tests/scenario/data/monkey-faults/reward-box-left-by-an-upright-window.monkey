# The card reward's box still dropping in when the window turned from 1280x720 to an upright
# 640x960: the entrance put it back where the wide window's centre had been, its close button
# off the right edge (step 11132, action 233 of this run).
# flags: --monkey 240 --seed 3708474641 --window 800x600
