"""The game saves after 30 s of play, when it goes to the background, and when it is closed. A save that cannot be
written is told of once, tried again on the same schedule, and a quit with play that is not saved asks first."""

import errno
import shutil
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import driver  # noqa: E402

SAVE = Path("data/VorskZuvoSave.sav")
KEPT = Path("kept.sav")
NOT_SAVED = "Your Progress Was Not Saved"
WHY = "The save file cannot be written, so the game cannot save."
CANNOT_WRITE = [r"Failed to save game data, Cannot write .*VorskZuvoSave\.sav: Is a directory"]
QUIT_POPUP = "PopupQuitGame/Frame/Body/Quit/Default"
UNSAVED = "PopupQuitUnsaved/Frame/Body"
# A small file system of the run's own, on the data folder, in a namespace of mounts that an ordinary user may make.
ON_A_SMALL_DISK = ["unshare", "--map-root-user", "--mount", "sh", "-c",
                   'mount -t tmpfs -o size=24m tmpfs "$0" && cp -a seed/. "$0" && exec "$@"']
# On a full disk the server inside the game cannot keep what it is sent either, and says so to the calls it fails.
FULL = [r"No space left on device", r"database or disk is full", r"disk I/O error",
        r"Relay returned error HTTP/1\.1 500 Internal Server Error"]


def may_mount():
    try:
        trial = [*ON_A_SMALL_DISK[:-1], 'mount -t tmpfs -o size=1m tmpfs "$0"', str(Path.cwd())]
        return subprocess.run(trial, capture_output=True, timeout=30).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


def written():
    return SAVE.stat().st_mtime_ns if SAVE.exists() else None


class Saving(driver.PlayTest):
    def test_play_the_background_and_closing_each_save(self):
        with driver.Game() as game:
            game.do("wait 12")
            self.assertIsNotNone(written(), "the loading scene saves before the main scene")
            self.assertRegex(game.log, r"(?m)^--- Game Is Now Playable ---")

            before = written()
            game.do("wait 5")
            self.assertEqual(written(), before, "nothing is saved before 30 s have passed")
            game.do("wait 30")
            after_play = written()
            self.assertNotEqual(after_play, before, "30 s of play save")

            game.do("away 10")
            after_away = written()
            self.assertNotEqual(after_away, after_play, "going to the background saves")
        self.assertNotEqual(written(), after_away, "closing saves")

    def test_a_save_that_cannot_be_written_is_told_tried_again_and_asked_about_on_quitting(self):
        def block():
            shutil.copy(SAVE, KEPT)
            SAVE.unlink()
            (SAVE / "in the way").mkdir(parents=True)

        def unblock():
            shutil.rmtree(SAVE)
            shutil.copy(KEPT, SAVE)

        def ask_to_quit(game):
            game.do("key Escape", f"wait-for {QUIT_POPUP} 10", "wait 1", f"tap {QUIT_POPUP}",
                    f"wait-for {UNSAVED}/Message/Words/Column/Reason 10", "wait 1")
            self.assertEqual(game.text(f"{UNSAVED}/Message/Words/Column/Reason"), WHY)

        with driver.Game("--scene", "Stage/RankFive", program="stage") as game:
            game.do("wait 8")
        with driver.Game("--now", "2027-01-05T13:00:00Z", allowed_errors=CANNOT_WRITE) as game:
            game.do("wait 10")
            game.past_greetings()
            block()
            game.do(f'wait-for "{NOT_SAVED}" 40', "wait 1")
            texts = [thing["text"] for thing in game.dump()]
            self.assertIn(WHY, texts)
            game.do('tap "Got it"', f'wait-gone "{NOT_SAVED}" 5', "wait 35")
            self.assertNotIn(NOT_SAVED, [thing["text"] for thing in game.dump()], "told once, not at every try")

            # Tried again on the auto-save's schedule, and saved once it can be.
            unblock()
            before = written()
            game.do("wait 35")
            self.assertNotEqual(written(), before)
            self.assertIn("Main: the game is saved again", game.log)

            # Quitting asks; trying again while it still fails stays, and the back key goes on playing.
            block()
            ask_to_quit(game)
            game.do(f"tap {UNSAVED}/TryAgain/Default", "wait 2", f"wait-for {UNSAVED}/TryAgain/Default 5",
                    "key Escape", f"wait-gone {UNSAVED}/TryAgain/Default 5", f"wait-gone {QUIT_POPUP} 5", "wait 5")

            # Once it can be written, trying again saves and quits.
            ask_to_quit(game)
            unblock()
            before = written()
            game.do(f"tap {UNSAVED}/TryAgain/Default")
            self.assertEqual(game.process.wait(60), 0)
        self.assertTrue(SAVE.is_file())
        self.assertNotEqual(written(), before, "the quit saved")

        with driver.Game("--now", "2027-01-05T14:00:00Z", allowed_errors=CANNOT_WRITE) as game:
            game.do("wait 10")
            game.past_greetings()
            block()
            ask_to_quit(game)
            game.do(f"tap {UNSAVED}/QuitAnyway/Default")
            self.assertEqual(game.process.wait(60), 0)
        self.assertTrue(SAVE.is_dir(), "quitting anyway leaves what was in the way")

    @unittest.skipUnless(may_mount(), "this system lets no ordinary user mount a file system of a test's own")
    def test_a_full_disk_is_told_in_the_players_language_and_the_save_tried_again(self):
        with driver.Game("--scene", "Stage/RankFive", program="stage", data="seed") as game:
            game.do("wait 8")
        shutil.rmtree("seed/FileLogs", ignore_errors=True)
        Path("seed/.lock").unlink()
        data = Path("data").resolve()
        data.mkdir()
        with driver.Game("--now", "2027-01-05T13:00:00Z", "--locale", "de-DE", wrapper=[*ON_A_SMALL_DISK, data],
                         allowed_errors=FULL) as game:
            game.do("wait 10")
            if driver.CONSENT["de-DE"] in [thing["text"] for thing in game.dump()]:
                game.do(f'tap "{driver.CONSENT["de-DE"]}"', "wait 2")
            game.past_greetings()
            # Seen from inside its namespace, where the small file system lies on the data folder.
            filler = Path(f"/proc/{game.process.pid}/root") / data.relative_to("/") / "filler"
            with open(filler, "wb", buffering=0) as fill:
                try:
                    while True:
                        fill.write(b"\0" * 65536)
                except OSError as error:
                    self.assertEqual(error.errno, errno.ENOSPC)
            game.do('wait-for "Dein Fortschritt wurde nicht gespeichert" 40', "wait 1")
            self.assertIn("Der Speicher ist voll, darum kann das Spiel nicht speichern.",
                          [thing["text"] for thing in game.dump()])
            game.do('tap "Alles klar"', "wait 1")
            filler.unlink()
            game.do("wait 35")
            self.assertIn("Main: the game is saved again", game.log)


unittest.main()
