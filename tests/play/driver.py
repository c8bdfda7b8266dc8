"""Drives the real program through `--script -`. See docs/scripts.md."""

import contextlib
import json
import os
import re
import struct
import subprocess
import tempfile
import unittest
import zlib
from pathlib import Path

BUILD = Path(os.environ.get("VZ_BUILD_DIR", Path(__file__).resolve().parents[2] / "build" / "dev"))
START = "2027-01-05T12:00:00Z"
LOGGED_FAULT = re.compile(r"^(error|exception): |Sanitizer|runtime error: ")
# Logged on purpose in any run: a start more than a day after the last, or after the clock was set back, asks where the
# device is before its lapsed or unknown session is renewed, and that call is not repaired.
EXPECTED_FAULTS = [r"GetGeoLocation: on_geo_location_finished_listener: call failed with error: "
                   r"\(ServerToken(Expired|Invalid)\)"]


def steps_of(file):
    """The commands of a steps file, with the files that it includes."""
    for line in file.read_text(encoding="utf-8").splitlines():
        if line.startswith("#! include "):
            yield from steps_of(file.parent / line.split(maxsplit=2)[2])
        elif line and not line.startswith("#"):
            yield line


ONBOARDING = list(steps_of(Path(__file__).parent / "onboard.steps"))
DAY_PITCH = list(steps_of(Path(__file__).parent / "day_pitch.steps"))
# The welcome back's button, and its words when it leads into the day's pitch.
WELCOME_BACK = "PopupWelcomeBack/Frame/Body/Collect"
TO_THE_PITCH = ("On to today's pitch!", "Weiter zum heutigen Pitch!")
PITCH_PLAY = "PopupBiddingGame/Frame/Body/Play/Default"


# The window that the scripts and steps files are written for, and the commands whose first numbers are window points.
WRITTEN_FOR = (540, 960)
POINT_COUNTS = {"tap": 2, "hold": 2, "drag": 4}
NUMBER = re.compile(r"^-?\d+(\.\d+)?$")


def moved(command, size):
    """The command with its window points moved from the scripts' window to `size`, about the middle of each."""
    verb, *words = command.split()
    count = POINT_COUNTS.get(verb, 0)
    if not count or len(words) < count or not all(NUMBER.match(word) for word in words[:count]):
        return command
    scale = min(size[0] / WRITTEN_FOR[0], size[1] / WRITTEN_FOR[1])
    points = [round(size[i % 2] / 2 + (float(word) - WRITTEN_FOR[i % 2] / 2) * scale) for i, word in
              enumerate(words[:count])]
    return " ".join([verb, *map(str, points), *words[count:]])


def command_line(*options, program="vorskzuvo", data="data", headless=True):
    """Options that make a run repeatable, then `options`, which override them."""
    return [str(BUILD / program), *(["--headless"] if headless else []), "--data-dir", str(data), "--seed", "1",
            "--now", START, "--locale", "en-US", *map(str, options)]


