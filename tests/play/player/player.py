"""A player who sees only what `dump` shows and acts only by script commands, as a person would: what a tutorial asks
first, then what a hint arrow points at, then the calls that a popup or screen makes, then the quests' and the map's own
buttons, and the screens whose button shows that something waits there: advisors to upgrade, trades, a free crate, a
boost. Where there is nothing useful to tap, the player waits, and after a while puts the phone away for a time."""

import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

# What a person taps first when it shows, in this order.
WORDS = {
    "en-US": {"calls": ("Rank up!", "Rank up", "Claim", "Continue", "Onwards!", "Collect", "Choose a business", "Tap to continue",
                        "Tap to open", "Open", "OK", "Open region", "Not now", "Show me", "On to today's pitch!", "Take it"),
              "produce": "Produce", "buy": "Buy ×", "accept": None, "saving": ("Open ", "Save up "),
              "buy_share": "Buy 50%", "gift": "Get", "free": "Free",
              "close_advert": "Close"},
    "de-DE": {"calls": ("Aufsteigen!", "Aufsteigen", "Abholen", "Weiter", "Weiter!", "Einsammeln", "Geschäft wählen",
                        "Tippen zum Fortfahren", "Tippen zum Öffnen", "Öffnen", "OK",
                        "Gegend eröffnen", "Später", "Zeig es mir", "Weiter zum heutigen Pitch!", "Nehmen"),
              "produce": "Produzieren", "buy": "Kaufen ×", "accept": "Akzeptieren", "saving": ("Eröffne ", "Spare "),
              "buy_share": "50 % kaufen", "gift": "Holen", "free": "Gratis",
              "close_advert": "Schließen"},
}

# The views of a rank-up, during which the rank shown is already the new one.
RANK_UP_VIEWS = ("ScreenPrestige", "ScreenRewards", "PopupRankUp", "Leaderboard")
# The caption of a tutorial that goes on with a tap anywhere.
TAP_TO_CONTINUE = ("Tap to continue", "Tippen zum Fortfahren")
# Screens that go on with a tap anywhere.
TAP_THROUGH = ("ScreenChooseBusiness", "ScreenRewards", "Leaderboard", "ScreenPrestige")
# Screens that a person leaves by the back key once they are done there.
SIDE_SCREENS = ("ScreenTrade", "ScreenAdvisorCollection", "ScreenProfitBoost", "ScreenShop", "ScreenLuckyEventVideoOffer")
# What a person does there first, a few times at most, before going back: upgrade a trade that can be paid, open an
# advisor who can be upgraded, claim the shop's free crate, boost a business when the screen offers it.
SCREEN_ACTIONS = ("/Available/Button/", "/WidgetAdvisorCollection/CanUpgrade/", "/Body/ArrowUp/Button/",
                  "/WidgetShopCrates/Cards/Card00/Free/",
                  "/ScreenProfitBoost/Frame/SafeArea/BetweenBars/Body/Card/Video/", "/Card/Watch/")
# The shop's pack that is given away for a tap, whose button shows the gift's word; its cards that cost nothing, whose
# button says so: an advisor, a time warp.
GIFT_PACK = re.compile(r"/WidgetShopPack/Cards/Card\d\d/Buy/Content/Row/Label$")
SHOP_CARD = re.compile(r"/ScreenShop/.*/Cards/Card\d\d/")
SCREEN_TAPS = 8
# On the trades screen a person goes on upgrading for as long as a trade can be paid.
TRADE_TAPS = 40
# How often the player scrolls down a list in one look at its screen.
LIST_SCROLLS = 3
# Actions between two looks at a badged screen while the map has nothing to buy.
BADGE_EVERY = 12
# What a person does in a popup that asks for no call: the popup's own action, else its close button.
POPUP_ACTIONS = ("Upgrade/Cost", "Reveal/Confirm", "UnlockAvailable/Unlock", "PopupBiddingGame/Frame/Body/Play",
                 "FreeClaim/Open", "PopupChooseCrate/Frame/Body/Crate00/Take")
