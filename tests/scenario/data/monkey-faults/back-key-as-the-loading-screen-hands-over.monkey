# The back key pressed as the loading screen handed over to the battle: the exit prompt paused
# the game before the fade began, the fade stood still and let no touch through, and nothing
# could be answered (stuck on the fade from step 1225 of the fourth session, action 2662).
# Recorded by the monkey of commit f74199a.
# flags: --monkey 2680 --seed 4015 --window 1280x720