class Game:
    """One run. Leaving its `with` block quits, and fails on a wrong exit status or an unexpected error in the log."""

    def __init__(self, *options, allowed_errors=(), status=0, env=None, wrapper=(), **how):
        """`wrapper` is a command that runs the program's, which it is given after its own words."""
        self.allowed_errors = list(allowed_errors)
        self.status = status
        descriptor, self.log_path = tempfile.mkstemp(prefix="run-", suffix=".log", dir=".")
        with open(descriptor, "w") as log:
            self.process = subprocess.Popen([*wrapper, *command_line("--script", "-", *options, **how)], env=env,
                                            encoding="utf-8", stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                            stderr=log)

    def __enter__(self):
        return self

    def __exit__(self, kind, error, trace):
        if kind is None:
            return self.close()
        try:
            with contextlib.suppress(AssertionError):
                self.ask("screenshot failure.png")
                self.ask("dump failure.json")
        finally:
            self.process.kill()
            self.process.wait()
        print(f"{self.log[-4000:]}\nSee {Path.cwd()} for the log, failure.png and failure.json.", flush=True)

    @property
    def log(self):
        return Path(self.log_path).read_text(encoding="utf-8", errors="replace")

    def ask(self, command):
        """The answer: "ok" or "fail: why"."""
        with contextlib.suppress(BrokenPipeError):
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        answer = self.process.stdout.readline()
        assert answer, f"{command}: the program ended with status {self.process.wait()}"
        return answer.rstrip("\n")

    def do(self, *commands):
        for command in commands:
            answer = self.ask(command)
            assert answer == "ok", f"{command}: {answer}"

    def dump(self):
        self.do("dump dump.json")
        return json.loads(Path("dump.json").read_text(encoding="utf-8"))

    def find(self, path_end):
        """The visible things whose path ends so, or, as in a script's target, that show a whole text in quotes."""
        if len(path_end) > 1 and path_end[0] == path_end[-1] == '"':
            return [thing for thing in self.dump() if thing["text"] == path_end[1:-1]]
        return [thing for thing in self.dump() if f"/{thing['path']}".endswith(f"/{path_end}")]

    def text(self, path_end):
        texts = [thing["text"] for thing in self.find(path_end) if thing["text"]]
        assert texts, f"{path_end} shows no text"
        return texts[0]

    def until(self, path_end, step, limit=40):
        """Does `step` until the thing shows."""
        for _ in range(limit):
            if self.find(path_end):
                return
            self.do(*step)
        raise AssertionError(f"{path_end} did not show")

    def close_offers(self):
        """The shop's offers that a new rank or a new day brings, when the map comes back."""
        self.do("wait 3")
        for _ in range(6):
            if not self.find("PopupFeaturedOffer/Frame"):
                return
            self.do("tap PopupFeaturedOffer/Frame/Close/Default", "wait 1.5")

    def popups(self):
        """The names of the popups on screen, bottom first."""
        found = []
        for thing in self.dump():
            parts = thing["path"].split("/")
            if "Popups" in parts[:-1]:
                name = parts[parts.index("Popups") + 1]
                if name not in found:
                    found.append(name)
        return found

    def scroll_to(self, path):
        """From the top of a list down, a little at a time, until the thing lies well inside the window."""
        self.do(*["drag 10 300 10 900", "wait 0.5"] * 4, "wait 1")
        for _ in range(40):
            found = self.find(path)
            if found and 200 < found[0]["rect"][1] < 720:
                return
            self.do("drag 10 600 10 480", "wait 1")
        raise AssertionError(f"{path} never came into view")

    def tap_to_summary(self):
        """Every card of a reward reveal tapped through to its summary."""
        self.do("wait-for ScreenRewards/Next 60")
        for _ in range(20):
            self.do("wait 2.5")
            if self.find("WidgetRewardsSummary/Title"):
                break
            # Between two reveals there is a moment without a card to tap.
            self.ask("tap ScreenRewards/Next")
        self.do("wait-for WidgetRewardsSummary/Title 10", "wait 2")

    def close_popups(self, most=5):
        """Closes what the game queues at launch (the welcome back, offers) by the back key, one at a time. The day's
        pitch, which the welcome back leads into and which back does not leave before it is played, is played."""
        for _ in range(most):
            popups = self.popups()
            if not popups:
                return
            if popups[-1] == "PopupBiddingGame" and self.find(PITCH_PLAY):
                self.do(*DAY_PITCH, "wait 2")
            else:
                self.do("key Escape", "wait 2")

    def onboard(self, through=None):
        """Plays a fresh start through its guided steps by taps, as a new player does, up to the lot after the first
        business; with `through`, only as far as the last step of that tutorial. The steps are those of
        `onboard.steps`, which the scripts include."""
        commands = ONBOARDING
        if through:
            commands = commands[:max(i for i, command in enumerate(commands) if f"{through}/" in command) + 1]
        for command in commands:
            self.do(command)

    def past_greetings(self, *also):
        """Closes what a start may greet the player with before the map: the earnings while away, and the day's pitch
        that they lead into, the shop's membership offer, and the popups whose titles are in `also`."""
        for _ in range(8):
            things = self.dump()
            texts = [thing["text"] for thing in things]
            if self.find(f"{WELCOME_BACK}/Default"):
                to_pitch = self.text(f"{WELCOME_BACK}/Content/Row/Label") in TO_THE_PITCH
                self.do(f"tap {WELCOME_BACK}/Default", *(DAY_PITCH if to_pitch else ()), "wait 2")
            elif "Collect" in texts:
                self.do('tap "Collect"', "wait 2")
            elif any("PopupVIPMembership/Frame" in thing["path"] for thing in things) or set(also) & set(texts):
                self.do("wait 1", "key Escape", "wait 2")
            else:
                return

    def at_the_map(self):
        """Waits for the map of a start, then passes its greetings and the popups that the game queues at launch, which
        close with the back key."""
        self.do("wait-for Buttons/Shop 30", "wait 3")
        self.past_greetings()
        for _ in range(4):
            if not self.find("Backdrop/Shade"):
                break
            self.do("key Escape", "wait 1.5")

    def close(self):
        with contextlib.suppress(BrokenPipeError):
            self.process.stdin.close()
        status = self.process.wait()
        self.process.stdout.close()
        faults = [line for line in self.log.splitlines() if LOGGED_FAULT.search(line)
                  and not any(re.search(allowed, line) for allowed in self.allowed_errors + EXPECTED_FAULTS)]
        assert not faults, f"errors in {self.log_path}:\n" + "\n".join(faults[:20])
        assert status == self.status, f"exit status {status}\n{self.log[-4000:]}"