# A purchase that the player began asks to be confirmed: a held time warp's use.
CONFIRM = re.compile(r"/Popups/PopupPurchaseConfirmation/.*/Buttons/Confirm/")
POPUP_CLOSE = re.compile(r"/Popups/\w+/Frame/Close/Default$")
# The longest idle time after which an arrow shows, and a little more.
HINT_PAUSE_SECONDS = 6
# How long a person looks at a full rank bar before tapping it.
RANK_LOOK_SECONDS = 2
# The views that a person reads for a moment when they come, before tapping on: the board of a rank-up, and a city
# still to open, on either of which the game may point out the button.
READ_FIRST = ("WidgetLeaderboard", "WidgetLineageLocked")
READ_SECONDS = 1.5
MAP_ROUNDS_BEFORE_PAUSE = 3
# A city's businesses stand above one another, more of them than the window shows: a person scrolls to its newest, at
# the top, and then down a part of a window at a time, buying on the way; in design pixels.
SWEEP_TO_TOP = (500, 1700)
SWEEP_DOWN = (1500, 700)
SWEEP_TO_TOP_DRAGS = 3
PANEL_NAME = re.compile(r"/Panels/\w+/Card/Name$")
BUY_HOLD_SECONDS = 1.5
SAVE_WITH_PANELS = 3
HINT_TRUST = 3
CALL_TRUST = 3
HINT_IGNORE_STEPS = 20
# Steps for which a ring whose target changed nothing is left alone: past the patience of `play_until`.
RING_IGNORE_STEPS = 45
# Steps between two looks at a quest's way there.
QUEST_EVERY = 25
GREYED = re.compile(r"^(.*)/Unavailable(?:/|$)")
HINT = re.compile(r"/Hints/WidgetHint(Up|Down|Left|Right)/")
# How far, in design pixels, an arrow's middle stands from what it points at, along its direction.
HINT_REACH = 115
# An arrow's target nearer to the window's top than this, in design pixels, is out of sight.
HINT_EDGE = 40
DESIGN_WIDTH = 1080
# A goal is saved up for when what the player put by during one spell of play and the time away after it would reach it
# within this many more; else the player goes on buying levels for as many spells before it tries again.
SAVING_REACH = 2
SAVING_PAUSE = 2
# In bulk, a business's levels are bought only when that adds at least one part in this many.
BULK_SHARE = 10
# The map's parts that a person taps on the way: a milestone's prize, the purchase toggle, a city's tab.
MILESTONE_CLAIM = re.compile(r"/Panels/\w+/Card/Reward/Claim/Default$")
TOGGLE_LABEL = re.compile(r"/WidgetLineageTabBar\w*/Toggle/Content/Row/Label$")
# Coming back, a person first looks at what the badges show, the trades first: they cost the product that levels cost.
# A badge leads the player only to a screen that the game has shown it before: the game leads the first visit.
BADGE_ORDER = ("Trades", "Advisors", "Shop", "Boost")
BADGE_SCREENS = {"Trades": "ScreenTrade", "Advisors": "ScreenAdvisorCollection", "Shop": "ScreenShop",
                 "Boost": "ScreenProfitBoost"}
BADGED_BUTTON = re.compile(r"/HUDBottom/Frame/Buttons/(?:(Advisors)/Signs/(?:Alert|New)/Badge|(Trades)/Alert/Badge"
                           r"|(Shop)/Free/Badge|(Boost)/Inactive)$")
CITY_TAB = re.compile(r"(/WidgetLineageTabBar\w*/Tabs/Row/Tab\d\d)/(Active|Inactive)/Available/Icon$")


