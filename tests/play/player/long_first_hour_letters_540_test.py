"""The first hour on a middling phone's window (540x960), in English and in German, played as on a small one: a larger
window shows no smaller letters, and every text is drawn with capitals at least 9 pixels tall once it has settled."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import first_hour_letters  # noqa: E402


class MiddlingWindow(first_hour_letters.FirstHourLetters):
    SIZE = (540, 960)


unittest.main()
