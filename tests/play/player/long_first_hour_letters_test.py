"""The first hour on a small phone's window (360x640), in English and in German, from a fresh start's first guided step
on and then played by the test player up to rank 3 and into its city: every text shown is drawn with capitals at least
9 pixels tall once it has settled."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import first_hour_letters  # noqa: E402


class SmallWindow(first_hour_letters.FirstHourLetters):
    SIZE = (360, 640)


unittest.main()