def large_numbers():
    """The game's short forms of large numbers, by their size: K, M, B and T, then AA, BB, .. ZZ, AAA, .."""
    suffixes = ["K", "M", "B", "T"] + [chr(ord("A") + index % 26) * (2 + index // 26) for index in range(96)]
    suffixes[40] = "KFC"
    return {suffix: 10.0 ** (3 * (index + 1)) for index, suffix in enumerate(suffixes)}


LARGE_NUMBERS = large_numbers()


def amount(text, locale="en-US"):
    """ "476.1 T" (in German "476,1 T") as 4.761e14; None for what is not an amount."""
    text = text.replace("\u00a0", " ").strip()
    text = text.replace(".", "").replace(",", ".") if locale == "de-DE" else text.replace(",", "")
    found = re.fullmatch(r"([\d.]+)\s*([A-Z]*)", text)
    if not found or (found.group(2) and found.group(2) not in LARGE_NUMBERS):
        return None
    return float(found.group(1)) * LARGE_NUMBERS.get(found.group(2), 1)


def centre(thing):
    x, y, w, h = thing["rect"]
    return x + w // 2, y + h // 2


def views_in(paths):
    """The names of the views that the paths pass through."""
    names = set()
    for path in paths:
        for part in path.split("/"):
            if re.match(r"(Screen|Popup|Tutorial)[A-Z]\w*$", part) or part.startswith("WidgetHint") or part == "HintBanner":
                names.add(part)
    return names


class Stalled(AssertionError):
    pass


class Player:
    def __init__(self, game, locale="en-US", width=540, photograph=True, session_steps=None, break_seconds=0):
        """With `session_steps`, the player puts the phone away for `break_seconds` after that many steps, as a
        person plays a few times a day."""
        self.game = game
        self.locale = locale
        self.words = WORDS[locale]
        self.scale = width / DESIGN_WIDTH
        self.photograph = photograph
        self.seen = set()
        self.actions = []
        self.idle_steps = 0
        self.waited_seconds = 0
        # Called with the player; while it holds, levels are not bought.
        self.save_up = Player.saves_for_a_lineage
        # A player who looks around claims milestones, opens badged screens and upgrades advisors on its own; a test that
        # leads these itself turns it off.
        self.looks_around = True
        self.map_rounds = 0
        self.screen_taps = 0
        self.steps_since_quest = 0
        self.quest_turn = 0
        self.hint_ignored_steps = 0
        self.ring_ignored_steps = 0
        self.quest_texts_seen = set()
        self.session_steps = session_steps
        self.break_seconds = break_seconds
        self.steps_in_session = 0
        # The times the player put the phone away, and for each goal saved up for: where the saving began, and until
        # which of those times the player buys levels instead.
        self.times_away = 0
        self.saving = {}
        self.city_turn = 0
        self.pauses = 0
        # The number of actions when the player last opened a badged screen.
        self.badge_opened_at = 0
        self.badge_turn = 0
        # The badged screens opened since the player came back, while that first round goes on.
        self.badges_since_back = None
        self.list_scrolls = 0
        # The cities whose tab showed one still to open, passed by until the player comes back from a time away.
        self.closed_cities = set()
        # The rank whose full bar the player last took a moment to look at.
        self.rank_looked_at = None
        # Of `READ_FIRST`, those read since they came.
        self.views_read = set()
        # Where the player is in its scroll through the city: None before it has gone to the top, else the names of the
        # businesses that the window showed before the last scroll down.
        self.sweep = None

    # What the player sees

    def look(self):
        self.shown = self.game.dump()
        self.paths = [thing["path"] for thing in self.shown]
        # A button that shows its greyed face does nothing yet, and a person passes it by.
        greyed = {found.group(1) + "/" for path in self.paths for found in [GREYED.search(path)] if found}
        for thing in self.shown:
            thing["greyed"] = any(thing["path"].startswith(button) for button in greyed)
            if thing["greyed"]:
                thing["tappable"] = False
        self.views_read &= {name for name in READ_FIRST if self.showing(name)}
        self.tappable = {}
        for thing in self.shown:
            if thing["text"] and thing["tappable"]:
                self.tappable.setdefault(thing["text"], thing)
        for name in sorted(views_in(self.paths) - self.seen):
            self.seen.add(name)
            if self.photograph:
                self.game.do(f"screenshot {name}.png")
        return self.shown

    def showing(self, *names):
        return any(f"/{name}" in f"/{path}" for path in self.paths for name in names)

    def rank(self):
        ranks = [thing["text"] for thing in self.shown if thing["path"].endswith("HUDTop/Frame/Rank/Label")]
        return int(ranks[0]) if ranks and ranks[0].isdigit() else None

    # What the player does

    def tap(self, target, why):
        answer = self.game.ask(f"tap {target}")
        self.actions.append((why, target, answer))
        return answer == "ok"

    def middle(self):
        """A point a little below the window's middle, as the scripts' 270 600 on the window they are written for."""
        size = self.scale * 2
        return f"{int(270 * size)} {int(600 * size)}"

    def tap_point(self, point, why):
        return self.tap(f"{int(point[0])} {int(point[1])}", why)

    def close_advert(self):
        """A video watched for a reward lies over everything, and is closed once it says so."""
        for thing in self.shown:
            if thing["path"] == "Gui" and thing["tappable"] and thing["text"] == self.words["close_advert"]:
                return self.tap_point(centre(thing), "close video")
        return False

    def follow_tutorial(self):
        tutorial = [thing for thing in self.shown if "/Tutorials/" in f"/{thing['path']}"]
        if not tutorial:
            return False
        # The button of its text, which a person reads first; else what it lifts for the player to tap: the lifted
        # view's own action first, else what its arrow points at; else any of its buttons.
        for thing in tutorial:
            if thing["tappable"] and thing["text"] and "/Box/" in thing["path"]:
                # A button that changed nothing three times over belongs to a step that is going: wait for it.
                spot = "{} {}".format(*map(int, centre(thing)))
                pressed = [action for action in self.actions[-CALL_TRUST:] if action[:2] == ("tutorial button", spot)]
                if len(pressed) == CALL_TRUST:
                    return False
                return self.tap_point(centre(thing), "tutorial button")
        lifted = [thing for thing in tutorial if thing["tappable"] and "/Interaction" in thing["path"]]
        for end in POPUP_ACTIONS:
            for thing in lifted:
                if f"/{end}/" in f"/{thing['path']}/":
                    return self.tap_point(centre(thing), "tutorial target")
        for thing in lifted:
            if thing["text"] in self.words["calls"]:
                return self.tap_point(centre(thing), "tutorial target")
        if lifted:
            arrow = [thing for thing in tutorial if re.search(r"/Interaction\d*/Arrow/", thing["path"])]
            if arrow:
                ax, ay = centre(arrow[0])
                lifted.sort(key=lambda thing: (centre(thing)[0] - ax) ** 2 + (centre(thing)[1] - ay) ** 2)
            # Of what it lifts, a button with its word first: the card's "Use" rather than its picture.
            lifted.sort(key=lambda thing: not thing["text"])
            # A spot that changed nothing three times over is passed by for the next one, also when the player has
            # tried others in between.
            recent = self.actions[-CALL_TRUST * len(lifted):]
            tried = [action[1] for action in recent if action[0] == "tutorial target"]
            for thing in lifted:
                x, y = centre(thing)
                if tried.count(f"{int(x)} {int(y)}") < CALL_TRUST:
                    return self.tap_point((x, y), "tutorial target")
        for thing in tutorial:
            if thing["tappable"] and thing["text"]:
                return self.tap_point(centre(thing), "tutorial button")
        # A target left in its place, with the ring over it; when three taps there changed nothing, the player gets on
        # with the rest of the game, which stays usable around it, and comes back to it later.
        for thing in tutorial:
            if re.search(r"/Interaction\d*/Ring$", thing["path"]):
                if self.ring_ignored_steps > 0:
                    self.ring_ignored_steps -= 1
                    return False
                rings = [action for action in self.actions if action[0] == "tutorial ring"][-CALL_TRUST:]
                if len(rings) == CALL_TRUST and len({action[1] for action in rings}) == 1:
                    # Long enough to put the phone away and come back with what the city earned meanwhile.
                    self.ring_ignored_steps = RING_IGNORE_STEPS
                    self.actions.append(("tutorial ring passed", "", "ok"))
                    return False
                return self.tap_point(centre(thing), "tutorial ring")
        for thing in tutorial:
            if "/TapToContinue" in thing["path"]:
                return self.tap_point(centre(thing), "tutorial tap")
        if any(thing["text"] in TAP_TO_CONTINUE for thing in tutorial):
            return self.tap_point(centre(tutorial[0]), "tutorial")
        # A text that waits for the game, or for the player to finish with the view under it: the rest goes on.
        return False

    def follow_hint(self):
        """Taps what an arrow points at; an arrow whose target takes no tap, three times over, is left alone for a
        while, as a person stops trusting it."""
        if self.hint_ignored_steps > 0:
            self.hint_ignored_steps -= 1
            return False
        for thing in self.shown:
            found = HINT.search(f"/{thing['path']}")
            if not found:
                continue
            x, y = centre(thing)
            reach = HINT_REACH * self.scale
            dx, dy = {"Down": (0, reach), "Up": (0, -reach), "Left": (-reach, 0), "Right": (reach, 0)}[found.group(1)]
            same = [action for action in self.actions[-HINT_TRUST:] if action[0] == f"hint {found.group(1).lower()}"]
            if len(same) == HINT_TRUST:
                self.hint_ignored_steps = HINT_IGNORE_STEPS
                return False
            if y + dy < HINT_EDGE * self.scale and self.showing("ScreenMap"):
                # What it points at lies above the window's top: the player scrolls the map down to see it.
                self.game.do(f"drag {int(x)} {int(400 * self.scale * 2)} {int(x)} {int(750 * self.scale * 2)}", "wait 1")
                self.actions.append(("hint scroll", f"{int(x)} {int(y + dy)}", "ok"))
                return True
            return self.tap_point((x + dx, y + dy), f"hint {found.group(1).lower()}")
        return False

    def answer_call(self):
        """A call that changed nothing three times over is passed by, as a button that does nothing is."""
        for call in (text for text in self.words["calls"] if text in self.tappable):
            if [action[1] for action in self.actions[-CALL_TRUST:]] == [f'"{call}"'] * CALL_TRUST:
                continue
            if call == self.words["calls"][0] and self.rank_looked_at != self.rank():
                # Back on the map with the rank bar full, a person looks at it for a moment before tapping it, long
                # enough for the game to point it out.
                self.game.do(f"wait {RANK_LOOK_SECONDS}")
                self.rank_looked_at = self.rank()
                self.actions.append(("look at the rank", "", "ok"))
                return True
            return self.read_first(self.tappable[call]) or self.tap(f'"{call}"', "call")
        return False

    def read_first(self, thing):
        """Before the first tap on a view of `READ_FIRST`, the player reads it for a moment."""
        for name in READ_FIRST:
            if f"/{name}/" in f"/{thing['path']}/" and name not in self.views_read:
                self.views_read.add(name)
                self.game.do(f"wait {READ_SECONDS}")
                self.actions.append((f"read {name}", "", "ok"))
                return True
        return False

    def finish_popup(self):
        for end in POPUP_ACTIONS:
            for thing in self.shown:
                path = f"/{thing['path']}/"
                if thing["tappable"] and f"/{end}/" in path:
                    return self.read_first(thing) or self.tap_point(centre(thing), "popup action")
        for thing in self.shown:
            if thing["tappable"] and CONFIRM.search(f"/{thing['path']}/"):
                return self.tap_point(centre(thing), "popup confirm")
        for thing in self.shown:
            if thing["tappable"] and POPUP_CLOSE.search(f"/{thing['path']}"):
                return self.tap_point(centre(thing), "close popup")
        return False

    def open_lucky_event(self):
        """A lucky event waits on the map in the quests' place, and the quests come back once it is taken up: the player
        opens it when there is nothing better to do, and watches its video there."""
        if not self.showing("ScreenMap") or self.showing("Popups/"):
            return False
        for thing in self.shown:
            if thing["tappable"] and "/WidgetLuckyEventHUD/Button/" in f"/{thing['path']}/":
                return self.tap_point(centre(thing), "lucky event")
        return False

    def quests(self):
        """The texts of the quests on the map, by the object that shows each."""
        found = {}
        for thing in self.shown:
            match = re.search(r"(.*/QuestHUD/Grid/Quest\d\d)/Description$", thing["path"])
            if match and thing["text"]:
                found[match.group(1)] = thing["text"]
        self.quest_texts_seen.update(found.values())
        return found

    def ask_a_quest(self):
        """Opens an open quest to be shown where to go, now and then, when there is nothing better to do."""
        self.steps_since_quest += 1
        if self.steps_since_quest < QUEST_EVERY or not self.showing("ScreenMap") or self.showing("Popups/"):
            return False
        quests = [path for path in self.quests() if not self.quest_done(path)]
        if not quests:
            return False
        self.steps_since_quest = 0
        self.quest_turn = (self.quest_turn + 1) % len(quests)
        target = quests[self.quest_turn].split("/QuestHUD/")[1]
        return self.tap(f"QuestHUD/{target}", "quest")

    def quest_done(self, quest_path):
        return any(thing["path"].startswith(quest_path) and thing["tappable"] and thing["text"] in self.words["calls"]
                   for thing in self.shown)

    def saves_for_a_lineage(self):
        """A quest asks to save up, or for the next city, whose price is in the lineage's own product: once the map's
        businesses are all going, the player stops buying levels and lets the product pile up, as long as the goal is
        within reach of what it puts by in a spell of play or two."""
        panels = sum(1 for thing in self.shown
                     if (thing["tappable"] or thing["greyed"]) and thing["text"].startswith(self.words["buy"]))
        if panels < SAVE_WITH_PANELS:
            return False
        goals = [quest for quest, text in self.quests().items() if text.startswith(self.words["saving"])]
        return any([self.worth_saving_for(quest) for quest in goals])

    def quest_progress(self, quest_path):
        """A quest's "have/need", as two numbers; None where it shows no amounts."""
        for thing in self.shown:
            if thing["path"] == f"{quest_path}/Progress/Label" and "/" in thing["text"]:
                have, need = (amount(part, self.locale) for part in thing["text"].split("/", 1))
                return None if have is None or need is None else (have, need)
        return None

    def worth_saving_for(self, quest_path):
        """Saves for one spell of play and the time away after it; goes on only when at that pace the rest would take
        at most `SAVING_REACH` more, else buys levels for `SAVING_PAUSE` spells and tries again."""
        progress = self.quest_progress(quest_path)
        if progress is None:
            return True
        have, need = progress
        key = (self.quests().get(quest_path), need)
        began = self.saving.get(key)
        if began is None or (began["pause_until"] is not None and self.times_away >= began["pause_until"]):
            self.saving[key] = {"from": have, "at": self.times_away, "pause_until": None}
            return True
        if began["pause_until"] is not None:
            return False
        spells = self.times_away - began["at"]
        if spells == 0:
            return True
        pace = max(have - began["from"], 0) / spells
        if need - have > SAVING_REACH * pace:
            began["pause_until"] = self.times_away + SAVING_PAUSE
            self.actions.append(("saving given up", f"{have:g}/{need:g}", "ok"))
            return False
        return True

    def has_opened(self, city):
        """The quest to open the city is gone, and the player is back on an open city's map."""
        asked = any(city in text for text in self.quests().values())
        was_asked = any(city in text for text in self.quest_texts_seen)
        return was_asked and not asked and self.showing("ScreenMap") and not self.showing("WidgetLineageLocked", *RANK_UP_VIEWS)

    def leave_or_pass(self):
        # The first start's own screens: a face for the player, then the pitch, where taps anywhere bid.
        if self.showing("ScreenAvatarSelection"):
            if any("/ScreenAvatarSelection/" in path and "/Body/Select/" in f"{path}/" for path in self.paths):
                return self.tap("Body/Select", "avatar kept")
            return self.tap("Grid/Avatar03", "avatar")
        if self.showing("ScreenBiddingGame"):
            return self.tap(self.middle(), "bid")
        # The venture is chosen once; its button then stays down while the new business is built, and the screen goes on
        # with a tap anywhere.
        chosen = bool(self.actions) and self.actions[-1][:1] == ("choice",) and self.actions[-1][2] == "ok"
        if not chosen and any("OptionA/Card/Cost" in path for path in self.paths):
            return self.tap("OptionA/Card/Cost", "choice")
        if self.showing(*TAP_THROUGH):
            return self.tap(self.middle(), "tap through")
        if self.showing(*SIDE_SCREENS):
            if self.screen_taps < (TRADE_TAPS if self.showing("ScreenTrade") else SCREEN_TAPS):
                for thing in self.shown:
                    actions = SCREEN_ACTIONS if self.looks_around else SCREEN_ACTIONS[:1]
                    path = f"/{thing['path']}/"
                    gift = self.looks_around and (GIFT_PACK.search(path[:-1]) and thing["text"] == self.words["gift"]
                                                  or SHOP_CARD.search(path) and thing["text"] == self.words["free"])
                    if thing["tappable"] and (gift or any(part in path for part in actions)):
                        self.screen_taps += 1
                        return self.tap_point(centre(thing), "screen action")
                if self.looks_around and self.showing("ScreenAdvisorCollection") and self.list_scrolls < LIST_SCROLLS:
                    # The advisors who can be upgraded may lie further down the collection.
                    self.list_scrolls += 1
                    size = self.scale * 2
                    self.game.do(f"drag {int(270 * size)} {int(800 * size)} {int(270 * size)} {int(350 * size)}",
                                 "wait 1")
                    self.actions.append(("scroll the list", "", "ok"))
                    return True
            self.screen_taps = 0
            self.list_scrolls = 0
            self.game.do("key Escape")
            self.actions.append(("back", "Escape", "ok"))
            return True
        return False

    def play_map(self):
        """Back from a time away, opens each badged screen once; then produces everywhere and holds each buy button for
        a while; after a few rounds the player sits back for as long as an arrow takes to show."""
        if self.badges_since_back is not None and self.looks_around:
            if self.open_badged_screen(passed=self.badges_since_back):
                return True
            self.badges_since_back = None
        if self.map_rounds >= MAP_ROUNDS_BEFORE_PAUSE:
            self.map_rounds = 0
            self.game.do(f"wait {HINT_PAUSE_SECONDS}")
            self.pauses += 1
            if self.pauses % 2 or not self.looks_around or not self.open_badged_screen():
                self.next_city()
            return True
        acted = False
        for thing in self.shown:
            if self.looks_around and thing["tappable"] and MILESTONE_CLAIM.search(f"/{thing['path']}"):
                return self.tap_point(centre(thing), "milestone")
        # Past the first levels, buying one at a time is slow: the player turns the toggle to buy half of what it can.
        shares = [thing for thing in self.shown if TOGGLE_LABEL.search(f"/{thing['path']}")]
        in_bulk = bool(shares) and shares[0]["text"] == self.words["buy_share"]
        if shares and not in_bulk and self.buys_in_bulk():
            return self.tap_point(centre(shares[0]), "purchase toggle")
        for thing in self.shown:
            if not thing["tappable"]:
                continue
            text = thing["text"]
            if text == self.words["produce"]:
                acted = self.tap_point(centre(thing), "produce") or acted
            elif text.startswith(self.words["buy"]) and not (self.save_up and self.save_up(self)):
                if in_bulk and not self.worth_buying(thing):
                    continue
                x, y = centre(thing)
                answer = self.game.ask(f"tap {x} {y}" if in_bulk else f"hold {x} {y} {BUY_HOLD_SECONDS}")
                self.actions.append(("buy", f"{x} {y}", answer))
                acted = answer == "ok" or acted
        # A round with nothing to buy counts too: in a city that has nothing for the player yet, it moves on.
        self.map_rounds += 1
        if not acted and self.looks_around and len(self.actions) - self.badge_opened_at >= BADGE_EVERY:
            # While saving up, the player still spends what no level costs: upgrade funds, trades, a boost.
            return self.open_badged_screen()
        return self.sweep_city() or acted

    def sweep_city(self):
        """Scrolls the city to its top, then down a step each round, and from the bottom to the top again."""
        if not self.looks_around or self.showing("Tutorials/", "Popups/", "WidgetLineageLocked", "Hints/"):
            return False
        names = [thing["text"] for thing in sorted(self.shown, key=lambda thing: thing["rect"][1])
                 if PANEL_NAME.search(f"/{thing['path']}")]
        if not names and self.sweep is None:
            return False
        size = self.scale * 2
        x = int(DESIGN_WIDTH / 4 * size)
        if not names:
            # Above all that the city has yet: back down to where it begins.
            (start, end), drags = SWEEP_DOWN, SWEEP_TO_TOP_DRAGS
            self.sweep = None
        elif self.sweep is None or self.sweep == names:
            (start, end), drags = SWEEP_TO_TOP, SWEEP_TO_TOP_DRAGS
            self.sweep = []
        else:
            (start, end), drags = SWEEP_DOWN, 1
            self.sweep = names
        for _ in range(drags):
            self.game.do(f"drag {x} {int(start * size / 2)} {x} {int(end * size / 2)}", "wait 0.3")
        self.actions.append(("scroll the city", "down" if self.sweep is None else "top" if drags > 1 else "step", "ok"))
        return True

    def worth_buying(self, button):
        """A purchase that adds at least a tenth to the business's levels; smaller ones only eat into its product."""
        count = amount(button["text"][len(self.words["buy"]):], self.locale)
        levels = [thing for thing in self.shown if re.search(r"/Panels/\w+/Card/Milestone/Level$", thing["path"])]
        if count is None or not levels:
            return True
        bx, by = centre(button)
        card = min(levels, key=lambda thing: (centre(thing)[0] - bx) ** 2 + (centre(thing)[1] - by) ** 2)
        level = amount(card["text"], self.locale)
        return level is None or count >= level / BULK_SHARE

    def buys_in_bulk(self):
        """Once a business on the map holds thousands of levels."""
        levels = [amount(thing["text"], self.locale) for thing in self.shown
                  if re.search(r"/Panels/\w+/Card/Milestone/Level$", thing["path"])]
        return any(level and level >= 1000 for level in levels)

    def open_badged_screen(self, passed=None):
        """Now and then the player opens a screen whose button shows that something waits there; with `passed`, the
        first in `BADGE_ORDER` of those not yet in it, which it joins."""
        if self.showing("Popups/", "Tutorials/"):
            return False
        badged = sorted({name for thing in self.shown if thing["tappable"]
                         for found in [BADGED_BUTTON.search(f"/{thing['path']}")] if found
                         for name in found.groups() if name} - set(passed or ()), key=BADGE_ORDER.index)
        badged = [name for name in badged if BADGE_SCREENS[name] in self.seen]
        if not badged:
            return False
        if passed is None:
            # In turn, so that a badge whose screen the player cannot act on holds up none of the others.
            self.badge_turn = (self.badge_turn + 1) % len(badged)
            name = badged[self.badge_turn]
        else:
            name = badged[0]
            passed.add(name)
        self.badge_opened_at = len(self.actions)
        return self.tap(f"HUDBottom/Frame/Buttons/{name}", "badge")

    def next_city(self):
        """With more than one city open, the player looks in on the next one now and then."""
        tabs = sorted((tab, thing) for tab, thing in {
            found.group(1): thing for thing in self.shown for found in [CITY_TAB.search(f"/{thing['path']}")] if found
        }.items() if tab not in self.closed_cities)
        if len(tabs) < 2 or self.showing("Popups/", "Tutorials/"):
            return False
        self.city_turn = (self.city_turn + 1) % len(tabs)
        self.sweep = None
        tab, thing = tabs[self.city_turn]
        return self.tap_point(centre(thing), f"city {tab}")

    def leave_closed_city(self):
        """A city still to be opened that the player cannot open yet: back to the city it came from; a city looked in on
        is passed by for a while, and an arrow that led there is not trusted for a while."""
        if not self.showing("WidgetLineageLocked"):
            return False
        if self.actions and self.actions[-1][0].startswith("city "):
            self.closed_cities.add(self.actions[-1][0].split(" ", 1)[1])
        else:
            self.hint_ignored_steps = HINT_IGNORE_STEPS
        backs = [thing for thing in self.shown if thing["tappable"] and thing["path"].endswith("/Back/Content/Row/Label")]
        return bool(backs) and self.tap_point(centre(backs[0]), "back to the city")

    def act(self):
        """One decision on what was last seen; False when nothing was worth doing."""
        return (self.close_advert() or self.follow_tutorial() or self.follow_hint() or self.answer_call()
                or self.finish_popup() or self.leave_closed_city() or self.leave_or_pass() or self.open_lucky_event()
                or self.ask_a_quest() or self.play_map())

    def put_away(self, seconds):
        self.times_away += 1
        self.closed_cities.clear()
        self.badges_since_back = set()
        self.waited_seconds += seconds
        self.game.do(f"away {seconds}", "wait 2")

    def play_until(self, done, minutes=30, patience=40, away_seconds=900):
        """Plays until `done()` holds, within `minutes` of play; after `patience` idle steps the player is away for a
        while. Fails with what was last seen when the game stalls."""
        steps = int(minutes * 60 / 1.5)
        for _ in range(steps):
            self.look()
            if done():
                return
            self.steps_in_session += 1
            if self.session_steps and self.steps_in_session >= self.session_steps:
                self.steps_in_session = 0
                self.put_away(self.break_seconds)
                continue
            if self.act():
                self.idle_steps = 0
                self.game.do("wait 0.5")
                continue
            self.idle_steps += 1
            self.game.do("wait 1")
            if self.idle_steps >= patience:
                self.idle_steps = 0
                self.put_away(away_seconds)
        raise Stalled(f"not done after {minutes} minutes; seen {sorted(self.seen)}; last actions {self.actions[-10:]}")
