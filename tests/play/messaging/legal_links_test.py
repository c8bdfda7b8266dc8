"""Every legal link, on the first screen's links and on the settings screen, opens its page, which ships with the game
in the language of play; "Write to us" opens a mail to the support address. In a window where nothing opens a page,
the links say where the page lies, and "Write to us" the address to write to, and on a small phone's window the first
screen and its links read as well as the rest."""

import os
import re
import sys
import tempfile
import unittest
import urllib.parse
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

INFO = {"en-US": "Terms and privacy", "de-DE": "Bedingungen und Datenschutz"}
LANGUAGE = {"en-US": "English", "de-DE": "German"}
LINKS = "PopupLandingLinks/Frame/Body/Links/Column"
# The publisher's pages are its own, beside ours.
LANDING_LINKS = [("OurTerms", "terms"), ("OurPrivacy", "privacy"), ("PublisherPrivacy", "publisher-privacy"),
                 ("PublisherTerms", "publisher-terms")]
SETTINGS_LINKS = [("DeveloperTerms", "terms"), ("DeveloperPrivacy", "privacy"), ("DeveloperPartners", "partners"),
                  ("PublisherTerms", "publisher-terms"), ("PublisherPrivacy", "publisher-privacy"),
                  ("PublisherPartners", "publisher-partners")]
OPENED = re.compile(r"Device: opening (\S+)")
# The length of the path of a game installed deep in the file system.
DEEP = 150
# The least height of a text's capitals, in window pixels, that reads without effort on a phone.
READABLE = 9
# What an address that nobody owns looks like.
PLACEHOLDER = re.compile(r"example\.(com|org|net)|\.example\b|\.invalid\b|\.test\b|localhost|placeholder", re.I)


def opened(log):
    return OPENED.findall(log)


