"""Flak art generator: cairo recipes for every picture, sheet and pack of the game."""
