"""The shop by taps on the real program: packs (the free one, and one for gems that is paid and granted once, or
refused whole when the gems fall short), advisor offers that sell out and say so, and that say, readably, when an
advisor's upgrade waits for funds, crates, a top-up that buys exactly what was asked for (its popups stacked, and closed
one by one by the back key), time warps previewed and used, VIP, whose members take a mystery advisor's cards without a
video, and a purchase refused offline. Every screen and popup in English and German."""

import re
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SHOP = "ScreenShop/Frame/SafeArea/Header/Titles/Title"
SOLD_OUT = {"en-US": "Sold out", "de-DE": "Ausverkauft"}
# The offer of a mystery advisor's cards, and the words of its confirmation, which speak of a video to all but a member.
MYSTERY = "WidgetShopAdvisors/Cards/Card00"
VIDEO = re.compile("video|watch|ansehen", re.IGNORECASE)
MESSAGE = "PopupPurchaseConfirmation/Frame/Body/Message"


class Shop(driver.PlayTest):
    def start(self, scene, locale, allowed_errors=()):
        """A player past the guided first start, at the ranks of the stage's `scene`, comes back to the real game."""
        later = driver.play_up_to(scene, "data", locale)
        return driver.Game("--size", "540x960", "--locale", locale, "--now", later, allowed_errors=allowed_errors)

    def open_shop(self, game):
        game.do("wait-for Buttons/Shop 30", "wait 3")
        game.past_greetings()
        # Popups that the game queues at launch close with the back key.
        for index in range(4):
            if not game.find("Backdrop/Shade"):
                break
            game.do(f"screenshot launch_popup_{index}.png", "key Escape", "wait 1.5")
        game.do("tap Buttons/Shop", f"wait-for {SHOP} 10", "wait 1")

    def finish_rewards(self, game, name, low="270 925"):
        """Taps through the reward reveal until the shop is back."""
        game.do("wait 1.5", f"screenshot {name}.png")
        for _ in range(30):
            if game.find(SHOP):
                return
            if game.find("PopupAdvisorInfo/Frame/Close/Default"):
                game.do("key Escape", "wait 1")
                continue
            # Low on the screen, where the reveal says to tap, and away from the cards that open their advisor.
            game.do(f"tap {low}", "wait 1.2")
        self.fail("the rewards never led back to the shop")

    def amount(self, game, currency):
        return game.text(f"HUDTop/Frame/{currency}/Label")

    def purchases(self, locale):
        with self.start("Stage/ShopShort", locale) as game:
            self.open_shop(game)
            game.do(f"screenshot shop_{locale}.png")
            # Short of upgrade funds: the top-up sells exactly the shortfall, then buys the very offer.
            short = "WidgetShopAdvisors/Cards/Card03"
            game.scroll_to(f"{short}/PriceAdvisor/Default")
            name = game.text(f"{short}/Advisor/Name")
            open_top_up = (f"tap {short}/PriceAdvisor/Default", "wait-for Advisor/Offer00/Price/Default 5", "wait 1")
            confirm_top_up = ("tap Advisor/Offer00/Price/Default", "wait-for CurrencyAdvisor/Price/Default 5", "wait 1")
            # The popups stack, only the top one showing, and the back key takes them away one by one.
            game.do(*open_top_up, *confirm_top_up, f"screenshot stacked_{locale}.png")
            self.assertEqual(game.popups(), ["PopupPurchaseConfirmation"])
            game.do("key Escape", "wait-gone CurrencyAdvisor/Price/Default 3", "wait 1",
                    f"screenshot stack_one_closed_{locale}.png")
            self.assertEqual(game.popups(), ["PopupNotEnoughCurrency"])
            game.do("key Escape", "wait-gone Advisor/Offer00/Price/Default 3", "wait 1")
            self.assertEqual(game.popups(), [])
            self.assertTrue(game.find(SHOP), "the shop is back")
            game.do(*open_top_up, f"screenshot not_enough_{locale}.png", *confirm_top_up,
                    f"screenshot confirm_top_up_{locale}.png")
            # The bundle's name stands under its amount, clear of it.
            things = game.dump()
            amount, bundle = ([thing["rect"] for thing in things if thing["text"]
                               and thing["path"].endswith(f"CurrencyAdvisor/Offer/{part}")][0]
                              for part in ("Amount", "Name"))
            self.assertGreaterEqual(bundle[1], amount[1] + amount[3], f"the name at {bundle}, the amount at {amount}")
            game.do("tap CurrencyAdvisor/Price/Default")
            game.do("wait 3")
            # The reveal shows the very advisor whose offer was short of funds.
            self.assertTrue(any(name in t["text"] for t in game.dump()), name)
            self.finish_rewards(game, f"top_up_reward_{locale}")
            # With every fund spent, the offers of advisors whose next level waits only for funds say so.
            self.funds_notes_read(game, locale)

            # The starter pack: no in-game price, taken with one tap.
            game.scroll_to("WidgetShopPack/Cards/Card00/Buy/Default")
            game.do(f"screenshot pack_{locale}.png", "tap WidgetShopPack/Cards/Card00/Buy/Default")
            self.finish_rewards(game, f"pack_reward_{locale}")
            self.assertFalse(game.find("WidgetShopPack/Cards/Card00/Buy/Default"), "a bought pack leaves the shop")

            # An advisor offer for upgrade funds: confirmed, granted, then sold out.
            offer = "WidgetShopAdvisors/Cards/Card01"
            game.scroll_to(f"{offer}/PriceAdvisor/Default")
            game.do(f"tap {offer}/PriceAdvisor/Default", "wait-for AdvisorPurchase/PriceAdvisor/Default 5", "wait 1",
                    f"screenshot confirm_advisor_{locale}.png", "tap AdvisorPurchase/PriceAdvisor/Default")
            self.finish_rewards(game, f"advisor_reward_{locale}")
            game.scroll_to(f"{offer}/PriceAdvisor/Unavailable")
            game.do(f"screenshot advisor_sold_out_{locale}.png")
            self.assertTrue(game.find(f"{offer}/PriceAdvisor/Unavailable"), "a sold-out offer has no live price")
            self.assertEqual(game.text(f"{offer}/SoldOut/Label"), SOLD_OUT[locale], "and says that it is sold out")
            self.assertEqual([thing["text"] for thing in game.dump() if thing["path"].endswith("/SoldOut/Label")],
                             [SOLD_OUT[locale]], "only the bought offer says so")

            # A crate for gems, bought in its popup.
            game.scroll_to("WidgetShopCrates/Cards/Card01/Title")
            game.do("tap WidgetShopCrates/Cards/Card01/Title", "wait-for Shop/Chest/Buy/Default 5", "wait 1",
                    f"screenshot crate_info_{locale}.png", "tap Shop/Chest/Buy/Default")
            self.finish_rewards(game, f"crate_reward_{locale}")

    def funds_notes_read(self, game, locale):
        """The note that an advisor's upgrade needs more funds reads on its offer as large as the card's badges, clear of
        them, of the cards held and of the name."""
        game.scroll_to("WidgetShopAdvisors/Cards/Card01/Advisor/Name")
        game.do(f"screenshot funds_note_{locale}.png")
        things = game.dump()
        notes = [thing for thing in things if "WidgetShopAdvisors/" in thing["path"]
                 and thing["path"].endswith("/UpgradeAvailable/Mark")]
        self.assertTrue(notes, "an offer says that its advisor's upgrade needs more funds")
        for note in notes:
            advisor = note["path"].split("/UpgradeAvailable/")[0] + "/"
            card = [thing for thing in things if thing["path"].startswith(advisor)]
            badges = [thing["letters"] for thing in card if thing["path"].endswith(("/CanUpgrade/Label", "/New/Label"))]
            self.assertGreaterEqual(note["letters"], max(badges) - 1, note["path"])
            for thing in card:
                if thing["path"].endswith(("/CanUpgrade/Label", "/New/Label", "/Unlocked/Progress/Label", "/Name")):
                    self.assertFalse(driver.overlaps(note["rect"], thing["rect"]),
                                     f"{note['path']} covers {thing['path']}")

    def test_an_offer_keeps_its_name_cards_held_and_note_apart_on_a_small_window(self):
        """On a small phone's window in German an advisor's long name takes two lines; the bar of the cards held and
        the note that the upgrade needs funds stand above it, clear of it and of each other."""
        later = driver.play_up_to("Stage/ShopShort", "data", "de-DE")
        with driver.Game("--size", "360x640", "--locale", "de-DE", "--now", later) as game:
            self.open_shop(game)
            offer = "WidgetShopAdvisors/Cards/Card03"
            for _ in range(20):
                found = game.find(f"{offer}/PriceAdvisor/Default")
                if found and 160 < found[0]["rect"][1] < 480:
                    break
                game.do("drag 10 420 10 340", "wait 0.8")
            # Short of funds: the top-up buys the shortfall and the offer, and leaves none.
            game.do(f"tap {offer}/PriceAdvisor/Default", "wait-for Advisor/Offer00/Price/Default 5", "wait 1",
                    "tap Advisor/Offer00/Price/Default", "wait-for CurrencyAdvisor/Price/Default 5", "wait 1",
                    "tap CurrencyAdvisor/Price/Default", "wait 3")
            self.finish_rewards(game, "top_up_reward_small", low="180 616")
            for _ in range(20):
                found = game.find(f"{offer}/Advisor/Name")
                if found and found[0]["rect"][1] < 500:
                    break
                game.do("drag 10 420 10 340", "wait 0.8")
            game.do("wait 1", "screenshot offer_small.png")
            things = game.dump()
            rects = {part: [thing["rect"] for thing in things if thing["path"].endswith(f"{offer}/{part}")]
                     for part in ("Advisor/Name", "Advisor/Unlocked/Progress", "Advisor/UpgradeAvailable/Mark",
                                  "Advisor/Portrait", "Advisor/CanUpgrade", "SoldOut/Face")}
            self.assertTrue(all(rects.values()), rects)
            name, bar, note, portrait, upgrade, sold_out = (found[0] for found in rects.values())
            self.assertGreater(name[3], 20, "the name takes two lines")
            self.assertFalse(driver.overlaps(bar, name), f"the cards held at {bar} over the name at {name}")
            self.assertFalse(driver.overlaps(note, bar), f"the note at {note} over the cards held at {bar}")
            # The note and the call to upgrade, also at the top of its pulse, keep off the face; the note stands
            # above the price, which says that the offer is sold out.
            face = driver.face_of(portrait)
            x, y, w, h = upgrade
            pulsed = [x - w / 16, y - h / 16, w * 9 / 8, h * 9 / 8]
            for what, rect in (("the note", note), ("the call to upgrade", pulsed), ("the price", sold_out)):
                self.assertFalse(driver.overlaps(rect, face), f"{what} at {rect} over the face at {face}")
            self.assertFalse(driver.overlaps(note, sold_out), f"the note at {note} over the price at {sold_out}")

    def pack_card(self, game):
        """The card of the pack that the stage put on offer for gems, its price scrolled into view."""
        card = "WidgetShopPack/Cards/Card00"
        game.scroll_to(f"{card}/Ribbon/Label")
        # A little further, so that the price at the card's foot shows too.
        game.do("drag 10 600 10 480", "wait 1")
        return card

    def gems(self, game):
        return int(self.amount(game, "Premium"))

    def pack_for_gems(self, locale):
        with self.start("Stage/ShopRankPack", locale) as game:
            self.open_shop(game)
            card = self.pack_card(game)
            price = int(game.text(f"{card}/PricePremium/Content/Row/Label"))
            gems = self.gems(game)
            game.do(f"screenshot pack_for_gems_{locale}.png", f"tap {card}/PricePremium/Default", "wait 2")
            # The pack's two crates and its upgrade funds, in the reveal.
            shown = " ".join(thing["text"] for thing in game.dump())
            self.assertIn("400", shown)
            self.finish_rewards(game, f"pack_for_gems_reward_{locale}")
            self.assertEqual(self.gems(game), gems - price, "the price is taken once")
            self.assertFalse(game.find(f"{card}/PricePremium/Default"), "a bought pack leaves the shop")
            funds = self.amount(game, "Advisor")
        with driver.Game("--size", "540x960", "--locale", locale, "--now", "2027-01-05T15:00:00Z") as game:
            self.open_shop(game)
            self.assertEqual(self.gems(game), gems - price)
            self.assertEqual(self.amount(game, "Advisor"), funds, "nothing more comes after a restart")
            self.assertFalse([t for t in game.dump() if "/PricePremium/" in t["path"] and "WidgetShopPack" in t["path"]])

    def pack_short_of_gems(self, locale):
        with self.start("Stage/ShopRankPackShort", locale) as game:
            self.open_shop(game)
            card = self.pack_card(game)
            funds = self.amount(game, "Advisor")
            # The top-up says what is missing; closing it leaves everything as it was.
            game.do(f"tap {card}/PricePremium/Unavailable", "wait-for PopupNotEnoughCurrency/Frame 5", "wait 1",
                    f"screenshot pack_short_{locale}.png", "key Escape", "wait-gone PopupNotEnoughCurrency/Frame 3",
                    "wait 2")
            self.assertTrue(game.find(SHOP), "no reward reveal")
            self.assertEqual(self.gems(game), 10)
            self.assertEqual(self.amount(game, "Advisor"), funds)
            self.assertTrue(game.find(f"{card}/PricePremium/Unavailable"), "the pack is still on offer")

    def time_warps(self, locale):
        with self.start("Stage/ShopShort", locale) as game:
            self.open_shop(game)
            warps = "WidgetShopTimeWarp/Cards"
            game.scroll_to(f"{warps}/Card00/Use/Default")
            game.do(f"tap {warps}/Card00/Use/Default", "wait-for TimeWarpUse/Inventory 5", "wait 1.5",
                    f"screenshot warp_use_{locale}.png", "tap Buttons/Confirm/Default", "wait 3",
                    f"screenshot warp_used_{locale}.png")
            # The popups that a warp brings are the economy's; close what is on top until the shop shows again.
            for _ in range(10):
                if game.find(SHOP):
                    break
                game.do("key Escape", "wait 1.5")
            game.scroll_to(f"{warps}/Card01/Price/Default")
            game.do(f"tap {warps}/Card01/Price/Default", "wait-for TimeWarpPurchase/Price/Default 5", "wait 1.5",
                    f"screenshot warp_preview_{locale}.png", "tap TimeWarpPurchase/Price/Default", "wait 3",
                    f"screenshot warp_bought_{locale}.png")

    def vip(self, locale):
        with self.start("Stage/ShopVIP", locale) as game:
            self.open_shop(game)
            game.do("tap VIPBadge/WidgetVIP", "wait-for Purchase/Card/Buy/Default 5", "wait 1",
                    f"screenshot vip_membership_{locale}.png", "tap PopupVIPMembership/Frame/Body/Purchase/Card/Buy/Default",
                    "wait 0.5", f"screenshot vip_purchased_{locale}.png")
            self.finish_rewards(game, f"vip_reward_{locale}")
            # The badge now counts down the thirty days.
            self.assertTrue(game.text("VIPBadge/WidgetVIP/Unlocked/Active/Timer").startswith("29"))
            game.do(f"screenshot vip_active_{locale}.png")
            # A member's tap on the mystery advisor plays no video: its button shows a crown and says that the cards
            # are free, the question before speaks of no video, and the cards come at once.
            welcome = {"en-US": "Splendid!", "de-DE": "Großartig!"}[locale]
            game.do(f'tap "{welcome}"', f'wait-gone "{welcome}" 5', "wait 1")
            game.scroll_to(f"{MYSTERY}/Video/Default")
            game.do(f"screenshot vip_mystery_{locale}.png")
            button = [thing for thing in game.dump() if f"{MYSTERY}/Video/" in thing["path"]]
            shown = {thing["path"].rsplit("/", 1)[1]: thing["text"] for thing in button}
            self.assertIn("Crown", shown)
            self.assertNotIn("Icon", shown, "no video's picture")
            self.assertEqual(shown["Member"], {"en-US": "Free", "de-DE": "Gratis"}[locale])
            self.assertFalse([text for text in shown.values() if VIDEO.search(text)], shown)
            game.do(f"tap {MYSTERY}/Video/Default", "wait-for Buttons/Confirm/Default 5", "wait 1",
                    f"screenshot vip_mystery_confirm_{locale}.png")
            question = game.text(MESSAGE)
            self.assertTrue(question and not VIDEO.search(question), question)
            game.do("tap Buttons/Confirm/Default", "wait-for WidgetRewardAdvisor/Card 10")
            self.finish_rewards(game, f"vip_mystery_reward_{locale}")

    def offline(self, locale):
        # Cut off, the game's other services report that they cannot reach the server.
        with self.start("Stage/Shop", locale, allowed_errors=("unreachable",)) as game:
            self.open_shop(game)
            game.scroll_to(f"{MYSTERY}/Video/Default")
            # Everyone else watches a video for the cards, and is told so.
            self.assertTrue(game.find(f"{MYSTERY}/Video/Content/Row/Icon"))
            self.assertFalse(game.find(f"{MYSTERY}/Video/Content/Row/Crown"))
            game.do("network off", f"tap {MYSTERY}/Video/Default", "wait-for Buttons/Confirm/Default 5",
                    "wait 1", f"screenshot confirm_video_{locale}.png")
            self.assertRegex(game.text(MESSAGE), VIDEO)
            game.do("tap Buttons/Confirm/Default", "wait 0.3", f"screenshot offline_{locale}.png")
            self.assertTrue(game.find("Buttons/Confirm/Default"), "offline, the confirmation stays open")

    def test_purchases(self):
        self.purchases("en-US")

    def test_purchases_in_german(self):
        self.purchases("de-DE")

    def test_a_pack_for_gems(self):
        self.pack_for_gems("en-US")

    def test_a_pack_for_gems_in_german(self):
        self.pack_for_gems("de-DE")

    def test_a_pack_short_of_gems(self):
        self.pack_short_of_gems("en-US")

    def test_time_warps(self):
        self.time_warps("en-US")

    def test_time_warps_in_german(self):
        self.time_warps("de-DE")

    def test_vip(self):
        self.vip("en-US")

    def test_vip_in_german(self):
        self.vip("de-DE")

    def test_offline(self):
        self.offline("en-US")

    def test_offline_in_german(self):
        self.offline("de-DE")


unittest.main()
