"""Every guided step of the main world and of a festival, as the test player meets it from a state where its chain
begins: each step is photographed once it has settled, its ring stands over what it lifts, its arrow beside that, its
text box leaves it clear, and what it leaves in sight stays so all through its arrow's bob. So does what a hint's arrow
leaves in sight, once it has shown for a moment. The step that rings the second business's buy button is looked at on
a small and a large phone too, and so are the ones that point at the first milestone, name the advisor who runs the
first business and ask for the first advisor's upgrade. The first start's own steps are looked at in
onboarding/first_start_test.py."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "player"))
import driver  # noqa: E402
import player  # noqa: E402

SHOWN = re.compile(r"/Tutorials/(Tutorial\w+_\d\d)/")
HINTS = [name for name in driver.KEEPS_CLEAR if name.startswith("WidgetHint")]
# Where each chain begins, the steps met from there, what a player does before its first step (None: restart the game
# on the same save), and the errors that its state may log.
# Texts in double quotes are the English ones, and read in the test's language by WORDS.
TO_COLLECT = [None, 'wait-for "Collect" 30', "wait 2", 'tap "Collect"', 'wait-for "Buy 1" 30', "wait 2", 'tap "Buy 1"']
WORDS = {"de-DE": {'"Collect"': '"Einsammeln"', '"Buy 1"': '"1 kaufen"'}}
CHAINS = [
    ("Stage/TutorialsShop", ["TutorialShop_00", "TutorialShop_01", "TutorialShop_02", "TutorialShop_03"], [], ()),
    ("Stage/TutorialsTimeWarpFree", ["TutorialTimeWarpFree_00", "TutorialTimeWarpFree_01"], [], ()),
    ("Stage/TutorialsTimeWarpInventory", ["TutorialTimeWarpInventory_00", "TutorialTimeWarpInventory_01"], [], ()),
    ("Stage/TutorialsTrade", ["TutorialTrade_00", "TutorialTrade_01", "TutorialTrade_02", "TutorialTrade_03"], [], ()),
    ("Stage/TutorialsProfitBoost", ["TutorialProfitBoost_00", "TutorialProfitBoost_01"], [], ()),
    ("Stage/TutorialsPurchaseToggle", [f"TutorialPurchaseToggleButton_0{step}" for step in range(4)],
     ["wait 8", *TO_COLLECT], ()),
    ("Stage/TutorialsEventsUnlocked", ["TutorialEventsUnlocked_00"],
     ["wait-for PopupFestivalPreview/Frame/Close 20", "wait 1", "tap PopupFestivalPreview/Frame/Close"], ()),
    ("Stage/TutorialsLineage", ["TutorialLineageUnlock_00", "TutorialLineageUnlock_01"],
     ["wait-for TutorialLineageUnlock_00/Interaction 60"], ()),
    ("Stage/TutorialsOutput", ["TutorialOutput_00", "TutorialOutput_01", "TutorialOutput_02"],
     [driver.open_second_business], ()),
    ("Stage/TutorialsAdvisors", [f"TutorialAdvisorCollection_0{step}" for step in range(3)], [],
     [r"MAT_AdvisorQuest"]),
    ("Stage/TutorialsRankUp", [f"TutorialRankUp_0{step}" for step in range(7)], [], ()),
    ("Stage/Festival/InFestival", ["TutorialFestival_00", "TutorialFestival_01"], [], ()),
]
# The festival of the stage runs on the day after the usual start.
NOW = {"Stage/Festival/InFestival": "2027-01-06T12:00:00Z"}
LATER = "2027-01-05T13:00:00Z"


class Looker(player.Player):
    """The test player, who looks well at each guided step when it first shows."""

    def __init__(self, game, locale, window=driver.WRITTEN_FOR):
        super().__init__(game, locale, width=window[0], photograph=False)
        self.window = window
        self.looked_at = {}
        self.was_showing = False
        # What a hint's arrow covers.
        self.hint_faults = []

    def look(self):
        shown = super().look()
        self.look_at_hints(shown)
        showing = self.showing_steps()
        # After a step, a moment for the next one of its chain to come, as a person looks up before going on.
        if not showing and self.was_showing:
            self.game.do("wait 2")
            shown = super().look()
            showing = self.showing_steps()
        self.was_showing = bool(showing)
        first = {name: driver.step_faults(shown, name, self.window) for name in showing - set(self.looked_at)}
        if not first:
            return shown
        # The step pops in and its ring follows a moment later; one that has gone by then is judged as it was.
        self.game.do("wait 1.5")
        shown = super().look()
        settled = self.showing_steps()
        for name, faults in first.items():
            if name in settled:
                self.game.do(f"screenshot {name}.png")
                faults = driver.step_faults(shown, name, self.window)
            self.looked_at[name] = faults
        # An arrow bobs towards what it points at and a ring pulses: a settled step that leaves something in sight or
        # rings something is looked at over a whole swing of its arrow, and most of a swell of its ring.
        moving = {name for name in settled & set(first)
                  if name in driver.KEEPS_CLEAR or any(f"/{name}/Interaction" in f"/{path}" for path in self.paths)}
        for _ in range(6 if moving else 0):
            self.game.do("wait 0.08")
            things = self.game.dump()
            for name in moving:
                if any(f"/{name}/" in thing["path"] for thing in things):
                    self.looked_at[name] += [fault for fault in driver.step_faults(things, name, self.window)
                                             if (" covers " in fault or " reaches the edge " in fault)
                                             and fault not in self.looked_at[name]]
        # A step that came while the player looked at another is looked at in its turn, before the player acts on it.
        if settled - set(self.looked_at):
            return self.look()
        return shown

    def look_at_hints(self, shown):
        """What a hint's arrow stands over makes way for it as it pops in: what it covers is looked at again a moment
        later, and counts if it is still covered."""
        def covered(things):
            return [fault for name in HINTS if any(f"/Hints/{name}/" in thing["path"] for thing in things)
                    for fault in driver.step_faults(things, name, self.window) if " covers " in fault]

        if covered(shown):
            self.game.do("wait 0.4")
            self.hint_faults += [fault for fault in covered(self.game.dump()) if fault not in self.hint_faults]

    def showing_steps(self):
        return {found.group(1) for path in self.paths for found in [SHOWN.search(f"/{path}")] if found}


class EveryStep(driver.PlayTest):
    def game(self, scene, locale, allowed, window, now=None):
        """A run of the stage on the scene's save; the first one answers the consent notice."""
        game = driver.Game("--scene", scene, "--size", f"{window[0]}x{window[1]}", "--locale", locale, "--now",
                           now or NOW.get(scene, driver.START), program="stage", data=f"data_{scene.split('/')[-1]}",
                           allowed_errors=allowed)
        if locale in driver.CONSENT and not now:
            game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
        return game

    def look_at_every_step(self, locale, window):
        for scene, steps, lead_in, allowed in CHAINS:
            with self.subTest(scene=scene):
                game = self.game(scene, locale, allowed, window)
                for command in lead_in:
                    if command is None:
                        with game:
                            pass
                        # The next session, an hour on.
                        game = self.game(scene, locale, allowed, window, now=LATER)
                    elif callable(command):
                        command(game, locale)
                    else:
                        for english, words in WORDS.get(locale, {}).items():
                            command = command.replace(english, words)
                        game.do(command)
                with game:
                    game.do("wait 3")
                    someone = Looker(game, locale, window)
                    someone.play_until(lambda: set(steps) <= set(someone.looked_at), minutes=10)
                    for step in steps:
                        self.assertEqual(someone.looked_at[step], [], step)
                    self.assertEqual(someone.hint_faults, [], "hints")

    def test_the_first_ranks(self):
        # The steps that follow the first start come by themselves to a player who plays on, to the third rank.
        steps = {"TutorialBusinessUnlock_00", "TutorialBusiness01Upgrade_00", "TutorialBusinessUpgradeFast_00",
                 "TutorialCurrencyAdvisor_00", "TutorialAdvisorUpgradeAuto_00", "TutorialAdvisorUpgradeAuto_01",
                 "TutorialAdvisorUpgradeManual_00", "TutorialAdvisorUpgradeManual_01",
                 "TutorialAdvisorUpgradeManual_02", "TutorialAdvisorRare_00", "TutorialMiniGameButton_00",
                 "TutorialPopupMiniGame_00", "TutorialPopupMiniGame_01", "TutorialPopupMiniGame_02"}
        with driver.Game("--size", "540x960") as game:
            game.do("wait-for TutorialNewPlayer_01/Box/Step00/Continue 60", "wait 1")
            someone = Looker(game, "en-US")
            try:
                someone.play_until(lambda: (someone.rank() or 0) >= 3 and steps <= set(someone.looked_at), minutes=30)
            finally:
                print(sorted(someone.looked_at), flush=True)
            for step, faults in sorted(someone.looked_at.items()):
                self.assertEqual(faults, [], step)
            self.assertEqual(someone.hint_faults, [], "hints")

    def test_the_second_business_s_level_on_a_small_and_a_large_phone(self):
        # The lesson that asks for a level of the second business rings its buy button, close under the delivery's bar:
        # a save that leaves it on the map, made at the written size, opened on a small phone in German and on a large
        # one. Its ring, over a whole swell, leaves the bar, the name and the level in sight.
        name = "TutorialBusiness01Upgrade_00"
        data = "data_second_business"
        with driver.Game("--size", "540x960", "--locale", "de-DE", data=data) as game:
            game.do(f'wait-for "{driver.CONSENT["de-DE"]}" 10', f'tap "{driver.CONSENT["de-DE"]}"')
            game.onboard()
            driver.open_second_business(game, "de-DE")
            game.do("wait-for TutorialOutput_00/Box/Step00/Continue 30", "wait 0.5",
                    "tap TutorialOutput_00/Box/Step00/Continue", "wait-for TutorialOutput_01/Interaction/Produce 15",
                    "wait 1", "tap TutorialOutput_01/Interaction/Produce", "wait-gone TutorialOutput_02 30",
                    f"wait-for {name}/Interaction/Buy 15", "wait 1")
        for locale, window in (("de-DE", (360, 640)), ("en-US", (1080, 1920))):
            with driver.Game("--size", f"{window[0]}x{window[1]}", "--locale", locale, "--now", LATER,
                             data=data) as game:
                game.do(f"wait-for {name}/Interaction/Buy 60", "wait 2.5", f"screenshot {name}_{window[0]}.png")
                faults = set()
                for _ in range(8):
                    faults |= set(driver.step_faults(game.dump(), name, window))
                    game.do("wait 0.08")
                self.assertEqual(sorted(faults), [], window)

    def test_the_milestone_s_lesson_on_a_small_and_a_large_phone(self):
        # The first milestone paid in upgrade funds comes in the second rank: a save that leaves its lesson on the map,
        # made at the written size, opened on a small phone in both languages and on a large one. Its arrow, over a
        # whole bob, leaves the rest of the business's card in sight: the information button above the milestone's
        # button, the name beside it, and the level, what the business makes and its buy button below.
        name = "TutorialCurrencyAdvisor_00"
        data = "data_milestone"
        with driver.Game("--size", "540x960", data=data) as game:
            game.onboard()
            someone = player.Player(game, photograph=False)
            someone.play_until(lambda: someone.showing("TutorialRankUp_05"), minutes=10)
            game.do("wait 1", "tap TutorialRankUp_05/Box/Step00/Continue",
                    "wait-for TutorialRankUp_06/Interaction/Continue 10", "wait 1",
                    "tap TutorialRankUp_06/Interaction/Continue/Default", "wait-gone TutorialRankUp_06 5",
                    "wait-gone Leaderboard 10")
            someone.play_until(lambda: (someone.rank() or 0) >= 2 and not someone.showing(*player.RANK_UP_VIEWS))
            # The test player claims a milestone as soon as it sees one: here it leaves that to the lesson.
            someone.looks_around = False
            someone.play_until(lambda: someone.showing(name), minutes=10)
        for locale, window in (("de-DE", (360, 640)), ("en-US", (360, 640)), ("en-US", (1080, 1920))):
            with self.subTest(locale=locale, window=window), \
                    driver.Game("--size", f"{window[0]}x{window[1]}", "--locale", locale, "--now",
                                "2027-01-05T16:00:00Z", data=data) as game:
                game.do("wait-for HUD 60", "wait 2")
                game.past_greetings()
                game.do(f"wait-for {name}/Interaction 60", "wait 2.5", f"screenshot {name}_{locale}_{window[0]}.png")
                faults = set()
                for _ in range(8):
                    faults |= set(driver.step_faults(game.dump(), name, window))
                    game.do("wait 0.08")
                self.assertEqual(sorted(faults), [])

    def test_the_advisor_s_upgrade_on_a_small_and_a_large_phone(self):
        # The lesson that asks for the first advisor's upgrade names the advisor on the card below its text: on a small
        # phone in German, where the popup is laid out otherwise and the text stands beside the card, and on a middling
        # and a large one, its text leaves the card, the perks now and at the next level and the call above the button
        # in sight, all through its arrow's bob. The step after it, which asks the player to look round the card once
        # the upgrade's reveal has led back to it, leaves the card in sight, and its perks where the window has room
        # above the card.
        name = "TutorialAdvisorUpgradeManual_01"
        for locale, window in (("de-DE", (360, 640)), ("de-DE", (540, 960)), ("de-DE", (1080, 1920)),
                               ("en-US", (1080, 1920))):
            with self.subTest(locale=locale, window=window), \
                    driver.Game("--size", f"{window[0]}x{window[1]}", "--locale", locale,
                                data=f"data_advisor_{locale}_{window[0]}") as game:
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 60', f'tap "{driver.CONSENT[locale]}"')
                game.do(*(driver.moved(command, window) for command in driver.ONBOARDING))
                someone = player.Player(game, locale, width=window[0], photograph=False)
                # On the way, the lesson that names the advisor who runs the first business rings the business's card,
                # its buy button with the price under the caption too, all through a swell of its ring.
                first = "TutorialAdvisorUpgradeAuto_01"
                someone.play_until(lambda: someone.showing(first), minutes=15)
                game.do(f"wait-for {first}/Interaction/Ring 10", "wait 2",
                        f"screenshot {first}_{locale}_{window[0]}.png")
                faults = set()
                for _ in range(8):
                    faults |= set(driver.step_faults(game.dump(), first, window))
                    game.do("wait 0.08")
                self.assertEqual(sorted(faults), [], first)
                someone.play_until(lambda: someone.showing("TutorialAdvisorUpgradeManual_00", name), minutes=15)
                if not game.find(f"{name}/Box"):
                    game.do("wait-for TutorialAdvisorUpgradeManual_00/Interaction/Info 10", "wait 1",
                            "tap TutorialAdvisorUpgradeManual_00/Interaction/Info/Default")
                game.do(f"wait-for {name}/Box 20", "wait 2", f"screenshot {name}_{locale}_{window[0]}.png")
                faults = set()
                for _ in range(8):
                    faults |= set(driver.step_faults(game.dump(), name, window))
                    game.do("wait 0.08")
                self.assertEqual(sorted(faults), [])
                after = "TutorialAdvisorUpgradeManual_02"
                game.do(f"tap {name}/Interaction/Cost", f"wait-for {after}/Box 20", "wait 2",
                        "tap ScreenAdvisorUpgrade/Frame/SafeArea/BetweenBars/Body/Reveal/Confirm/Default",
                        "wait-for PopupAdvisorInfo/Frame/Close 10", "wait 1.5",
                        f"screenshot {after}_{locale}_{window[0]}.png")
                self.assertEqual(driver.step_faults(game.dump(), after, window), [])

    def test_in_english(self):
        self.look_at_every_step("en-US", driver.WRITTEN_FOR)

    def test_in_german_on_a_small_phone(self):
        # Its longer words, on the window where texts are drawn larger and some boxes change their size.
        self.look_at_every_step("de-DE", (360, 640))


unittest.main()
