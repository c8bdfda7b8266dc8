"""Finds the generators, decides which must run, and keeps the output folder in step."""
