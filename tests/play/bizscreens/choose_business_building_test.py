"""Once a venture is chosen, its building takes its founder's place on the card and comes with it as the card settles:
at no moment does it stand over the other venture, the chosen one's price, name or pitch, nor is the founder's disc
left empty, on a small window too, in both languages."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

STAGE = "ScreenChooseBusiness/Frame/SafeArea/BetweenBars/Body/Stage"
BUILDING = f"{STAGE}/Built/BusinessTexture/Picture"


class ChooseBusinessBuilding(driver.PlayTest):
    def test_the_building_comes_with_the_chosen_card(self):
        for size, locale, chosen in (("360x640", "en-US", "A"), ("360x640", "de-DE", "B"), ("540x960", "en-US", "A")):
            other = "B" if chosen == "A" else "A"
            width, height = (int(side) for side in size.split("x"))
            with self.subTest(size=size, locale=locale, chosen=chosen), driver.Game(
                    "--scene", "Stage/ChooseBusiness", "--size", size, "--locale", locale, program="stage",
                    data=f"data_{size}_{locale}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do("wait-for ScreenChooseBusiness 60", "wait 2")
                # Taps high on the screen, clear of both prices, move the intro on.
                for _ in range(4):
                    if game.find(f"Option{chosen}/Card/Cost"):
                        break
                    game.do(f"tap {width // 2} {height // 6}", "wait 2")
                game.do(f"wait-for Option{chosen}/Card/Cost 10", "wait 1.5", f"tap Option{chosen}/Card/Cost")
                looks = []
                for _ in range(12):
                    looks.append(game.dump())
                    game.do("wait 0.1")
                game.do("screenshot settled.png")
                for number, things in enumerate(looks):
                    def rect(path_end):
                        found = [thing["rect"] for thing in things if thing["path"].endswith(path_end)]
                        return found[0] if found else None

                    building = rect(BUILDING)
                    self.assertTrue(building, f"look {number}: the building is shown")
                    disc = rect(f"Option{chosen}/Card/Advisor/Disc")
                    self.assertTrue(driver.inside(driver.middle(building), disc),
                                    f"look {number}: the building {building} off the founder's disc {disc}")
                    covered = [f"Option{chosen}/Card/{part}" for part in ("Cost", "Name", "Pitch")]
                    covered += [f"Option{other}/Card/{part}" for part in ("Advisor", "Logo", "Cost", "Name", "Pitch")]
                    # The picture keeps a margin round the drawing, a twentieth of its size, that covers nothing.
                    inset_x, inset_y = building[2] / 20, building[3] / 20
                    drawn = [building[0] + inset_x, building[1] + inset_y, building[2] - 2 * inset_x,
                             building[3] - 2 * inset_y]
                    for path_end in covered:
                        if not rect(path_end):
                            continue
                        self.assertFalse(driver.overlaps(drawn, rect(path_end)),
                                         f"look {number}: the building {building} over {path_end} {rect(path_end)}")


if __name__ == "__main__":
    unittest.main()
