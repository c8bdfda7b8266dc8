"""What a truck carries is seen whole or not at all while the player is new to deliveries: from a fresh start, played by
the test player, on a small, a middling and a large window in English and in German, no load's pill lies in part under
what is drawn over it at the city's foot and over the road: the tip strip, the bar of the city's tabs, the bottom bar,
a business's card, the arrow of a hint, a lesson's card or arrow. It steps out from under the strip and the arrows, and
it is out of sight while its truck drives behind a bar or a card."""

import collections
import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

PILL = "/WidgetMapTransport/Bubble"
# What stands over the trucks' way, named by what it is.
COVERS = {
    "the tip strip": re.compile(r"/HintBanner/Card$"),
    "the tabs' bar": re.compile(r"/WidgetLineageTabBar\w*/Tabs$"),
    "the bottom bar": re.compile(r"/HUDBottom/Frame$"),
    "a card": re.compile(r"/Panels/WidgetBusinessMap\w*/Card$|/Panels/WidgetMapNewBusinessVenture\w*/.*/Card$"),
    "a hint's arrow": re.compile(r"/Hints/WidgetHint\w*/Prompt/Bob/Arrow$"),
    "a lesson's card": re.compile(r"/Tutorials/\w+/Box$"),
    "a lesson's arrow": re.compile(r"/Tutorials/\w+/Interaction\d*/Arrow/Bob/Sprite$"),
}
LOOKS = 250
WINDOWS = tuple((size, locale) for size in ((360, 640), (540, 960), (1080, 1920)) for locale in ("en-US", "de-DE"))


def covered_loads(things):
    """The loads that something of `COVERS` is drawn over, on a map that no popup covers. A dump lists what is drawn
    in front first."""
    if any("/Popups/" in thing["path"] for thing in things):
        return []
    found = []
    for index, pill in enumerate(things):
        if not pill["path"].endswith(PILL):
            continue
        found += [(pill["rect"], what, cover["rect"]) for cover in things[:index]
                  for what, pattern in COVERS.items()
                  if pattern.search(cover["path"]) and driver.overlaps(pill["rect"], cover["rect"])]
    return found


class TruckLoads(driver.PlayTest):
    def test_a_load_is_seen_whole_or_not_at_all(self):
        def play(game, size, name):
            for command in driver.ONBOARDING:
                game.do(driver.moved(command, size))
            someone = player.Player(game, name.split("_")[1], width=size[0], photograph=False)
            looks, loads, found = [], [], []

            def look():
                looks.append(1)
                loads.extend(thing for thing in someone.shown if thing["path"].endswith(PILL))
                found.extend(covered_loads(someone.shown))
                return len(looks) >= LOOKS

            someone.play_until(look, minutes=30)
            self.assertGreater(len(loads), 20, "the trucks showed their loads")
            under = collections.Counter(what for _, what, _ in found)
            self.assertEqual(dict(under), {},
                             f"loads in part under what is drawn over them, of {len(loads)} seen: {found[:6]}")

        driver.fresh_games(self, WINDOWS, play)


if __name__ == "__main__":
    unittest.main()
