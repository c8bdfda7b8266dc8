"""The first start's screens before the map stand on a scene of their own: the introduction, its film and the word after
the face is picked play over the city, and no bar of the map shows while the splash before the introduction goes, nor
over the choice of face while it comes in. Every loading screen's support line reads "Version" before the version, and
while one loading screen gives way to the next, no tip or support line lies over another."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

PITCH = driver.ONBOARDING.index("wait-for ScreenBiddingGame/Frame 30")
HUD = ("/HUDTop/", "/HUDBottom/")
VERSION_PART = re.compile(r"(.*)/Support/Row/(?:VersionLine/)?(?:Caption|Version)$")
FOOT = re.compile(r"/(?:Support/Row/.*|Hints/Hint)$")


def foot_faults(things):
    """A loading screen's version that does not read "Version" and the number, and a tip or a support line's text that
    lies over another's."""
    faults, lines = [], {}
    for thing in things:
        if thing["text"] and (match := VERSION_PART.match(thing["path"])):
            lines.setdefault(match[1], []).append(thing)
    for screen, parts in lines.items():
        words = " ".join(part["text"] for part in sorted(parts, key=lambda part: part["rect"][0]))
        if not re.fullmatch(r"Version \d+\.\d\d\.\d+", words):
            faults.append(f"{screen.rsplit('/', 1)[-1]} reads {words!r}")
    feet = [thing for thing in things if thing["text"] and FOOT.search(thing["path"])]
    for index, one in enumerate(feet):
        faults += [f"{one['path']} over {other['path']}" for other in feet[index + 1:]
                   if driver.overlaps(one["rect"], other["rect"])]
    return faults


class FirstScreens(driver.PlayTest):
    def test_no_bar_of_the_map_before_the_pitch(self):
        for locale, size in (("en-US", (540, 960)), ("de-DE", (360, 640))):
            with self.subTest(locale=locale), driver.Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                                          data=f"data_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 30', f'tap "{driver.CONSENT[locale]}"')
                # Once the loading screen, which covers all, has gone, and until the introduction's first words, while
                # the splash goes too, no bar shows.
                for _ in range(600):
                    shown = [thing["path"] for thing in game.dump()]
                    if not any("/Loading/ScreenLoading/" in path for path in shown):
                        self.assertEqual([path for path in shown if any(bar in path for bar in HUD)], [],
                                         "a bar before the introduction")
                    if any(path.endswith("/TutorialNewPlayer_01/Box/Step00/Continue/Default") for path in shown):
                        break
                    game.do("wait 0.1")
                for command in driver.ONBOARDING[:PITCH]:
                    game.do(driver.moved(command, size))
                    # Each waits and taps a little at a time, so that what comes and goes between is seen too.
                    for _ in range(4):
                        shown = [thing["path"] for thing in game.dump()]
                        steps = [name for name in ("TutorialNewPlayer_01", "TutorialAvatarSelection_01")
                                 if any(f"/{name}/" in path for path in shown)]
                        for step in steps:
                            self.assertTrue(any(path.endswith(f"/{step}/Scene") for path in shown),
                                            f"{step} has no scene behind it")
                        if any("/ScreenAvatarSelection/" in path for path in shown) and not steps:
                            self.assertEqual([path for path in shown if any(bar in path for bar in HUD)], [],
                                             f"a bar over the choice of face after {command}")
                        game.do("wait 0.1")

    def test_the_loading_screens_feet_read_alone(self):
        for size in ("360x640", "540x960"):
            with self.subTest(size=size), driver.Game("--size", size, data=f"feet_{size}") as game:
                seen, faults = set(), {}
                # From the first notice to the introduction's splash, a few frames at a time; each fault once, with
                # the time when it was first seen.
                for step in range(400):
                    things = game.dump()
                    seen.update(match[1].rsplit("/", 1)[-1] for thing in things
                                if thing["text"] and (match := VERSION_PART.match(thing["path"])))
                    for fault in foot_faults(things):
                        faults.setdefault(fault, round(step * 0.05, 2))
                    if any(thing["path"].endswith("/TutorialNewPlayer_00/Splash/Tagline") for thing in things):
                        break
                    game.do("wait 0.05")
                self.assertEqual(seen, {"ScreenLanding", "ScreenLoadingDLC", "ScreenLoading"})
                self.assertEqual(faults, {})


unittest.main()
