"""The festival's screen, opened from the city's note on a running festival: its card keeps the art short, so that the
prize track under it shows its first two ranks whole, and the strip of the next big prize keeps below them, at a
middling window and at a small one, where the texts are larger, in both languages. In the festival's city the
countdown over the quests holds its text inside its pill, and keeps off the quests' cards."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

TRACK = "ScreenFestival/Frame/SafeArea/BetweenBars/Body/Track"
LOOK = {"en-US": "Take a look", "de-DE": "Ansehen"}


def inside_rect(rect, outer):
    return (outer[0] <= rect[0] and outer[1] <= rect[1] and rect[0] + rect[2] <= outer[0] + outer[2]
            and rect[1] + rect[3] <= outer[1] + outer[3])


class FestivalTrack(driver.PlayTest):
    def test_the_track_shows_two_whole_ranks_above_the_next_big_prize(self):
        for size, locale in (("540x960", "en-US"), ("360x640", "en-US"), ("360x640", "de-DE")):
            with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-06T12:00:00Z", "--size", size,
                             "--locale", locale, program="stage", data=f"data_{size}_{locale}") as game:
                if locale == "de-DE":
                    game.do('wait-for "Akzeptieren" 10', 'tap "Akzeptieren"')
                game.do(f'wait-for "{LOOK[locale]}" 30', "wait 1", f'tap "{LOOK[locale]}"',
                        f"wait-for {TRACK}/Milestone/Slide 10", "wait 2", f"screenshot track_{size}_{locale}.png")
                things = game.dump()
            with self.subTest(size=size, locale=locale):
                track = [thing["rect"] for thing in things if thing["path"].endswith(f"{TRACK}/List")][0]
                strip = [thing["rect"] for thing in things if thing["path"].endswith(f"{TRACK}/Milestone/Slide")][0]
                cards = sorted((thing["rect"] for thing in things
                                if thing["path"].endswith(("WidgetFestivalRewardTier/Free/Card",
                                                           "WidgetFestivalRewardTier/Paid/Card"))),
                               key=lambda rect: rect[1])
                self.assertGreaterEqual(len(cards), 4, "the first two ranks show their prizes")
                # What the track's edge cuts off shows no more: a card of the second rank is as tall as one of the
                # first.
                whole = max(card[3] for card in cards[:2])
                for card in cards[:4]:
                    self.assertTrue(inside_rect(card, track), f"{card} outside the track {track}")
                    self.assertGreaterEqual(card[3], whole - 1, f"{card} is cut by the track's edge {track}")
                    self.assertFalse(driver.overlaps(card, strip), f"the next big prize {strip} over {card}")
                # A golden prize still to win under the lock shows its icon whole: the lock stands in a corner.
                locks = [thing["rect"] for thing in things if thing["path"].endswith("/Paid/Lock/Icon")]
                prizes = [thing["rect"] for thing in things if thing["path"].endswith("/Paid/Icon")]
                self.assertTrue(locks and prizes, "the golden prizes are locked")
                self.assertEqual([(lock, prize) for lock in locks for prize in prizes if driver.overlaps(lock, prize)],
                                 [])

    def test_the_countdown_in_the_festival_s_city_keeps_its_text_in_its_pill_above_the_quests(self):
        for size in ("540x960", "360x640"):
            with driver.Game("--scene", "Stage/Festival/Player", "--now", "2027-01-06T12:00:00Z", "--size", size,
                             program="stage", data=f"data_{size}") as game:
                game.do('wait-for "Take a look" 30', "wait 1", 'tap "Take a look"', "wait 3",
                        'tap "Enter"', "wait-for QuestHUD/Festival/Label 30", "wait 4",
                        f"screenshot countdown_{size}.png")
                things = game.dump()
            with self.subTest(size=size):
                pill = [thing["rect"] for thing in things if thing["path"].endswith("QuestHUD/Festival")][0]
                label = [thing for thing in things if thing["path"].endswith("QuestHUD/Festival/Label")][0]
                quests = [thing["rect"] for thing in things if thing["path"].endswith(("Grid/Quest00", "Grid/Quest01",
                                                                                      "Grid/Quest02"))]
                self.assertTrue(label["text"].startswith("Ends in"), label)
                self.assertTrue(inside_rect(label["rect"], pill), f"the text {label['rect']} leaves its pill {pill}")
                self.assertTrue(quests, "the quests show")
                for quest in quests:
                    self.assertFalse(driver.overlaps(pill, quest), f"the countdown {pill} over the quest {quest}")


unittest.main()
