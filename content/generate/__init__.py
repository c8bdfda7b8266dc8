"""Turns short tables and scores into the game's art, sound, data and texts. See docs/generators.md."""
