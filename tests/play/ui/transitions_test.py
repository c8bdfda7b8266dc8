"""What shows between two views: a reveal or a screen comes in over its own backdrop, never over a grey shade or a
half-faded map, and a screen that goes leaves its backdrop or the map in sight, never an empty one."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

FRAMES = 8
# Points beside the popups and lists, in a 540x960 window, between the bars.
SIDE = ((10, 500), (530, 700))


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


class Transitions(driver.PlayTest):
    def frames(self, game, name, *after):
        """The pixels at the side points in each of the frames that follow the command, then once all is settled."""
        game.do(*after)
        for index in range(FRAMES):
            game.do("wait 0.04", f"screenshot {name}_{index}.png")
        game.do("wait 1.5", f"screenshot {name}_settled.png")
        pick = lambda file: [driver.png_pixels(file)[y][x] for x, y in SIDE]  # noqa: E731
        return [pick(f"{name}_{index}.png") for index in range(FRAMES)], pick(f"{name}_settled.png")

    def test_a_quest_s_reveal_comes_in_over_its_own_sky(self):
        with driver.Game("--size", "540x960") as game:
            game.onboard(through="TutorialBusiness00Upgrade_00")
            for _ in range(80):
                shown = game.dump()
                if any(thing["text"] == "Claim" for thing in shown):
                    break
                steps = [thing for thing in shown if "/Tutorials/" in thing["path"] and "/Continue/" in thing["path"]]
                if steps:
                    game.ask(f"tap {steps[0]['path']}")
                game.ask('tap "Produce"')
                game.ask('tap "Buy ×1"')
                game.do("wait 1")
            game.do('tap "Claim"', "wait-for PopupCrateInfo/Frame/Body/Quest/Claim 10", "wait 1")
            # The lesson over the popup stands in for its claim.
            frames, sky = self.frames(game, "reveal", 'tap "Claim"')
            # The sky's rays fade in, and the popup's shade fades out over them: both only darken or lighten it a
            # little. A grey shade, or the map half-faded under it, is far lighter.
            lighter = [(index, point) for index, points in enumerate(frames) for point, settled in zip(points, sky)
                       if point[0] > settled[0] + 20]
            self.assertEqual(lighter, [], f"frames lighter than the reveal's sky {sky}")

    def test_a_screen_comes_in_over_its_backdrop_and_goes_out_to_the_map(self):
        later = driver.play_up_to("Stage/Shop")
        with driver.Game("--size", "540x960", "--now", later) as game:
            game.do("wait-for PopupWelcomeBack/Frame 30", "wait 3")
            game.past_greetings()
            game.do("wait-for Buttons/Shop 30", "wait 3")
            frames, backdrop = self.frames(game, "shop_in", "tap Buttons/Shop")
            self.assertEqual([(index, points) for index, points in enumerate(frames)
                              if not all(near(point, settled, 12) for point, settled in zip(points, backdrop))], [],
                             f"frames that are not the shop's backdrop {backdrop} beside its list")
            frames, city = self.frames(game, "shop_out", "tap ScreenShop/Frame/SafeArea/Header/Close")
            either = [(index, points) for index, points in enumerate(frames)
                      if not all(near(point, a, 12) or near(point, b, 12) for point, a, b in zip(points, backdrop, city))]
            self.assertEqual(either, [], f"frames that are neither the shop's backdrop {backdrop} nor the city {city}")


unittest.main()