class LegalLinks(driver.PlayTest):
    def assert_pages(self, addresses, pages, locale):
        self.assertEqual(len(addresses), len(pages), addresses)
        for address, page in zip(addresses, pages):
            self.assertTrue(address.startswith("file://"), address)
            file = Path(urllib.parse.unquote(urllib.parse.urlsplit(address).path))
            self.assertEqual((file.parent.name, file.name), (LANGUAGE[locale], f"{page}.html"), address)
            self.assertTrue(file.is_file(), address)
            self.assertIn(f'<html lang="{locale[:2]}">', file.read_text(encoding="utf-8"))

    def test_every_link_opens_its_page_in_the_language_of_play(self):
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale=locale), \
                    driver.Game("--size", "540x960", "--locale", locale, data=f"data_{locale}") as game:
                game.do(f'wait-for "{INFO[locale]}" 30', f'tap "{INFO[locale]}"', "wait 1")
                for button, _ in LANDING_LINKS:
                    game.do(f"tap {LINKS}/{button}", "wait 0.5")
                game.do(f"screenshot links_{locale}.png")
                self.assertEqual(game.find("PopupLandingLinks/Frame/Body/Unopened"), [])
                self.assert_pages(opened(game.log), [page for _, page in LANDING_LINKS], locale)

                game.do("tap PopupLandingLinks/Frame/Close", "wait 1")
                if locale in driver.CONSENT:
                    game.do(f'tap "{driver.CONSENT[locale]}"')
                game.onboard()
                game.do("wait-for HUD 60", "wait 2", "tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1")
                before = len(opened(game.log))
                game.do(*["drag 270 800 270 300", "wait 0.5"] * 4, "wait 1")
                for button, _ in SETTINGS_LINKS:
                    game.do(f"tap Legal/{button}", "wait 0.5")
                game.do(f"screenshot settings_{locale}.png")
                # Offline too: the pages ship with the game.
                game.do("network off", "tap Legal/DeveloperPrivacy", "wait 0.5", "network on")
                self.assert_pages(opened(game.log)[before:], [page for _, page in SETTINGS_LINKS] + ["privacy"],
                                  locale)

                game.do("tap Feedback", "wait 0.5")
                mail = opened(game.log)[-1]
                self.assertTrue(mail.startswith("mailto:"), mail)
                self.assertNotRegex(mail, PLACEHOLDER)
            self.assertNotRegex(game.log, PLACEHOLDER)

    def test_the_back_key_closes_the_fine_print(self):
        """As the game's other popups do; where the first screen asks for consent, it still asks."""
        for locale in ("en-US", "de-DE"):
            with self.subTest(locale=locale), driver.Game("--locale", locale, data=f"back_{locale}") as game:
                game.do(f'wait-for "{INFO[locale]}" 30', f'tap "{INFO[locale]}"', "wait-for PopupLandingLinks 5",
                        "wait 1", "key Escape", "wait 1")
                self.assertEqual(game.find("PopupLandingLinks/Frame/Close"), [])
                if locale in driver.CONSENT:
                    game.do(f'wait-for "{driver.CONSENT[locale]}" 5')

    def test_a_window_without_a_browser_says_where_each_page_lies(self):
        """On a small phone's window too, where the first screen's texts, its links and what they say are all drawn
        with capitals of 9 pixels or more."""
        empty = tempfile.mkdtemp(dir=".")
        # A game installed deep in the file system, as deep wherever the test runs: the page's whole path is told, and
        # still reads.
        deep = Path(tempfile.mkdtemp(dir=".")).resolve() / "home" / "a-player" / ".local" / "share"
        while len(str(deep)) < DEEP - len("/vorsk-zuvo"):
            deep /= "games"
        deep /= "vorsk-zuvo"
        deep.mkdir(parents=True)
        os.link(driver.BUILD / "vorskzuvo", deep / "vorskzuvo")
        for folder in ("content", "generated"):
            (deep / folder).symlink_to((driver.BUILD / folder).resolve())
        for locale, size in (("en-US", "540x960"), ("en-US", "360x640"), ("de-DE", "540x960"), ("de-DE", "360x640")):
            with self.subTest(locale=locale, size=size), driver.virtual_display() as display:
                # Nothing on the path opens a page.
                with driver.Game("--size", size, "--locale", locale, data=f"window_{locale}_{size}", headless=False,
                                 program=deep / "vorskzuvo", env={**display, "PATH": os.path.abspath(empty)}) as game:
                    game.do(f'wait-for "{INFO[locale]}" 30', "wait 1")
                    small = set()

                    def look():
                        small.update((thing["path"], thing["letters"]) for thing in game.dump()
                                     if thing["text"] and 0 < thing["letters"] < READABLE)

                    look()
                    # The notice's lines stand clear above its button.
                    things = game.dump()
                    notice, = [thing["rect"] for thing in things if re.search(r"/Notice\w+/Notice$", thing["path"])]
                    button, = [thing["rect"] for thing in things if re.search(r"/Notice\w+/Info/Default$", thing["path"])]
                    self.assertLessEqual(notice[1] + notice[3], button[1], (notice, button))
                    game.do(f'tap "{INFO[locale]}"', "wait 1")

                    def places():
                        return {button: game.find(f"{LINKS}/{button}/Default")[0]["rect"] for button, _ in LANDING_LINKS}

                    before = places()
                    for button, page in LANDING_LINKS:
                        game.do(f"tap {LINKS}/{button}", "wait 0.5")
                        look()
                        # The links stay where they were, under the finger that taps one after another.
                        self.assertEqual(places(), before)
                        told = game.text("PopupLandingLinks/Frame/Body/Unopened").replace("\u200b", "")
                        where = re.search(r"(/\S+\.html)", told)
                        self.assertIsNotNone(where, told)
                        file = Path(where.group(1))
                        self.assertEqual((file.parent.name, file.name), (LANGUAGE[locale], f"{page}.html"), told)
                        self.assertTrue(file.is_file(), told)
                        self.assertNotIn("#", told)
                    game.do(f"screenshot unopened_{locale}_{size}.png")
                    self.assertEqual(sorted(small), [])

    def test_taps_in_a_row_leave_one_notice_to_read(self):
        """In the settings of a window without a browser, each link tapped says where its page lies in place of the
        one before: the last of several taps in a row stands alone, whole and readable."""
        empty = tempfile.mkdtemp(dir=".")
        with driver.Game(data="notices") as game:
            game.onboard()
        with driver.virtual_display() as display, \
                driver.Game("--size", "360x640", "--now", "2027-01-05T13:00:00Z", data="notices", headless=False,
                            env={**display, "PATH": os.path.abspath(empty)}) as game:
            game.do("wait-for HUD 60", "wait 2")
            game.past_greetings()
            game.do("tap HUDTop/Frame/Rank", "wait-for ScreenSettings 10", "wait 1",
                    *["drag 180 530 180 200", "wait 0.5"] * 4, "wait 1")
            for button, _ in SETTINGS_LINKS[:4]:
                game.do(f"tap Legal/{button}", "wait 0.3")
            game.do("screenshot notices.png")
            told = [thing for thing in game.dump() if "lies in" in thing["text"]]
            self.assertEqual(len(told), 1, [thing["text"] for thing in told])
            self.assertIn("publisher-terms.html", told[0]["text"].replace("\u200b", ""))
            # It is told as a notice, not in the red of an error.
            self.assertIn("/FlyoffTextUpNotice/", told[0]["path"])
            self.assertGreaterEqual(told[0]["letters"], READABLE)
            # Nor is there a mail program: the support address is told whole, with no place to break inside it, so
            # that a line breaks before it rather than within.
            game.do("tap Feedback", "wait 0.3", "screenshot no_mail.png")
            told = [thing["text"] for thing in game.dump()
                    if "/FlyoffTextUpNotice/" in thing["path"] and thing["text"]]
            self.assertEqual(len(told), 1, told)
            address = re.search(r"\S+@\S+\w", told[0])
            self.assertIsNotNone(address, told)
            self.assertNotRegex(address[0], "\u200b|\u00ad")


unittest.main()