def png_pixels(file):
    """The rows of an 8-bit RGBA PNG, as the game writes its screenshots, each a list of (red, green, blue)."""
    data = Path(file).read_bytes()
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    assert (depth, kind) == (8, 6), "not 8-bit RGBA"
    chunks, at = b"", 8
    while at < len(data):
        size, name = struct.unpack(">I4s", data[at:at + 8])
        if name == b"IDAT":
            chunks += data[at + 8:at + 8 + size]
        at += 12 + size
    raw, stride, rows, previous = zlib.decompress(chunks), 4 * width, [], bytearray(4 * width)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left, up = line[x - 4] if x >= 4 else 0, previous[x]
            corner = previous[x - 4] if x >= 4 else 0
            guess = left + up - corner
            nearest = min((left, up, corner), key=lambda value: abs(guess - value))
            line[x] = (line[x] + (0, left, up, (left + up) // 2, nearest)[kind]) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, 4)])
        previous = line
    return rows


def overlaps(a, b):
    """Whether two rectangles [x, y, w, h] share any area."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def texts_under(things, rect, own=("/Hints/", "/Tutorials/")):
    """The texts and glyphs in sight that a rectangle, such as an arrow's, lies over: all but those of the views whose
    paths hold one of `own`."""
    return [(thing["path"], thing["rect"], thing["text"]) for thing in things
            if thing["text"].strip() and not any(part in f"/{thing['path']}" for part in own)
            and overlaps(rect, thing["rect"])]


def union(rects):
    left, top = min(r[0] for r in rects), min(r[1] for r in rects)
    return [left, top, max(r[0] + r[2] for r in rects) - left, max(r[1] + r[3] for r in rects) - top]


def inside(point, rect):
    return rect[0] <= point[0] <= rect[0] + rect[2] and rect[1] <= point[1] <= rect[1] + rect[3]


def middle(rect):
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def face_of(portrait):
    """Where an advisor's face lies in the box of its portrait, from the brows to the chin: the bust is square and
    fits the box, centred; the face takes the middle half of its width."""
    x, y, width, height = portrait
    side = min(width, height)
    top = y + (height - side) / 2
    return [x + width / 2 - side / 4, top + side * 0.33, side / 2, side * 0.39]


def head_of(portrait):
    """Where an advisor's whole head lies in the box of its portrait, from the top of the hair or the hat to the chin
    and from ear to ear: the bust is square and fits the box, centred, and its head stands in the middle half of its
    width, from an eighth of its height down to seven tenths of it."""
    x, y, width, height = portrait
    side = min(width, height)
    top = y + (height - side) / 2
    return [x + width / 2 - side / 4, top + side * 0.125, side / 2, side * 0.585]


def under_the_head(portrait):
    """How high what stands under an advisor's head may reach in the box of its portrait: a little below the lowest
    that a head reaches there, the foot of the longest beard, at about 0.77 of the height of the square bust."""
    x, y, width, height = portrait
    side = min(width, height)
    return y + (height - side) / 2 + side * 0.8


def flown_over(things, covered, flyoffs="/FlyoffManager/"):
    """The flyoffs drawn in front of a shown thing whose path ends with `covered` (a popup's frame, a lesson's card)
    that lie over it, each with that thing's rectangle. A dump lists the views' things front first. The flyoffs are
    the things whose paths hold `flyoffs`: the flyoff manager's, or those that a view flies itself."""
    over = []
    for index, view in enumerate(things):
        if not f"/{view['path']}".endswith(f"/{covered}"):
            continue
        over += [(flyoff["path"], flyoff["rect"], view["rect"]) for flyoff in things[:index]
                 if flyoffs in flyoff["path"] and overlaps(flyoff["rect"], view["rect"])]
    return over


# The map's quest cards: what each asks, how far it has come and its claim.
QUEST_CARDS = tuple(f"QuestHUD/Grid/Quest{slot:02}/{part}" for slot in range(3)
                    for part in ("Description", "Progress", "Complete/Claim/Default"))
# The advisor's perk on the advisor's card, now or at the next level.
ADVISOR_PERK = {row: tuple(f"PopupAdvisorInfo/Frame/Body/Perks/{row}/{part}"
                           for part in ("Name", "Description", "Power")) for row in ("Current", "NextLevel/Next")}
# What the text of a step that points at nothing speaks of, which it must leave in sight: the ends of their paths.
KEEPS_CLEAR = {
    # The call to pick a face leaves the faces, the button that keeps one and the screen's title in sight.
    "TutorialAvatarSelection_00": ("Select/Default", "ScreenAvatarSelection/Frame/SafeArea/Header/Titles/Title")
    + tuple(f"Grid/Avatar{face:02}/Card" for face in range(8)),
    "TutorialShop_03": ("WidgetRewardCrate/Name", "WidgetRewardCrate/TapToContinue"),
    # The step's text and its arrow leave the venture's name, the screen's title and the city's captions clear.
    "TutorialIntro_01": ("WidgetMapNewBusinessVenture/Interaction/Card/Title",),
    "TutorialIntro_02": ("ScreenChooseBusiness/Frame/SafeArea/Header/Titles/Title",),
    # While both ventures are offered, the text leaves their captions, logos and names clear, and the screen's title
    # and the count of the city's currency above them; the rings at their prices, with no arrow at either, leave the
    # pitches and the names of their bonuses in sight.
    "TutorialIntro_03": ("ScreenChooseBusiness/Frame/SafeArea/Header/Titles/Title",
                         "Counter/LineageCurrency/Label") + tuple(f"Option{option}/Card/{part}" for option in "AB"
                                                                  for part in ("Ribbon/Label", "Logo", "Name", "Pitch",
                                                                               "PerkTop/Name", "PerkBottom/Name")),
    # The two texts of what a rank-up brings leave the popup's title, what it says of the new rank and what comes with
    # it in sight, and its two buttons, the next step's call.
    "TutorialRankUp_01": ("PopupRankUp/Frame/Header/Title", "PopupRankUp/Frame/Body/Rank/Message",
                          "PopupRankUp/Frame/Body/Cancel/Default", "PopupRankUp/Frame/Body/Cancel/Unavailable",
                          "PopupRankUp/Frame/Body/Confirm/Default") + tuple(
        f"PopupRankUp/Frame/Body/Reward/{part}" for part in ("Caption", "Crate/Name", "Advisors/Label", "NoCards/Label",
                                                              "Cards/Label", "Cards/Amount")),
    # Over the crate that a quest gives, the text leaves the popup's title, the crate's picture and name and the rank
    # that it is for clear, and the ring round the popup's claim leaves the quest's row above it, and its "Done!", in
    # sight.
    "TutorialQuest_03": ("PopupCrateInfo/Frame/Header/Title", "PopupCrateInfo/Frame/Body/Rank/Label",
                         "PopupCrateInfo/Frame/Body/Crate", "PopupCrateInfo/Frame/Body/QuestReward",
                         "PopupCrateInfo/Frame/Body/Quest/Row/Complete/Done/Label"),
    # The arrow and the ring at the second business's buy button leave its name, level and produce button clear, and
    # the name of the first business, whose card stands below beside it.
    "TutorialBusiness01Upgrade_00": ("WidgetBusinessMapOdd/Card/Name", "WidgetBusinessMapOdd/Card/Milestone/Level",
                                     "WidgetBusinessMapOdd/Card/Maturation/Produce/Default",
                                     "WidgetBusinessMapEven/Card/Name") + QUEST_CARDS,
    # The texts that sit below the map's quest cards leave them in sight, on a small window too, where they are taller.
    "TutorialOutput_02": QUEST_CARDS,
    "TutorialBusinessUpgradeFast_00": QUEST_CARDS,
    "TutorialCurrencyAdvisor_00": QUEST_CARDS,
    "TutorialAdvisorUpgradeAuto_01": QUEST_CARDS,
    # The call to open a second business, whose arrow stands above the new venture, keeps its text below the venture,
    # clear of the quest cards.
    "TutorialBusinessUnlock_00": QUEST_CARDS,
    # The call to save up for the next lot keeps its text below the quest cards and its arrow beside the lot, and
    # leaves the first business, whose levels it asks for, in sight.
    "TutorialBusiness00Upgrade_01": QUEST_CARDS + tuple(f"WidgetBusinessMapEven/Card/{part}" for part in (
        "Name", "Milestone/Level", "Buy/Content/Row/Label")),
    # The investor who asks for the next city has his say beside the step's text, and the arrow at the city's tab leaves
    # what the city lets the player keep in sight, and the investor of the map's intro beside the tab, the name on the
    # plate and what the bubble says; at the button that opens the city, so does the step's text.
    "TutorialLineageUnlock_00": ("WidgetLineageAvailableVorsk/Bubble/Label", "WidgetLineageLocked/Card/Keeps/Caption",
                                 "VorskIntro/NameCard/Label", "VorskIntro/Bubble/Label"),
    "TutorialLineageUnlock_01": ("WidgetLineageLocked/Card/UnlockAvailable/Caption",
                                 "WidgetLineageLocked/Card/Need/Row/Caption",
                                 "WidgetLineageLocked/Card/Need/Row/Amount",
                                 "WidgetLineageAvailableVorsk/Bubble/Label"),
    # The arrow at the advisors button leaves the counts of the cities' currencies above the bar in sight, and the one
    # at the advisor's upgrade button its call above the button. The arrow and the ring round the lifted advisors
    # button leave the names, pictures and locks of the buttons beside it in sight, which keep their places in the bar
    # meanwhile: the one that the arrow beside it comes over fades out of its way. The text
    # over the advisor's card leaves the card's title and its close button in sight, the advisor's name, picture and
    # level, and the note of the business that the advisor runs beside the card, and the perk now, which the upgrade
    # betters: on a small window the text stands beside the card, over its flavour text.
    "TutorialAdvisorCollection_00": ("Available/Count/Label",) + tuple(
        f"Buttons/{button}/{look}/{part}" for button in ("Festival", "Boost", "Trades", "Shop")
        for look in ("Selected", "Available", "Unavailable") for part in ("Label", "Icon", "Lock")),
    "TutorialAdvisorCollection_02": tuple(f"PopupAdvisorInfo/Frame/{part}" for part in (
        "Body/Upgrade/Caption", "Header/Title", "Close/Default", "Body/CardSlot/Card/Name",
        "Body/CardSlot/Card/Portrait", "Body/CardSlot/Card/Level", "Body/Business/Mark", "Body/Business/Automated",
        "Body/Business/NotAutomated")) + ADVISOR_PERK["Current"],
    # The rare advisor's card and what the business made before and makes now, under the step's text, leave the names
    # of the other businesses on the map in sight.
    "TutorialAdvisorRare_00": tuple(f"WidgetBusinessMap{side}/Card/Name" for side in ("Even", "Odd")),
    # On the trades screen, the arrows and rings at the investor's bubble and at the trades' income leave the screen's
    # title and what it says of trades in sight, and what the income is called.
    **{f"TutorialTrade_0{step}": ("ScreenTrade/Frame/SafeArea/Header/Titles/Title",
                                  "ScreenTrade/Frame/SafeArea/Header/Titles/Subtitle", "Profit/Caption")
       for step in (1, 2, 3)},
    # The step that points at the first business's info button leaves the rest of its card in sight.
    "TutorialAdvisorUpgradeManual_00": ("WidgetBusinessMapEven/Card/Name",
                                        "WidgetBusinessMapEven/Card/Buy/Content/Row/Label") + QUEST_CARDS,
    # The arrow at the advisor's upgrade button leaves its call above the button in sight and the name of the shop's
    # button beside it, and the text the card's title and its close button, the advisor that it names (the name,
    # picture and level on the advisor's card), the perk now and the call over the next level's perk and that perk,
    # with their figures.
    "TutorialAdvisorUpgradeManual_01": tuple(f"PopupAdvisorInfo/Frame/{part}" for part in (
        "Body/Upgrade/Caption", "Body/Shop/Content/Row/Label", "Header/Title", "Close/Default",
        "Body/CardSlot/Card/Name",
        "Body/CardSlot/Card/Portrait", "Body/CardSlot/Card/Level", "Body/Perks/NextLevel/Arrow/Label")) + ADVISOR_PERK[
        "Current"] + ADVISOR_PERK["NextLevel/Next"],
    # The step that asks the player to close the advisor's card leaves the card's title and its close button in sight,
    # the advisor's name, picture and level, the button and the rarity beside the card, the funds that an upgrade
    # takes and the buttons at the card's foot, and the perk that the upgrade has raised, from what it is now to what
    # it is next.
    "TutorialAdvisorUpgradeManual_02": tuple(f"PopupAdvisorInfo/Frame/{part}" for part in (
        "Header/Title", "Close/Default", "Body/CardSlot/Card/Name", "Body/CardSlot/Card/Portrait",
        "Body/CardSlot/Card/Level", "Body/CardSlot/Info/Default", "Body/RarityStrip/Label",
        "Body/FundsSlot/Funds/Label", "Body/FundsSlot/Funds/Icon", "Body/Upgrade/Cost/Default", "Body/Shop/Default",
        "Body/Shop/Unavailable", "Body/Perks/Current/Power", "Body/Perks/NextLevel/Arrow/Label",
        "Body/Perks/NextLevel/Next/Power")),
    # The text of the first profit boost and the button that starts the boost leave the screen's title, the boost's
    # picture with its strength on the badge and its caption, and what the screen says of the boost in sight.
    "TutorialProfitBoost_01": ("ScreenProfitBoost/Frame/SafeArea/Header/Titles/Title", "Card/Hero/Badge/Label",
                               "Card/Hero/Disc", "Card/Hero/Rocket", "Card/Hero/Caption", "Card/Inactive/Caption",
                               "Card/Inactive/Text", "Card/Delta/Label"),
    # The step that asks for the rank-up leaves the popup's title, the rank and the list of what comes with it in sight.
    "TutorialRankUp_02": ("PopupRankUp/Frame/Header/Title", "PopupRankUp/Frame/Body/Rank/Phrase",
                          "PopupRankUp/Frame/Body/Reward/NoCards/Label", "PopupRankUp/Frame/Body/Reward/Cards/Label",
                          "PopupRankUp/Frame/Body/Reward/Cards/Amount"),
    # The arrow at the board's continue button leaves the points gained, just above it, in sight, and the text the
    # board's title and its rows, of the top and round the player.
    "TutorialRankUp_06": ("Gained/Caption", "Gained/Amount", "WidgetLeaderboard/Header/Title") + tuple(
        f"WidgetLeaderboard/{row}/{part}" for row in [f"Top/Entry{entry:02}" for entry in range(5)]
        + [f"Landing/Row{entry:02}" for entry in range(7)] for part in ("Place", "Name", "Points/Label")),
    # The arrow at the purchase toggle leaves the businesses' buy buttons, whose counts the toggle sets, in sight.
    **{f"TutorialPurchaseToggleButton_0{step}": tuple(f"WidgetBusinessMap{side}/Card/Buy/Content/Row/Label"
                                                      for side in ("Even", "Odd")) for step in (0, 1, 3)},
    # A hint's arrow, which points at no step, leaves the map's tip strip in sight: the strip makes way for it. One that
    # comes up to a lucky event's coin leaves the coin's call to tap it in sight, and one that comes up to a business's
    # buy button the button's caption and price; one that comes down to a business's produce button the business's
    # name, level and the advisor's face.
    "WidgetHintUp": ("HintBanner/Card/Tip", "WidgetLuckyEventHUD/Button/Caption",
                     "WidgetLuckyEventHUDFestival/Button/Caption") + tuple(
        f"WidgetBusinessMap{side}/Card/Buy/Content/Row/{part}" for side in ("Even", "Odd")
        for part in ("Label", "Cost/Business/Label", "Cost/Lineage/Label", "Cost/Soft/Label")),
    "WidgetHintDown": ("HintBanner/Card/Tip",) + tuple(
        f"WidgetBusinessMap{side}/Card/{part}" for side in ("Even", "Odd")
        for part in ("Name", "Milestone/Level", "Milestone/Caption", "Portrait/Face")),
}
# What the text of a step leaves in sight as well on a window no smaller than the one the game is written for, where
# there is room for it above the advisor's card: the one that asks the player to look round the card after its
# upgrade leaves the perks now and at the next level in sight, with the call over the next. A small window has the card
# from top to foot.
KEEPS_CLEAR_ON_LARGER = {
                         # There the call to upgrade stands above the card, clear of the note of the business that the
                         # advisor runs; a small window has it beside the card, over that note.
                         "TutorialAdvisorUpgradeManual_01": tuple(
                             f"PopupAdvisorInfo/Frame/Body/Business/{part}"
                             for part in ("Mark", "Automated", "NotAutomated")),
                         "TutorialAdvisorUpgradeManual_02": ADVISOR_PERK["Current"] + ADVISOR_PERK["NextLevel/Next"]
                         + ("PopupAdvisorInfo/Frame/Body/Perks/NextLevel/Arrow/Label",)}
# The steps whose rings, too, leave what KEEPS_CLEAR names in sight: those of every step.
RINGS_KEEP_CLEAR = set(KEEPS_CLEAR)
# What only the arrows of a step leave in sight, where its ring goes round a target that has it close beside: the arrow
# at a business's milestone button leaves the rest of the card in sight, the information button just above that and
# the name beside it, the level, what the business makes and its buy button below it.
ARROWS_KEEP_CLEAR = {"TutorialCurrencyAdvisor_00": ("Card/Info/Default", "Card/Name", "Card/Milestone/Level",
                                                    "Card/Maturation/Amount", "Card/Buy/Content/Row/Label"),
                     # The arrow at an advisor's card in the collection leaves the heading of its section above it in
                     # sight, and the faces, names and counts of the cards beside it.
                     "TutorialAdvisorCollection_01": ("Owned/Header/Label",) + tuple(
                         f"Owned/Grid/WidgetAdvisorRow/WidgetAdvisorCollection/{part}"
                         for part in ("Portrait", "Name", "Unlocked/Progress")),
                     # The arrow at the investor's bubble, over the first trade, leaves its price and what a level
                     # adds in sight, and the trades' income.
                     **{f"TutorialTrade_0{step}": ("Trade00/Available/Button/Default", "Trade00/Unavailable/Cost/Label",
                                                   "Trade00/Increase/Row/Amount", "Trade00/Increase/Row/PerLevel",
                                                   "Profit/Amount/Label") for step in (1, 2, 3)}}
# The pictures that a step shows beside its text, which leave what KEEPS_CLEAR names in sight as the text does.
PICTURES = {"TutorialAdvisorRare_00": ("Advisor", "Output")}
# A button of a step that stands in for one of the screen's own, over it and hiding it wholly: the step's button, and
# the end of the screen's button's path.
STANDS_OVER = {"TutorialProfitBoost_01": ("Offer/Free/Boost/Default", "Card/Video/Default")}
# A hint's arrow, whose template has its kind's direction.
HINT_ARROW = "Prompt/Bob/Arrow"


# How much wider and taller than what it lifts a ring may be, and how far from it an arrow may stand, in pixels of the
# window the game is written for; a larger window allows as much more.
RING_ROOM = 100
ARROW_GAP = 160
# How near a ring may come to an edge of the window, in pixels: one that reaches it is cut there (the dump shows only
# what lies in the window). Over what lies in a band along the edges, a share of the window's width, a ring draws in
# rather than leave the window.
RING_EDGE = 2
RING_EDGE_BAND = 0.03


def away_from_edges(rect, window):
    """The part of a rectangle that lies clear of the band along the window's edges."""
    band = round(window[0] * RING_EDGE_BAND)
    left, top = max(rect[0], band), max(rect[1], band)
    right, bottom = min(rect[0] + rect[2], window[0] - band), min(rect[1] + rect[3], window[1] - band)
    return [left, top, max(right - left, 0), max(bottom - top, 0)]


def step_faults(things, tutorial, window=WRITTEN_FOR):
    """What is wrong with how a guided step shows, from a dump of a `window` of that size: each ring must stand over
    what it lifts and wholly in the window, each arrow wholly in the window too, beside it, in line with it and close to
    it, and the text box must leave it clear, and what the step speaks of, and so must the button under it; nor may the
    arrows cover what the step speaks of, nor the rings of the steps in RINGS_KEEP_CLEAR. A target that is not lifted
    (left in its place under the ring) is known by its ring alone."""
    rects = {thing["path"].split(f"/{tutorial}/", 1)[1]: thing["rect"] for thing in things
             if f"/{tutorial}/" in thing["path"]}
    if not rects:
        return [f"{tutorial} is not on screen"]
    faults = []
    scale = max(window[0] / WRITTEN_FOR[0], 1)
    box = rects.get("Box")
    # The button that goes on to the next text hangs below the box's lower edge; one that starts a boost stands apart.
    buttons = [rect for path, rect in rects.items()
               if re.match(r"(Box/Step\d\d/Continue|Offer/(Free|Watch)/Boost)/Default$", path)]
    arrows = {path: rect for path, rect in rects.items() if path.endswith("/Arrow/Bob/Sprite") or path == HINT_ARROW}
    rings = [rect for path, rect in rects.items()
             if tutorial in RINGS_KEEP_CLEAR and re.match(r"Interaction\d*/Ring$", path)]
    for thing in things:
        if re.search("/(Tutorials|Hints)/", thing["path"]):
            continue
        covers = [("arrow", rect) for rect in arrows.values()]
        keeps_clear = KEEPS_CLEAR.get(tutorial, ()) + (KEEPS_CLEAR_ON_LARGER.get(tutorial, ())
                                                       if window[0] >= WRITTEN_FOR[0] else ())
        if thing["path"].endswith(keeps_clear):
            covers += ([("text", box)] if box else []) + [("button", rect) for rect in buttons] + [
                ("ring", rect) for rect in rings] + [("picture", rects[part]) for part in PICTURES.get(tutorial, ())
                                                     if part in rects]
        elif not thing["path"].endswith(ARROWS_KEEP_CLEAR.get(tutorial, ())):
            continue
        for name, cover in covers:
            if overlaps(cover, thing["rect"]):
                faults.append(f"the {name} of {tutorial} at {cover} covers {thing['path']} at {thing['rect']}")
    for highlight in sorted({path.split("/")[0] for path in rects if re.match(r"Interaction\d*/", path)}):
        ring = rects.get(f"{highlight}/Ring")
        lifted = [rect for path, rect in rects.items() if path.startswith(f"{highlight}/")
                  and path.split("/")[1] not in ("Ring", "Arrow") and rect[2] > 0 and rect[3] > 0]
        target = union(lifted) if lifted else ring
        if not target:
            continue
        if ring and not (ring[0] >= RING_EDGE and ring[1] >= RING_EDGE and ring[0] + ring[2] <= window[0] - RING_EDGE
                         and ring[1] + ring[3] <= window[1] - RING_EDGE):
            faults.append(f"the ring of {tutorial}/{highlight} at {ring} reaches the edge of the {window[0]}x"
                          f"{window[1]} window")
        if ring and lifted and not (inside(middle(ring), target) and inside(middle(target), ring)
                                    and ring[2] < target[2] + RING_ROOM * scale and ring[3] < target[3] + RING_ROOM * scale):
            faults.append(f"the ring of {tutorial}/{highlight} at {ring} is not around its target at {target}")
        # A ring on the middle of what it lifts goes round all of it, but for what lies along the window's edges; one
        # set off from the middle rings a part.
        elif ring and lifted and max(abs(a - b) for a, b in zip(middle(ring), middle(target))) < 10 \
                and (ring[2] < away_from_edges(target, window)[2] or ring[3] < away_from_edges(target, window)[3]):
            faults.append(f"the ring of {tutorial}/{highlight} at {ring} is smaller than its target at {target}")
        for path, arrow in rects.items():
            if path != f"{highlight}/Arrow/Bob/Sprite":
                continue
            x, y = middle(arrow)
            in_column = target[0] <= x <= target[0] + target[2]
            in_row = target[1] <= y <= target[1] + target[3]
            gap = max(target[0] - (arrow[0] + arrow[2]), arrow[0] - (target[0] + target[2]),
                      target[1] - (arrow[1] + arrow[3]), arrow[1] - (target[1] + target[3]))
            if in_column == in_row or not -4 <= gap < ARROW_GAP * scale:
                faults.append(f"the arrow of {tutorial}/{highlight} at {arrow} is not beside its target at {target}")
        if box and overlaps(box, target):
            faults.append(f"the text of {tutorial} at {box} covers its target at {target}")
        faults += ring_cuts(things, rects, tutorial, highlight, lifted)
    if tutorial in STANDS_OVER and STANDS_OVER[tutorial][0] in rects:
        button = rects[STANDS_OVER[tutorial][0]]
        for thing in things:
            x, y, width, height = thing["rect"]
            if thing["path"].endswith(STANDS_OVER[tutorial][1]) and not (
                    inside((x, y), button) and inside((x + width, y + height), button)):
                faults.append(f"the button of {tutorial} at {button} leaves {thing['path']} at {thing['rect']} in sight")
    # The dump cuts what it lists at the window's edges: an arrow that reaches one has lost a part there.
    for path, arrow in arrows.items():
        if arrow[2] > 0 and arrow[3] > 0 and not (arrow[0] > 0 and arrow[1] > 0 and arrow[0] + arrow[2] < window[0]
                                                  and arrow[1] + arrow[3] < window[1]):
            faults.append(f"the arrow of {tutorial} at {arrow} reaches the edge of the {window[0]}x{window[1]} window")
    return faults


def ring_cuts(things, rects, tutorial, highlight, lifted):
    """The texts that the line of a step's ring runs through, between its outer and inner edges: those of what it lifts,
    or, round a target left in its place, those of the screen whose middle the ring goes round (what lies outside it
    may lie under a popup that holds the target). A text's box is taller and wider than its letters: what counts is its
    middle, a quarter of its height in from its top and its foot and a tenth of its width from its sides."""
    outline, inline = rects.get(f"{highlight}/Ring/Outline"), rects.get(f"{highlight}/Ring/Inline")
    if not outline or not inline or outline[2] <= 0 or inline[2] <= 0:
        return []
    faults = []
    for thing in things:
        x, y, width, height = thing["rect"]
        if not thing["text"] or width <= 0 or height <= 0:
            continue
        if lifted:
            if f"/{tutorial}/{highlight}/" not in f"/{thing['path']}":
                continue
        elif re.search("/(Tutorials|Hints)/", thing["path"]) or not inside(middle(thing["rect"]), outline):
            continue
        letters = [x + width * 0.1, y + height * 0.25, width * 0.8, height * 0.5]
        if overlaps(outline, letters) and not (inside(letters[:2], inline)
                                               and inside((letters[0] + letters[2], letters[1] + letters[3]), inline)):
            faults.append(f"the ring of {tutorial}/{highlight} at {outline} runs through {thing['path']} at "
                          f"{thing['rect']}")
    return faults


CONSENT = {"de-DE": "Akzeptieren"}
# On the stage of the boost's lessons: through them to the tap that starts the free boost.
FREE_BOOST = ("wait-for TutorialProfitBoost_00/Interaction/Boost 20", "wait 1",
              "tap TutorialProfitBoost_00/Interaction/Boost", "wait-for TutorialProfitBoost_01/Box 10", "wait 1.5",
              "tap TutorialProfitBoost_01/Offer/Free/Boost")


def fresh_games(test, windows, play):
    """Calls `play(game, size, name)` in a game started afresh, past the consent where the locale asks it, for each
    `((width, height), locale)` of `windows`, each its own subtest and data folder."""
    for size, locale in windows:
        name = f"{size[0]}x{size[1]}_{locale}"
        with test.subTest(name), Game("--size", f"{size[0]}x{size[1]}", "--locale", locale,
                                      data=f"data_{name}") as game:
            if locale in CONSENT:
                game.do(f'wait-for "{CONSENT[locale]}" 60', f'tap "{CONSENT[locale]}"')
            play(game, size, name)


def play_up_to(scene, data="data", locale="en-US", *options):
    """Leaves a save further on in the game, for the real program to go on with: the guided first start is played by
    taps, and then the stage's `scene` grants what the ranks between would have brought (ranks, currencies, offers).
    The stage is only the bridge over those ranks; the session that a test plays next, on the same `data`, is the
    real program's, and starts at the moment that this answers (`--now`), an hour after the stage's."""
    how = ("--size", "540x960", "--locale", locale, *options)
    with Game(*how, data=data) as game:
        if locale in CONSENT:
            game.do(f'wait-for "{CONSENT[locale]}" 10', f'tap "{CONSENT[locale]}"')
        game.onboard()
    with Game("--scene", scene, *how, "--now", "2027-01-05T13:00:00Z", program="stage", data=data) as game:
        game.do("wait 8")
    return "2027-01-05T14:00:00Z"


# The map's panel of the first business.
FIRST_BUSINESS = "Panels/WidgetBusinessMapEven"


CHOOSE_BUSINESS = {"en-US": "Choose a business", "de-DE": "Geschäft wählen"}


def open_second_business(game, locale="en-US", option="A", on_offer=None, window=WRITTEN_FOR):
    """Levels of the first business bring the lot above its new venture, which the player chooses a business for:
    that of `option`, A or B; with None, the choice is left on screen. `on_offer` is called with the game once the
    venture is offered, before it is tapped. `window` is the window's size, where it is not the scripts' own."""
    game.do(f"wait-for {FIRST_BUSINESS}/Card/Buy 60", "wait 4")
    for _ in range(10):
        if game.find(f'"{CHOOSE_BUSINESS[locale]}"'):
            break
        # After the guided start a lesson takes over once the lot is paid for, and points at its new venture.
        if game.ask(f"hold {FIRST_BUSINESS}/Card/Buy 4") != "ok":
            break
        game.do("wait 1")
    if on_offer:
        on_offer(game)
    away = moved("tap 270 60", window)
    game.do(f'tap "{CHOOSE_BUSINESS[locale]}"', "wait-for ScreenChooseBusiness 10", "wait 2", away, "wait 2", away,
            "wait 2")
    if option:
        game.do(f"tap Option{option}/Card/Cost")


@contextlib.contextmanager
def virtual_display(screen_folder=None):
    """Yields the environment of an X server of its own. Given a folder, the server also keeps its screen there, as the
    XWD file `Xvfb_screen0`, so that what it shows can be read."""
    reader, writer = os.pipe()
    keeps_screen = ["-fbdir", str(screen_folder)] if screen_folder else []
    server = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", "1280x1024x24", "-noreset",
                               *keeps_screen], pass_fds=[writer], stderr=subprocess.DEVNULL)
    os.close(writer)
    try:
        with open(reader) as pipe:
            number = pipe.readline().strip()
        assert number, "Xvfb did not start"
        # The desktop's own libraries leak, some after being unloaded, where no suppression can name them.
        yield {**os.environ, "DISPLAY": f":{number}", "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
               "LSAN_OPTIONS": "detect_leaks=0"}
    finally:
        server.terminate()
        server.wait()


class PlayTest(unittest.TestCase):
    """Each test works in a folder of its own, so runs within it share their saves."""

    def setUp(self):
        self.addCleanup(os.chdir, Path.cwd())
        os.mkdir(self._testMethodName)
        os.chdir(self._testMethodName)
